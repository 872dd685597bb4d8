// A computer hand for the arcade machine: once a ball is in hand it presses on it, drags up to
// where it means to let go, holds still a moment while the ball settles, and releases — through
// the same pointer input a person uses. It aims by working out the throw the machine will make,
// leading a moving hoop; its aim wobbles less as its skill (0..1) grows.
#pragma once

#include <cstdint>
#include <optional>
#include <utility>

#include <glm/glm.hpp>

#include "platform/runtime/Behaviour.h"
#include "platform/ui/BotTap.h"

namespace swish {

class ArcadeModeController;
class ArcadeShooter;

class ArcadeBot : public Behaviour {
public:
    float skill = 0.8f;
    float thinkSeconds = 0.3f;
    float dragSeconds = 0.15f;
    float holdSeconds = 0.35f;
    // Between stages it also taps the marked controls (continue, collect), unhurried, so the
    // menu hand of --bot, when there is one, gets there first.
    float tapThinkSeconds = 1.2f;

    void OnEnable() override;
    void OnDisable() override;

    // Where to let go (screen pixels) for a press at `press` so that the throw, made `seconds`
    // from now, meets the hoop; the second value is the expected miss in metres.
    static std::pair<glm::vec2, float> Plan(const ArcadeShooter& shooter, const ArcadeModeController& controller,
                                            glm::vec2 press, float seconds);
    // Where a throw let go at `release` after a press at `press` meets the ring's height on its
    // way down, against the ring's position then; the miss distance in metres.
    static float PredictMiss(const ArcadeShooter& shooter, const ArcadeModeController& controller, glm::vec2 press,
                             glm::vec2 release, float seconds);

    // The centre of the reachable marked control to tap, highest priority first.
    static std::optional<glm::vec2> MarkedControl();

    int throws() const { return _throws; }
    int taps() const { return _tap.taps(); }

private:
    void Feed();

    bool FeedTap(float dt);

    enum class Phase { Waiting, Dragging, Holding, Tapping };
    Phase _phase = Phase::Waiting;
    float _t = 0.0f;
    glm::vec2 _from{0.0f};
    glm::vec2 _to{0.0f};
    int _throws = 0;
    BotTap _tap;
    std::uint64_t _hook = 0;
};

}  // namespace swish
