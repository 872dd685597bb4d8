/*
 * Runs a shot from the pooled ball to its outcome. PoolBall puts an idle ball on the holder as
 * currentBall, ResetPos places that holder around the hoop, and the Shoot overloads launch the
 * ball. Contacts then arrive through the static events of BallCoreBase and update passed1, onGoal,
 * isShooting and goalType, until OnGoal or OnFail ends the shot and pools the next ball. The
 * subscriptions last from OnEnable to OnDisable, so a disabled shooter hears no contacts.
 */
#include "shooting/ShootBase.h"

#include <cmath>

#include "balls/Ball.h"
#include "core/Log.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Resources.h"
#include "shooting/BackboardCore.h"
#include "shooting/BallCore.h"
#include "shooting/NetCore.h"

namespace swish {

namespace {
constexpr float k_HalfPi = 1.5707964f;
constexpr float k_RadToDeg = 57.29578f;
}  // namespace

void ShootBase::SetBallData(const ShootBallData& data) {
    _ballData = data;
    ballMat = data.material;
}

// The profile is stored before the lookup, so after an unknown ball id playerPf is the new
// competitor while ballProfile and the ball values are still the old ones.
void ShootBase::SetPlayerInfo(const PlayerProfile& pf) {
    playerPf = pf;
    const BallProfile* profile = Ball::GetProfile(pf.usingBall);
    if (!profile) {
        LogLine("shooter: no ball ", pf.usingBall, " in the catalogue; keeping the previous ball");
        return;
    }
    ballProfile = profile;
    ShootBallData d;
    d.id = profile->id;
    d.accuracy = static_cast<float>(profile->Accuracy());
    d.power = static_cast<float>(profile->Power());
    d.material = profile->mat;
    d.gameEffect = profile->effects.gameEffect;
    d.goalEffect = profile->effects.goalEffect;
    SetBallData(d);
}

void ShootBase::ResetBallData() { SetPlayerInfo(playerPf); }

// Forgets the pool without destroying its objects; ClearBalls is the one that destroys them.
void ShootBase::Init() { balls.clear(); }

void ShootBase::OnEnable() {
    // The events are static, so balls of other shooters are heard here too. The null test keeps a
    // null sender from matching an empty currentBall.
    _enterHandle = BallCoreBase::EventCollisionEnter.Add([this](BallCoreBase* b, const Collision& c) {
        if (b == currentBall && currentBall) OnBallCollisionEnter(*currentBall, c);
    });
    _stayHandle = BallCoreBase::EventCollisionStay.Add([this](BallCoreBase* b, const Collision& c) {
        if (b == currentBall && currentBall) OnBallCollisionStay(*currentBall, c);
    });
    _triggerHandle = BallCoreBase::EventTriggerEnter.Add([this](BallCoreBase* b, Collider& c) {
        if (b == currentBall && currentBall) OnBallTriggerEnter(*currentBall, c);
    });
}

// The handlers capture this, so they must be gone before the shooter is.
void ShootBase::OnDisable() {
    BallCoreBase::EventCollisionEnter.Remove(_enterHandle);
    BallCoreBase::EventCollisionStay.Remove(_stayHandle);
    BallCoreBase::EventTriggerEnter.Remove(_triggerHandle);
}

// An inactive object counts as free. When there is none, a new ball is made, switched off and
// added, and the next pass of the loop finds it, so the pool grows on demand. If the template
// can't be made, currentBall stays as it was.
void ShootBase::PoolBall() {
    GameObject* free = nullptr;
    while (!free) {
        for (GameObject* b : balls)
            if (!b->activeSelf()) {
                free = b;
                break;
            }
        if (free) break;
        GameObject* made = Resources::Instantiate(ballTemplate);
        if (!made) return;  // the template is missing: logged by Resources
        made->SetActive(false);
        balls.push_back(made);
        if (auto* core = made->GetComponent<BallCore>(); core && !ballMat.empty()) core->SetMaterial(ballMat);
        if (NetCore::share)
            if (auto* sphere = made->GetComponent<SphereCollider>()) NetCore::share->addBallCollider2Net(sphere);
    }
    currentBall = free->GetComponent<BallCore>();
    if (!currentBall) return;
    currentBall->SetProfile(_ballData);
    currentBall->BallFire(ballFire);
    Transform* t = free->transform();
    t->SetParent(ballParent, false);
    t->localPosition = glm::vec3(0.0f);
    t->localRotation = glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
    currentBall->Hold();
    EventPoolBall.Raise(this, free->transform());
}

void ShootBase::ClearBalls() {
    for (GameObject* b : balls) GameObject::Destroy(b);
    balls.clear();
    // Nothing may reach a destroyed ball through the shooter until the next one is pooled.
    currentBall = nullptr;
}

// Yaw swings the holder around the shooter's origin at distance pos.z. For a shared spot at z = 4
// with the default radius, asin(0.17 / 4) gives about 2.4 degrees to either side, which puts the
// two ball centres about 0.34 apart. The clamp keeps asin defined when z is below 0.17.
void ShootBase::ResetPos(const ShootPoint& pos, PositionDirection dir) {
    float yaw = pos.angle;
    if (dir != PositionDirection::CENTER && pos.z > 0.0f) {
        // Keeps the two balls of a shared spot apart by a ball and a hand's width.
        const float ratio = std::clamp((ballRadius + 0.05f) / pos.z, -1.0f, 1.0f);
        const float delta = std::asin(ratio) * k_RadToDeg;
        yaw += dir == PositionDirection::LEFT ? delta : -delta;
    }
    transform()->SetLocalEulerAngles({0.0f, yaw, 0.0f});
    if (ballParent) ballParent->localPosition = {0.0f, 0.0f, -pos.z};
    if (currentBall) {
        Transform* b = currentBall->transform();
        b->SetParent(ballParent, false);
        b->localRotation = glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
        b->localPosition = glm::vec3(0.0f);
        if (Rigidbody* rb = currentBall->rigidbody()) {
            rb->SetVelocity(glm::vec3(0.0f));
            rb->SetAngularVelocity(glm::vec3(0.0f));
        }
    }
    EventResetPos.Raise(this);
}

// The first transform found is cached in ringTrans and not looked up again.
Transform* ShootBase::RingTransform() {
    if (!ringTrans && BackboardCore::share)
        ringTrans = BackboardCore::share->aimTrans ? BackboardCore::share->aimTrans : BackboardCore::share->hoopTrans;
    return ringTrans;
}

// Only y and z of the target count; x is ignored. Shape is the sine of beta: at -1 the launch
// angle is 45 degrees plus half the target's elevation, and values nearer 0 climb more steeply.
// For y = 0, z = 4, g = -9.81 and shape -1 the result is 45 degrees at 4 * sqrt(9.81 / 4), about
// 6.26 m/s.
ShootInfo ShootBase::CalculateShootVelocity(const glm::vec3& target, float g, float& shape) {
    shape = std::clamp(shape, -1.0f, 0.0f);
    const float ty = target.y, tz = target.z;
    ShootInfo info;
    const float phi = std::atan(-ty / tz);
    const float beta = std::asin(shape);
    const float d = std::sqrt(ty * ty + tz * tz);
    info.angle = (beta - phi) / 2.0f + k_HalfPi;
    const float ratio = g / (ty + shape * d);
    // No arc reaches a target behind the ball, or one above it when the shape asks for none.
    if (!(tz > 0.0f) || !(ratio >= 0.0f) || !std::isfinite(ratio)) return ShootInfo{0.0f, 0.0f, false};
    info.power = tz * std::sqrt(ratio);
    return info;
}

glm::vec3 ShootBase::GetCurrentBallShootVelocity() {
    Transform* ring = RingTransform();
    if (!currentBall || !ring || !ballParent) return glm::vec3(0.0f);
    const float g = Physics::gravity().y;
    Transform* ball = currentBall->transform();
    const glm::vec3 r = ballParent->InverseTransformPoint(ring->position());
    const float yaw = ball->localEulerAngles().y;
    // The ring is swung around the holder by the ball's own yaw, so turning the ball turns the
    // whole arc with it instead of re-aiming it at the ring. A ball turned off line keeps the
    // right distance and misses sideways.
    const glm::vec3 turned = QuatFromEuler({0.0f, yaw, 0.0f}) * r;
    const glm::vec3 target = ball->InverseTransformPoint(ballParent->TransformPoint(turned));
    const ShootInfo info = CalculateShootVelocity(target, g, arcShape);
    if (!info.valid) {
        LogLine("no arc reaches the ring from ", ball->position().x, ", ", ball->position().y, ", ",
                ball->position().z);
        return glm::vec3(0.0f);
    }
    return ball->TransformDirection(info.Velocity());
}

void ShootBase::Shoot(float t) {
    DebugLine("drag dis = ", t);
    const glm::vec3 w = GetCurrentBallShootVelocity();
    // Zero when t equals ExactDrag. With the default dampings and Power 0 that is t = 8; t = 10
    // gives (0 + 10) / 20 - 0.4 = 0.1 m/s more along the same direction.
    const float k = (Power() * powerDamping + t) / dragDamping - dragOffset;
    const float len = glm::length(w);
    const glm::vec3 v = len > 0.0f ? w + (w / len) * k : w;
    ballVelocity = v;
    Shoot(v);
}

// The shot state is reset before EventShoot, so listeners see a fresh shot, but the ball has not
// been launched yet when they run.
void ShootBase::Shoot(const glm::vec3& vel) {
    passed1 = false;
    onGoal = false;
    goalType = GoalType::PERFECT;
    isShooting = true;
    EventShoot.Raise(this);
    ballIsReady = false;
    if (currentBall) currentBall->Shoot(vel);
}

// The clip must play before PoolBall, which makes another ball current.
void ShootBase::OnGoal(GoalType type) {
    if (currentBall) currentBall->PlayClip("BallImpactNet", type == GoalType::PERFECT ? 0 : 1);
    PoolBall();
}

void ShootBase::OnFail() { PoolBall(); }

void ShootBase::SetBallFire(bool value) {
    ballFire = value;
    if (currentBall) currentBall->BallFire(value);
    EventOnFire.Raise(this, value);
}

void ShootBase::OnBallCollisionEnter(BallCore& ball, const Collision& collision) {
    GameObject* other = collision.gameObject;
    if (!other) return;
    if (other->CompareTag("Floor")) {
        ball.PlayRandomClip("BallImpactFloor", 1.0f);
        if (isShooting) {
            // Cleared before OnFail so that later bounces can't report a second miss.
            isShooting = false;
            if (!onGoal) OnFail();
        }
    } else if (other->CompareTag("Board")) {
        // The board overrides any earlier contact, while the ring only lowers PERFECT: board then
        // ring, or ring then board, both end as HITBOARD.
        goalType = GoalType::HITBOARD;
        ball.PlayRandomClip("BallImpactBoard", 1.0f);
        if (BackboardCore::share) {
            const glm::vec3 point = collision.contacts.empty() ? ball.transform()->position() : collision.contacts[0].point;
            BackboardCore::share->BallHitBoard(this, point);
        }
    } else if (other->CompareTag("ring")) {
        if (goalType == GoalType::PERFECT) goalType = GoalType::NORMAL;
        ball.PlayRandomClip("BallImpactHoop", 0.2f);
    }
}

// Ends the shot of a ball that has all but stopped on the PlayZone object, where no floor contact
// would end it.
void ShootBase::OnBallCollisionStay(BallCore& ball, const Collision& collision) {
    if (!collision.gameObject || collision.gameObject->name != "PlayZone") return;
    if (ball.speed() >= 0.05f) return;
    isShooting = false;
    ball.SetDropDown();
    OnFail();
}

// A goal needs trigger1 before trigger2, so a ball that meets trigger2 first doesn't score by that
// contact. Trigger2 cuts the speed to a third either way, from 6 to 2 for example.
void ShootBase::OnBallTriggerEnter(BallCore& ball, Collider& other) {
    if (other.name() == "trigger1") {
        passed1 = true;
    } else if (other.name() == "trigger2") {
        if (Rigidbody* rb = ball.rigidbody()) rb->SetVelocity(rb->velocity() / 3.0f);
        if (passed1) {
            onGoal = true;
            isShooting = false;
            OnGoal(goalType);
        }
    }
}

}  // namespace swish
