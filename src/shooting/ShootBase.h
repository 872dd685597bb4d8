// Base of every shooter in a match (the player's swipe shooter, the computer): the pool of balls,
// the placement at a spot, the launch solver and the swipe correction, the per-shot state the
// contact rules fill in, and the two outcomes of a shot. Mode controllers and the camera follow
// shooters through the six static events.
#pragma once

#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "core/Event.h"
#include "core/PlayerProfile.h"
#include "platform/physics/Physics.h"
#include "platform/runtime/Behaviour.h"
#include "shooting/ShootPoint.h"
#include "shooting/ShootTypes.h"

namespace swish {

class BallCore;
class BallCoreBase;
class BallProfile;
class EffectPlayer;
class GameObject;
class Transform;

class ShootBase : public Behaviour {
public:
    static inline Event<GoalType, ShootBase*> EventOnGoal;
    static inline Event<ShootBase*> EventOnFail;
    static inline Event<ShootBase*, bool> EventOnFire;
    static inline Event<ShootBase*> EventShoot;
    static inline Event<ShootBase*, Transform*> EventPoolBall;
    static inline Event<ShootBase*> EventResetPos;

    // The template each new pooled ball is made from.
    std::string ballTemplate = "Ball";
    std::string ballMat;  // empty: the template's own
    BallCore* currentBall = nullptr;
    std::vector<GameObject*> balls;
    bool ballFire = false;
    ShooterType shooterType = ShooterType::PLAYER;
    GoalType goalType = GoalType::PERFECT;
    bool passed1 = false;
    bool onGoal = false;
    bool isShooting = false;
    bool ballIsReady = false;
    glm::vec3 ballVelocity{0.0f};
    Transform* ballParent = nullptr;
    Transform* ringTrans = nullptr;  // found on the backboard when left empty
    float ballRadius = 0.12f;
    float _distanceMinZ = 1.0f;
    float _distanceMaxZ = 7.17f;
    float damping = 8.0f;
    // The arc solver's shape, -1 … 0 (the tuning's "sin"): how steeply the ball climbs.
    float arcShape = -1.0f;
    float powerDamping = 20.0f;
    float dragDamping = 20.0f;
    // The speed, m/s, a swipe correction starts from: the exact swipe is dragOffset × dragDamping
    // − Power × powerDamping, and the speed changes by that exact length ÷ dragDamping per
    // whole exact length the swipe is off, so this sets how much a swipe's length matters.
    float dragOffset = 0.4f;

    PlayerProfile playerPf;
    const BallProfile* ballProfile = nullptr;

    // The competitor and the ball they use (from the ball catalogue): its accuracy, power, look and
    // effects. An unknown ball id keeps the previous ball's values (and is logged).
    void SetPlayerInfo(const PlayerProfile& pf);
    const BallProfile* GetBallData() const { return ballProfile; }
    // The values the shooter works with, taken from the ball; mode rules may change accuracy and
    // power afterwards. Also settable directly, for a ball that is not in the catalogue.
    void SetBallData(const ShootBallData& data);
    const ShootBallData& ballData() const { return _ballData; }
    // Re-reads the equipped ball (after an upgrade, say).
    virtual void ResetBallData();

    virtual void Init();
    virtual void UpdateShooter() {}
    virtual void ResetPos() {}
    virtual void BallResetPos() {}
    virtual void ResetPos(const ShootPoint& pos) {}
    virtual void ResetPos(const ShootPoint& pos, PositionDirection dir);
    virtual void ClearBalls();
    virtual void OnGoal(GoalType type);
    virtual void OnFail();

    void PoolBall();
    glm::vec3 GetCurrentBallShootVelocity();
    // The exact arc from the ball to a target `target` given in the ball's frame, under the
    // vertical gravity g (negative). `shape` is the solver's arc shape, clamped to -1 … 0 and stored back.
    static ShootInfo CalculateShootVelocity(const glm::vec3& target, float g, float& shape);
    void Shoot(float t);
    // The drag distance that launches at the solver's exact velocity.
    float ExactDrag() const { return dragOffset * dragDamping - Power() * powerDamping; }
    void Shoot(const glm::vec3& vel);

    ShooterType SType() const { return shooterType; }
    bool BallIsShooting() const { return isShooting; }
    bool BallFire() const { return ballFire; }
    void SetBallFire(bool value);
    float Accuracy() const { return _ballData.accuracy; }
    void SetAccuracy(float v) { _ballData.accuracy = v; }
    float Power() const { return _ballData.power; }
    void SetPower(float v) { _ballData.power = v; }
    EffectPlayer* PerfectGoalEffect() const { return _perfectGoalEffect; }
    void SetPerfectGoalEffect(EffectPlayer* e) { _perfectGoalEffect = e; }

    void OnEnable() override;
    void OnDisable() override;

protected:
    // The contact rules of the current shot; other balls' contacts never reach them.
    virtual void OnBallCollisionEnter(BallCore& ball, const Collision& collision);
    virtual void OnBallCollisionStay(BallCore& ball, const Collision& collision);
    virtual void OnBallTriggerEnter(BallCore& ball, Collider& other);

    Transform* RingTransform();

    ShootBallData _ballData;
    EffectPlayer* _perfectGoalEffect = nullptr;

private:
    EventHandle _enterHandle = 0, _stayHandle = 0, _triggerHandle = 0;
};

}  // namespace swish
