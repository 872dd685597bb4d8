// The last shot's path on the training court: where the player's ball actually flew, sampled
// every physics step from the launch until the shot resolves, drawn as a dotted arc with its apex
// and the ring's height marked, fading over a few seconds or at the next launch. A miss is also
// judged against the exact launch from the same spot (see MissJudge). Drawing only: it reads the
// ball and never touches the match.
#pragma once

#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "modes/training/MissJudge.h"
#include "platform/runtime/Behaviour.h"

namespace swish {

class LineRenderer;
class ShootBase;

class ShotArc : public Behaviour {
public:
    static constexpr float k_FadeSeconds = 3.0f;
    static constexpr float k_DotSpacing = 0.25f;  // metres of path between two dots

    // The shooter whose shots are drawn (the player's).
    ShootBase* shooter = nullptr;

    void Awake() override;
    void OnDisable() override;
    void FixedUpdate() override;
    void Update() override;

    // The localisation key of the last miss's words; empty before any miss and after a goal.
    const std::string& lastMissKey() const { return _lastMissKey; }
    const std::vector<glm::vec3>& path() const { return _path; }
    bool Sampling() const { return _sampling; }
    // 1 just after the shot resolved, falling to 0 over k_FadeSeconds.
    float Opacity() const { return _opacity; }

    // The mode's controller reports its shooter's launches and outcomes, so the judgement is
    // ready before the controller shows it.
    void OnLaunch(ShootBase* s);
    void OnResolved(ShootBase* s, bool goal);

private:
    void Redraw();

    LineRenderer* _line = nullptr;   // the dots
    LineRenderer* _marks = nullptr;  // apex and ring height
    std::vector<glm::vec3> _path;
    bool _sampling = false;
    float _opacity = 0.0f;
    MissInput _launch;
    glm::vec3 _ring{0.0f};
    glm::vec3 _along{0.0f, 0.0f, 1.0f};  // the launch spot towards the ring, level
    std::string _lastMissKey;
};

// Where a sampled path met the ring: the lowest-index sample inside the rim's band (from the
// ring's inner edge less a ball to its outer edge plus a ball, within a ball of its height),
// front or back of the ring centre along `along`.
RimSide RimContact(const std::vector<glm::vec3>& path, const glm::vec3& ring, const glm::vec3& along,
                   float ringRadius, float ballRadius);

}  // namespace swish
