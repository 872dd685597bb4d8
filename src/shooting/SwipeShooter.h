// The human player's shooter: press on the screen, drag up, let go. The held ball follows the
// finger a little and turns, within a narrow cone, towards where the finger points; the upward
// drag in pixels becomes the shot's drag distance and the ball's turn its direction, spoiled by
// an error that grows as the ball's accuracy falls. After each shot it presents the next ball
// once the camera is back behind it, and keeps the goal streak that picks the crowd's cheer.
#pragma once

#include <functional>
#include <optional>

#include <glm/glm.hpp>

#include "platform/runtime/GameObject.h"
#include "shooting/ShootBase.h"

namespace swish {

class SwipeShooter : public ShootBase {
public:
    // A release that was too short to shoot (the ball goes back): screens say what to do.
    static inline Event<SwipeShooter*> EventSwipeTooShort;

    float rotateDeltaDeg = 15.0f;  // largest turn of the ball to either side while aiming
    float angleOffsetMax = 3.0f;   // largest random direction error, at accuracy 0
    float damp = 1.0f;             // turn rate of the ball towards the aimed heading, per second
    // How far the ball turns for where the finger points: the heading of the aimed point times
    // this, before the cone's limit. Above 1 a small sideways drag makes a visible turn.
    float aimGain = 1.0f;

    GameObject* trail = nullptr;
    GameObject* uiCanvas = nullptr;

    // Whether a UI element is under a screen point; wired to the canvas' raycaster on the first
    // frame (tests may replace it).
    std::function<bool(glm::vec2)> uiRaycast;
    // Where a ray from the main camera through a screen point meets the court's aim surfaces
    // (default layer, 1000 m); nothing when it meets none.
    std::function<std::optional<glm::vec3>(glm::vec2)> aimRaycast;

    const glm::vec3& BeginPos() const { return _beginPos; }
    const glm::vec3& CurPos() const { return _curPos; }
    int comb() const { return _comb; }
    bool isTouched() const { return _isTouched; }
    // The direction error added to the last shot, degrees (signed as applied to the yaw).
    float lastAngleError() const { return _lastAngleError; }
    // The drag distance the last shot was launched with (its swipe through DragFromSwipe).
    float lastDrag() const { return _lastDrag; }
    // The upward swipe in pixels the last shot was made with, and the sensitivity it was read at.
    float lastSwipe() const { return _lastSwipe; }
    float lastSensitivity() const { return _lastSensitivity; }

    // How a swipe becomes a shot: the upward swipe in pixels times the swipe sensitivity is the
    // drag distance the launch takes (ShootBase::Shoot). So at 1.6 a swipe of L / 1.6 throws what
    // a swipe of L throws at 1.0 (the ball's lift under the finger follows the drag distance too,
    // so the throw starts from the same height). The 10-pixel threshold of a swipe stays in plain
    // pixels: it tells a tap from a swipe, whatever the throw.
    static float DragFromSwipe(float swipe, float sensitivity);
    static float SwipeFromDrag(float drag, float sensitivity);
    // The sensitivity this shooter reads a swipe at: the run's (SwipeSensitivity::Current).
    static float Sensitivity();
    // The upward swipe in pixels that launches at the exact speed, at the current sensitivity.
    float ExactSwipe() const { return SwipeFromDrag(ExactDrag(), Sensitivity()); }
    // The drag distance the swipe in progress would launch with (zero between swipes).
    float CurrentDrag() const { return DragFromSwipe(_curPos.y - _beginPos.y, Sensitivity()); }
    // The spot the shooter was last placed at, and the one the last shot was taken from.
    const ShootPoint& lastSpot() const { return _lastSpot; }
    const ShootPoint& lastShotSpot() const { return _lastShotSpot; }

    // The "Touch Trail" template: a soft dot under the finger. It never catches pointer rays, or
    // it would cancel the very drag it marks.
    static void RegisterTouchTrail();

    void Start() override;

    void Init() override;
    void UpdateShooter() override;
    void MouseBegin(glm::vec2 pos);
    void MouseMove(glm::vec2 pos);
    void MouseEnd(glm::vec2 pos);

    void BallResetPos() override;
    void BallMoveBack();
    using ShootBase::Shoot;
    void Shoot();

    void ResetPos() override;
    void ResetPos(const ShootPoint& pos) override;
    void ResetPos(const ShootPoint& pos, PositionDirection dir) override;
    void ResetBall();
    void ResetBallData() override;
    void ClearBalls() override;
    void OnGoal(GoalType type) override;
    void OnFail() override;

    bool OutScreen(glm::vec2 pos) const;
    bool CheckGuiRaycastObjects() const;
    void ShowTouchTrail();
    void HideTouchTrail();

private:
    Routine WaitThenResetCamera(ShootPoint pos, PositionDirection dir, float seconds);
    void ResetCamera(const ShootPoint& pos, PositionDirection dir);
    Routine PresentWhenCameraReady();
    void StopPresenting();
    Transform* Ball() const;

    glm::vec3 _beginPos{0.0f};
    glm::vec3 _curPos{0.0f};
    int _comb = 0;
    bool _isTouched = false;
    float _lastAngleError = 0.0f;
    float _lastDrag = 0.0f;
    float _lastSwipe = 0.0f;
    float _lastSensitivity = 1.0f;
    ShootPoint _lastSpot;
    ShootPoint _lastShotSpot;
    RoutineId _presentRoutine = 0;
    bool _trailMissing = false;
};

}  // namespace swish
