// The game camera's behaviour: at rest it sits behind the player's ball looking at the hoop; when
// the player shoots it flies along a shaped path to a viewpoint above and short of the ring, dips
// on a clean goal, and jumps back behind the ball when the shooter is placed at the next spot.
// Follows one shooter only, so an opponent's shots never move it.
#pragma once

#include <glm/glm.hpp>

#include "core/Event.h"
#include "core/Share.h"
#include "platform/render/AnimationCurve.h"
#include "platform/runtime/Behaviour.h"
#include "platform/runtime/GameObject.h"
#include "platform/tween/Tween.h"

namespace swish {

class ShootBase;

class MainCameraCore : public Behaviour, public SharedInstance<MainCameraCore> {
public:
    // The shooter the camera follows; set by the mode controller.
    ShootBase* shootorLooked = nullptr;

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;
    void FixedUpdate() override;

    void SetLookDefault(Transform* node) { _lookAtTarget = node; }
    void SetRing(Transform* node) { _basket = node; }
    // Shooters call this every frame; the camera does its work on events and fixed steps.
    void UpdateCamera(ShootBase* shooter) {}
    // A short dip (down and back) that holds the flight while it plays; for clean goals.
    void Shake();

    bool IsReady() const { return _cameraIsReady; }
    bool IsFlying() const { return _isLookAtBall; }

    // Court data: the rest pose in the ball holder's frame, the turn rate during flight, the
    // progress curve over time since the shot and the shape of the flight's vertical part.
    void SetRestOffset(const glm::vec3& deltaPos) { _deltaPos = deltaPos; }
    void SetMoveSpeed(float perSecond) { _moveSpeed = perSecond; }
    void SetFlightCurves(AnimationCurve progress, AnimationCurve verticalShape) {
        _curve = std::move(progress);
        _movePath = std::move(verticalShape);
    }
    const glm::vec3& flightEnd() const { return _cameraEndPos; }
    const glm::vec3& flightLook() const { return _cameraLookPos; }

private:
    void OnPoolBall(ShootBase* shooter, Transform* ball);
    void OnShoot(ShootBase* shooter);
    void OnResetPos(ShootBase* shooter);

    Transform* _ball = nullptr;
    Weak<GameObject> _ballObject;
    glm::vec3 _deltaPos{0.0f, 0.55f, -1.6f};
    static constexpr float k_RestSpotDistance = 4.2f;  // where the camera waits before any shooter
    static constexpr float k_FollowBallUp = 0.6f;       // share of a ball's height above the ring looked up to
    Transform* _lookAtTarget = nullptr;
    Transform* _basket = nullptr;
    float _moveSpeed = 3.0f;
    AnimationCurve _curve;
    AnimationCurve _movePath;
    float _dt = 0.0f;
    bool _isLookAtBall = false;
    glm::vec3 _startPos{0.0f};
    glm::vec3 _cameraEndPos{0.0f};
    glm::vec3 _cameraLookPos{0.0f};
    bool _cameraIsReady = false;
    TweenPtr _shake;
    EventHandle _poolHandle = 0, _shootHandle = 0, _resetHandle = 0;
};

}  // namespace swish
