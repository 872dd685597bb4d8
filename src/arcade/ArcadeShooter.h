// The arcade machine's hand: a ball pops up in front of the player, follows the finger as it is
// dragged up (leaning and turning towards where the finger points), and is thrown at the hoop
// when the finger lets go after a long enough flick. Its own balls, not the court shooter's.
#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "core/Event.h"
#include "platform/runtime/Behaviour.h"
#include "platform/runtime/GameObject.h"
#include "shooting/ShootTypes.h"

namespace swish {

class ArcadeBall;
class BoxCollider;

class ArcadeShooter : public Behaviour {
public:
    static inline Event<GoalType, ArcadeShooter*> EventOnGoal;
    static inline Event<ArcadeShooter*> EventOnFail;
    static inline Event<ArcadeShooter*> EventShoot;

    // The fraction of the screen height a flick must climb to throw.
    static constexpr float k_MinFlick = 0.1f;
    static constexpr float k_MaxLift = 0.2f;
    static constexpr float k_MaxYaw = 20.0f;
    static constexpr float k_PopSeconds = 0.3f;
    static constexpr float k_NextBallDelay = 0.2f;

    Transform* ringTrans = nullptr;
    float depth = 0.0f;
    float zVelocity = 4.0f;
    float flyTime = 0.8f;
    float tempDistance = 0.0f;
    std::vector<ArcadeBall*> balls;
    glm::vec3 ballPosition{0.0f, -1.0f, -1.57f};
    float damp = 10.0f;

    ArcadeBall* _currentBall = nullptr;
    glm::vec2 _beginPos{0.0f};
    glm::vec2 _currentPos{0.0f};

    void OnEnable() override;
    void OnDisable() override;

    // One frame of the drag and throw; the controller calls it while the run is going.
    void UpdateShoot();
    // A ball into the hand; false when every ball is in flight.
    bool PopBall();
    void ResetCurrentBall();
    bool IsShooting() const;
    void Shoot(const glm::vec3& velocity);

    // The throw's velocity in the ball's own frame for a ball turned `yawDegrees` and `rise`
    // metres below the ring.
    glm::vec3 ThrowVelocity(float yawDegrees, float rise) const;
    // The yaw a ball at `ballLocal` (in the hand's frame) takes towards the world point `aim`.
    float YawTowards(const glm::vec3& ballLocal, const glm::vec3& aim) const;
    // What the pointer at `screen` aims at: the first thing on the default layer under it. With
    // an aim wall named (the machine's only thing on that layer) the wall's face is met by the
    // camera ray directly, without a ray cast through the world.
    static bool AimPoint(glm::vec2 screen, glm::vec3& point);
    static inline Weak<BoxCollider> aimWall;
    // Where the ball rests when the finger is `lift` of the screen height above its press.
    glm::vec3 HeldPosition(float lift) const { return ballPosition + glm::vec3(0.0f, glm::clamp(lift, 0.0f, k_MaxLift), 0.0f); }
    static float ClampYaw(float yawDegrees);
    // How far a flick from `press` to `at` climbs, in screen heights, read at the swipe
    // sensitivity like the court's swipe (SwipeShooter::DragFromSwipe): what lifts the ball and
    // what must pass k_MinFlick to throw.
    static float Flick(glm::vec2 press, glm::vec2 at);
    // The pointer's climb in pixels that makes a flick of `flick` screen heights.
    static float FlickPixels(float flick);

    int throws() const { return _throws; }
    bool holding() const { return _holding; }

private:
    Routine PopLater();
    void Release(glm::vec2 pointer);
    bool Owns(const ArcadeBall* ball) const;

    EventHandle _goalHandle = 0, _failHandle = 0;
    bool _holding = false;
    bool _popPending = false;
    int _throws = 0;
};

}  // namespace swish
