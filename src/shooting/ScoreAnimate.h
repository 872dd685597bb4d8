// The entry animation of a pop-up (the goal points): every time its object is shown it starts
// again from the pose it had when created, rises and fades, and hides itself at the end. A pop-up
// that follows the hoop starts beside the ring as the camera sees it (its created offset across
// kept, so two players' points stand apart) and keeps its whole rise below the match's top bar.
#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/runtime/Behaviour.h"
#include "platform/tween/Tween.h"

namespace swish {

class Text;

class ScoreAnimate : public Behaviour {
public:
    float rise = 70.0f;       // design pixels
    float duration = 0.9f;    // seconds, the whole animation
    float popScale = 1.25f;   // the size it bursts to before settling
    bool followHoop = false;
    float aboveRing = 40.0f;   // design pixels from the ring's centre on screen to the pop-up's
    float clearTop = 300.0f;   // design pixels at the top of the screen kept clear (banner and bar)

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    // Hides the pop-up; called when the animation ends.
    void AnimationComplete();

    // Where the pop-up starts: its created place, or beside the hoop when it follows it.
    glm::vec3 StartPosition() const;

private:
    glm::vec3 _position{0.0f};
    glm::vec3 _scale{1.0f};
    glm::quat _rotation{1.0f, 0.0f, 0.0f, 0.0f};
    std::vector<Text*> _texts;
    std::vector<glm::vec4> _colors;
    TweenPtr _tween;
};

}  // namespace swish
