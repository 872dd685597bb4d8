#include "arcade/ArcadeBall.h"

#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/runtime/Time.h"
#include "shooting/NetCore.h"
#include "core/Log.h"

namespace swish {

void ArcadeBall::Awake() {
    BallCoreBase::Awake();
    rb = rigidbody();
}

// The net may be built after the balls: it learns of them once everything in the scene exists.
void ArcadeBall::Start() {
    if (NetCore::share && sphere()) NetCore::share->addBallCollider2Net(sphere());
}

void ArcadeBall::ClearFlags() {
    _isShooting = false;
    _isGoal = false;
    _goalType = GoalType::PERFECT;
    _passed1 = false;
    _flightTime = 0.0f;
}

void ArcadeBall::Land() {
    if (!_isShooting) return;
    _isShooting = false;
    SetEffect(false);
    if (!_isGoal) {
        ClearFlags();
        EventOnFail.Raise(this);
    }
}

void ArcadeBall::FixedUpdate() {
    if (!_isShooting) return;
    _flightTime += Time::fixedDeltaTime;
    if (_flightTime >= k_MaxFlightSeconds) Land();
}

void ArcadeBall::SetEffect(bool on) {
    if (GameObject* e = effect.get()) e->SetActive(on);
}

void ArcadeBall::OnCollisionEnter(const Collision& collision) {
    GameObject* other = collision.gameObject;
    if (other && other->CompareTag("Floor")) {
        PlayRandomClip("BallImpactFloor", 1.0f);
        Land();
        return;
    }
    // The catch under the ring is the net's body: brushing it on the way through is still clean.
    if (other && other->name == "NetCatch") return;
    if (other && other->CompareTag("ring")) PlayRandomClip("BallImpactHoop", 0.2f);
    if (!_isGoal) _goalType = GoalType::NORMAL;
}

void ArcadeBall::OnTriggerEnter(Collider& other) {
    if (other.name() == "trigger1") {
        _passed1 = true;
        return;
    }
    if (other.name() != "trigger2") return;
    if (rb) rb->SetVelocity(rb->velocity() / 3.0f);
    // Only a ball in flight can score: one rolling about after its shot never counts twice.
    if (_passed1 && _isShooting && !_isGoal) {
        _isShooting = false;
        _isGoal = true;
        SetEffect(false);
        EventOnGoal.Raise(this, _goalType);
        PlayRandomClip("BallImpactNet", 1.0f);
    }
}

}  // namespace swish
