#include "shooting/MainCameraCore.h"

#include "platform/runtime/Time.h"
#include "shooting/BackboardCore.h"
#include "shooting/BallCore.h"
#include "shooting/ShootBase.h"

namespace swish {

namespace {

// A flight that eases out over a second and a quarter, and a vertical shape that rises a little
// faster than the rest so the ring stays in view.
AnimationCurve DefaultProgress() { return AnimationCurve::Smooth({{0.0f, 0.0f}, {0.6f, 0.75f}, {1.25f, 1.0f}}); }
AnimationCurve DefaultShape() { return AnimationCurve::Smooth({{0.0f, 0.0f}, {0.5f, 0.7f}, {1.0f, 1.0f}}); }

}  // namespace

void MainCameraCore::Awake() {
    share = this;
    if (_curve.empty()) _curve = DefaultProgress();
    if (_movePath.empty()) _movePath = DefaultShape();
}

void MainCameraCore::OnEnable() {
    _poolHandle = ShootBase::EventPoolBall.Add([this](ShootBase* s, Transform* b) { OnPoolBall(s, b); });
    _shootHandle = ShootBase::EventShoot.Add([this](ShootBase* s) { OnShoot(s); });
    _resetHandle = ShootBase::EventResetPos.Add([this](ShootBase* s) { OnResetPos(s); });
}

void MainCameraCore::Start() {
    BackboardCore* board = BackboardCore::share;
    if (!board) return;
    if (!_lookAtTarget) _lookAtTarget = board->cameraLook;
    if (!_basket) _basket = board->hoopTrans;
    // A court nobody plays on yet (a bare court scene, or before the match places its shooter):
    // the view from behind the free-throw line, so the court shows rather than empty sky.
    if (!_cameraIsReady && !_isLookAtBall && _lookAtTarget) {
        const glm::vec3 freeThrow = board->PlayerPosition() + glm::vec3(0.0f, 0.0f, -k_RestSpotDistance);
        transform()->SetPosition(freeThrow + _deltaPos);
        transform()->LookAt(_lookAtTarget->position());
    }
}

void MainCameraCore::OnDisable() {
    ShootBase::EventPoolBall.Remove(_poolHandle);
    ShootBase::EventShoot.Remove(_shootHandle);
    ShootBase::EventResetPos.Remove(_resetHandle);
}

void MainCameraCore::OnDestroy() { UnregisterShare(this); }

void MainCameraCore::OnPoolBall(ShootBase* shooter, Transform* ball) {
    if (shooter != shootorLooked) return;
    _ball = ball;
    _ballObject = ball ? ball->gameObject() : nullptr;
}

void MainCameraCore::OnShoot(ShootBase* shooter) {
    if (shooter != shootorLooked || !_basket) return;
    // The camera may have started following after the ball was pooled.
    if (!_ballObject && shooter->currentBall) OnPoolBall(shooter, shooter->currentBall->transform());
    if (!_ballObject) return;
    Transform* holder = _ball->parent();
    if (!holder) return;
    _dt = 0.0f;
    _isLookAtBall = true;
    _cameraIsReady = false;
    _startPos = transform()->position();

    const glm::vec3 o{0.0f, 0.8f, -2.5f};
    glm::vec3 r = holder->InverseTransformPoint(_basket->position()) + o;
    const glm::vec3 euler = _ball->localEulerAngles();
    _ball->SetLocalEulerAngles({0.0f, euler.y, euler.z});
    r.y -= _ball->localPosition.y;
    // From the ball's frame by pose alone: a scaled ball model must not stretch the flight.
    const glm::vec3 origin = _ball->position();
    const glm::quat turn = _ball->rotation();
    _cameraEndPos = origin + turn * r;
    _cameraLookPos = origin + turn * (r - o);
}

void MainCameraCore::OnResetPos(ShootBase* shooter) {
    if (shooter != shootorLooked) return;
    // A dip still playing must not restart the flight once the camera is back at rest.
    if (_shake) {
        _shake->Kill(false);
        _shake.reset();
    }
    _isLookAtBall = false;
    _cameraIsReady = true;
    if (!_ballObject && shooter->currentBall) OnPoolBall(shooter, shooter->currentBall->transform());
    if (_ballObject && _ball->parent()) transform()->SetPosition(_ball->parent()->TransformPoint(_deltaPos));
    if (_lookAtTarget) transform()->LookAt(_lookAtTarget->position());
}

void MainCameraCore::FixedUpdate() {
    if (!_isLookAtBall || !_ballObject) return;
    const float step = Time::fixedDeltaTime;
    _dt += step;
    Transform* t = transform();
    // Looks up after a ball that climbs above the ring, so a high arc stays in the picture.
    glm::vec3 look = _cameraLookPos;
    if (_ballObject->activeSelf()) {
        const float above = _ball->position().y - look.y;
        if (above > 0.0f) look.y += above * k_FollowBallUp;
    }
    const glm::vec3 toLook = look - t->position();
    if (glm::dot(toLook, toLook) > 1e-8f) {
        const glm::quat want = LookRotation(glm::normalize(toLook));
        t->SetRotation(glm::slerp(t->rotation(), want, glm::clamp(step * _moveSpeed, 0.0f, 1.0f)));
    }
    const glm::vec3 d = _cameraEndPos - _startPos;
    const float p = _curve.Evaluate(_dt);
    t->SetPosition(_startPos + glm::vec3(d.x * p, d.y * _movePath.Evaluate(p), d.z * p));
}

void MainCameraCore::Shake() {
    _isLookAtBall = false;
    if (_shake) _shake->Kill(false);
    Transform* t = transform();
    _shake = DOLocalMove(t, t->localPosition + glm::vec3(0.0f, -0.15f, 0.0f), 0.15f)
                 ->SetEase(Ease::OutQuad)
                 ->SetLoops(2, LoopType::Yoyo)
                 ->OnComplete([this] {
                     _shake.reset();
                     _isLookAtBall = true;
                 });
}

}  // namespace swish
