// A computer hand for the player's shooter: it waits for the ball, presses on it, drags up by
// about the length the ball needs and lets go, through the same pointer input a person uses.
// Its length and direction noise shrink as its skill (0..1) grows. Between swipes it also taps the
// controls marked with a BotTarget (a start screen's play, a result's continue, the control a guide
// lifts) once one is reachable, after a short think. Used by `--bot` and the benchmarks.
#pragma once

#include <functional>
#include <optional>

#include <glm/glm.hpp>

#include "platform/runtime/Behaviour.h"
#include "platform/ui/BotTap.h"

namespace swish {

class SwipeShooter;

class SwipeBot : public Behaviour {
public:
    // The noise of a swipe, the same in every mode: the length is off by a normal error of
    // σ = 25 % × (1 − skill) of the exact length, the direction by σ = 10° × (1 − skill).
    static constexpr float k_LengthSigma = 0.25f;
    static constexpr float k_DirectionSigmaDeg = 10.0f;

    float skill = 0.8f;
    float thinkSeconds = 0.35f;  // pause before each swipe once the ball is ready
    float dragSeconds = 0.18f;   // how long a swipe takes
    float tapThinkSeconds = 0.4f;  // pause before tapping a marked control
    // Where a world point appears on the screen; without it the main camera's projection, and
    // without a camera where the ball usually sits (the middle of the lower fifth).
    std::function<std::optional<glm::vec2>(const glm::vec3&)> worldToScreen;
    // Whether the next swipe should bank off the board (a board-bonus target wants one). Without
    // it every swipe aims for the ring.
    std::function<bool()> bankIntent;
    // Bank as a person would: no worked-out bank plan, but the swipe the bank-shot hint draws
    // from the ball, made with the usual length and direction errors.
    bool followHint = false;

    void OnEnable() override;
    void OnDisable() override;

    // The upward swipe in pixels that launches the shooter's ball at its exact speed (at the
    // sensitivity the run plays at).
    static float ExactSwipe(const SwipeShooter& shooter);

    // What the hand means to throw at: the point its arc should pass (the ring centre's aim point
    // where a moving hoop will be when the ball arrives, or the board's bank point), the turn of
    // the ball and the change of speed from the exact shot that get it there, and the arrival time.
    struct Aim {
        glm::vec3 point{0.0f};
        float yawDeg = 0.0f;
        float extraSpeed = 0.0f;  // m/s on top of the exact speed
        float arrival = 0.0f;     // seconds from the start of the swipe
    };
    static std::optional<Aim> PlanAim(const SwipeShooter& shooter, bool bank, float releaseAfter);
    // The screen x at height y where the finger turns the ball by `yawDeg` (through the shooter's
    // own aim ray); `startX` when the aim ray finds nothing.
    static float PointerXForYaw(const SwipeShooter& shooter, float yawDeg, float startX, float y);

    int swipes() const { return _swipes; }
    // What the last swipe aimed at, when it had a hoop to aim for.
    const std::optional<Aim>& lastAim() const { return _lastAim; }
    // Whether the last swipe was a bank shot swiped at the hint's mark.
    bool lastFollowedHint() const { return _lastFollowedHint; }
    int hintSwipes() const { return _hintSwipes; }
    int taps() const { return _tap.taps(); }

    // The centre of the marked control to tap now: the reachable, interactable BotTarget with the
    // highest priority (the top-most of equals), or nothing.
    static std::optional<glm::vec2> ChooseTap();

private:
    void Feed();
    SwipeShooter* FindShooter() const;
    void PlanSwipe(const SwipeShooter& shooter);
    void SwipeAlongHint(glm::vec2 from, glm::vec2 end, float wobble);

    bool FeedTap(float dt);

    enum class Phase { Waiting, Dragging, Tapping };
    Phase _phase = Phase::Waiting;
    float _waited = 0.0f;
    float _dragged = 0.0f;
    glm::vec2 _from{0.0f};
    glm::vec2 _to{0.0f};
    int _swipes = 0;
    std::optional<Aim> _lastAim;
    bool _lastFollowedHint = false;
    int _hintSwipes = 0;
    BotTap _tap;
    std::uint64_t _hook = 0;
};

}  // namespace swish
