/*
 * Turns pointer input into throws of the arcade balls. UpdateShoot runs once a frame: it fills an
 * empty hand through PopBall, eases the held ball towards the finger's lift and aim, and on
 * release either throws it through Release and Shoot or sends it back with ResetCurrentBall. Shoot
 * empties the hand and starts PopLater, which brings the next ball after a short delay.
 * `_currentBall`, `_holding` and `_popPending` carry the state from frame to frame. Goals and
 * fails arrive through events shared by all arcade balls and are passed on only for balls in
 * `balls`.
 */
#include "arcade/ArcadeShooter.h"

#include <limits>

#include <algorithm>
#include <cmath>

#include "arcade/ArcadeBall.h"
#include "core/Random.h"
#include "core/Log.h"
#include "platform/input/Input.h"
#include "platform/physics/Collider.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/runtime/Time.h"
#include "platform/tween/Tween.h"
#include "platform/ui/EventSystem.h"
#include "shooting/GoalReplay.h"
#include "shooting/SwipeShooter.h"

namespace swish {

void ArcadeShooter::OnEnable() {
    // The event is static, so other machines' balls are heard too and Owns filters them out. The
    // replay is marked before the goal is passed on, so listeners run with the mark already made.
    _goalHandle = ArcadeBall::EventOnGoal.Add([this](ArcadeBall* b, GoalType t) {
        if (!Owns(b)) return;
        if (GoalReplay* replay = GoalReplay::share) replay->MarkGoal();
        EventOnGoal.Raise(t, this);
    });
    _failHandle = ArcadeBall::EventOnFail.Add([this](ArcadeBall* b) {
        if (Owns(b)) EventOnFail.Raise(this);
    });
}

void ArcadeShooter::OnDisable() {
    // Left set, the flag would keep UpdateShoot from filling an empty hand after the component is
    // enabled again.
    _popPending = false;  // the routine that was to fill the hand stops with this component
    ArcadeBall::EventOnGoal.Remove(_goalHandle);
    ArcadeBall::EventOnFail.Remove(_failHandle);
}

bool ArcadeShooter::Owns(const ArcadeBall* ball) const { return std::find(balls.begin(), balls.end(), ball) != balls.end(); }

bool ArcadeShooter::IsShooting() const {
    return std::any_of(balls.begin(), balls.end(), [](const ArcadeBall* b) { return b && b->_isShooting; });
}

// Returns true at once when the hand is already full. Otherwise it picks at random among the balls
// not in flight, resets the chosen one, and lets it rise 0.2 into place.
bool ArcadeShooter::PopBall() {
    if (_currentBall) return true;
    std::vector<ArcadeBall*> free;
    for (ArcadeBall* b : balls)
        if (b && !b->_isShooting) free.push_back(b);
    if (free.empty()) return false;
    ArcadeBall* ball = free[static_cast<std::size_t>(Random::Range(0, static_cast<int>(free.size())))];
    Transform* t = ball->transform();
    // An unfinished move from an earlier return to the hand would fight the new one. Kinematic
    // mode then keeps physics from moving the ball while it is held.
    Tweens::Kill(ball->gameObject());
    if (ball->rb) {
        ball->rb->SetKinematic(true);
        ball->rb->SetVelocity(glm::vec3(0.0f));
        ball->rb->SetAngularVelocity(glm::vec3(0.0f));
    }
    t->localPosition = ballPosition + glm::vec3(0.0f, -0.2f, 0.0f);
    t->localRotation = glm::quat(1, 0, 0, 0);
    ball->ClearFlags();
    ball->IsReady = false;
    ball->SetEffect(true);
    _currentBall = ball;
    // The ball may be destroyed before the tween ends, so the callback holds a weak reference and
    // checks it.
    Weak<ArcadeBall> weak = ball;
    DOLocalMove(t, ballPosition, k_PopSeconds)->SetEase(Ease::OutCubic)->OnComplete([weak] {
        if (ArcadeBall* b = weak.get()) b->IsReady = true;
    });
    return true;
}

void ArcadeShooter::ResetCurrentBall() {
    _beginPos = _currentPos = Input::mousePosition();
    // A finger still down when the ball is taken back must press again to throw.
    _holding = false;
    if (!_currentBall) return;
    Transform* t = _currentBall->transform();
    Tweens::Kill(_currentBall->gameObject());
    DOLocalMove(t, ballPosition, 0.2f)->SetEase(Ease::OutQuad);
    DOLocalRotate(t, glm::vec3(0.0f), 0.4f)->SetEase(Ease::OutQuad);
}

// Brings the angle into 0 to 360 first, so a left turn is a value just under 360: -10 becomes 350
// and stays, -45 becomes 315 and is held at 340, and 30 is held at 20.
float ArcadeShooter::ClampYaw(float yaw) {
    yaw = std::fmod(yaw, 360.0f);
    if (yaw < 0.0f) yaw += 360.0f;
    if (yaw < 90.0f) return std::clamp(yaw, 0.0f, k_MaxYaw);
    return std::clamp(yaw, 360.0f - k_MaxYaw, 360.0f);
}

float ArcadeShooter::YawTowards(const glm::vec3& ballLocal, const glm::vec3& aim) const {
    const glm::vec3 local = transform()->InverseTransformPoint(aim) - ballLocal;
    return ClampYaw(glm::degrees(std::atan2(local.x, local.z)));
}

bool ArcadeShooter::AimPoint(glm::vec2 screen, glm::vec3& point) {
    const Camera* camera = Camera::main();
    if (!camera) return false;
    const Ray ray = camera->ScreenPointToRay(screen);
    if (BoxCollider* wall = aimWall.get(); wall && wall->enabled() && wall->gameObject()->activeInHierarchy()) {
        // The ray's entry into the wall's box, worked out in the wall's frame (slab by slab).
        const Transform* t = wall->transform();
        const glm::mat4 toLocal = t->worldToLocalMatrix();
        const glm::vec3 o = glm::vec3(toLocal * glm::vec4(ray.origin, 1.0f));
        // With w = 0 the direction is turned and scaled but not shifted. It is not normalised
        // again, so a distance along the local ray is the same multiple of the world ray, and
        // `enter` can be used directly on the world ray below.
        const glm::vec3 d = glm::vec3(toLocal * glm::vec4(ray.direction, 0.0f));
        const glm::vec3 lo = wall->center() - 0.5f * wall->size(), hi = wall->center() + 0.5f * wall->size();
        // Starting at 0 rules out a wall behind the camera: its `leave` is negative, so `enter`
        // exceeds it.
        float enter = 0.0f, leave = std::numeric_limits<float>::max();
        for (int i = 0; i < 3; ++i) {
            if (std::fabs(d[i]) < 1e-12f) {
                if (o[i] < lo[i] || o[i] > hi[i]) return false;
                continue;
            }
            // Where the ray crosses the two faces on this axis: with o = 0, d = 0.5 and faces at 2
            // and 3 it enters at 4 and leaves at 6. A negative d gives them in reverse, hence the
            // swap.
            float a = (lo[i] - o[i]) / d[i], b = (hi[i] - o[i]) / d[i];
            if (a > b) std::swap(a, b);
            enter = std::max(enter, a);
            leave = std::min(leave, b);
        }
        // The multiple times the direction's length is a world distance, held to the same 1000 as
        // the ray cast below. A miss ends here and does not fall back to that cast.
        if (enter > leave || enter * glm::length(ray.direction) > 1000.0f) return false;
        point = ray.origin + ray.direction * enter;
        return true;
    }
    RaycastHit hit;
    if (!Physics::Raycast(ray.origin, ray.direction, hit, 1000.0f, Layers::DefaultMask)) return false;
    point = hit.point;
    return true;
}

float ArcadeShooter::Flick(glm::vec2 press, glm::vec2 at) {
    return SwipeShooter::DragFromSwipe(at.y - press.y, SwipeShooter::Sensitivity()) / static_cast<float>(Screen::height);
}

float ArcadeShooter::FlickPixels(float flick) {
    return SwipeShooter::SwipeFromDrag(flick * static_cast<float>(Screen::height), SwipeShooter::Sensitivity());
}

glm::vec3 ArcadeShooter::ThrowVelocity(float yawDegrees, float rise) const {
    const float theta = glm::radians(yawDegrees);
    // Solves rise = vy * T + g * T * T / 2 for vy. With g = -10, T = 0.8 and a rise of 1, vy is (1
    // + 3.2) / 0.8 = 5.25. `flyTime` must not be zero.
    const float g = Physics::gravity().y;
    const float T = flyTime;
    const float vy = (rise - 0.5f * g * T * T) / T;
    // The ball is already turned by the yaw, so the throw goes straight ahead in its own frame,
    // faster by 1 / cos so that it still reaches the hoop's depth. (A sideways part on top of the
    // turn would send every angled throw two to three times as far aside as it was aimed.)
    return {0.0f, vy, zVelocity / std::cos(theta)};
}

void ArcadeShooter::UpdateShoot() {
    const glm::vec2 pointer = Input::mousePosition();
    const float width = static_cast<float>(Screen::width);
    const float height = static_cast<float>(Screen::height);
    const float dt = Time::deltaTime;

    // A hand left empty (every ball was in the air) fills as soon as one has come down.
    if (!_currentBall && !_popPending) PopBall();

    if (Input::GetMouseButtonDown(0)) {
        _holding = false;
        // A press on a control (the pause button) is the control's, not a throw.
        if (_currentBall && !EventSystem::pressOnUi()) {
            // The flick starts where the finger went down, not where it was at the frame's end.
            _beginPos = Input::pressPosition();
            _currentPos = pointer;
            _holding = true;
            Tweens::Kill(_currentBall->gameObject());
        }
    }
    // The frame of the press is left out, so the ball starts to follow on the next one. Leaving
    // the screen resets the ball and clears `_holding`, which ends this drag.
    if (_holding && _currentBall && Input::GetMouseButton(0) && !Input::GetMouseButtonDown(0)) {
        if (pointer.x < 0.0f || pointer.x > width || pointer.y < 0.0f || pointer.y > height) {
            ResetCurrentBall();
        } else {
            _currentPos = pointer;
            const float d = Flick(_beginPos, pointer);
            Transform* t = _currentBall->transform();
            // The share of the remaining way covered this frame: damp 10 at 1/60 s gives about
            // 0.17. The cap at 1 stops a long frame from overshooting.
            const float k = std::clamp(damp * dt, 0.0f, 1.0f);
            t->localPosition = glm::mix(t->localPosition, HeldPosition(d), k);
            float yaw = t->localEulerAngles().y;
            glm::vec3 aim;
            if (AimPoint(pointer, aim)) yaw = YawTowards(t->localPosition, aim);
            // The lean is applied first and the yaw after it, so the ball leans along the
            // direction it faces. A flick of 0.5 leans it by 10 degrees, although HeldPosition
            // stops the lift at 0.2.
            const glm::quat target = glm::angleAxis(glm::radians(yaw), glm::vec3(0, 1, 0)) *
                                     glm::angleAxis(glm::radians(-20.0f * d), glm::vec3(1, 0, 0));
            t->localRotation = glm::normalize(glm::slerp(t->localRotation, target, k));
        }
    }
    if (Input::GetMouseButtonUp(0)) {
        if (_holding && _currentBall) Release(pointer);
        _holding = false;
    }
}

void ArcadeShooter::Release(glm::vec2 pointer) {
    const float width = static_cast<float>(Screen::width);
    const float height = static_cast<float>(Screen::height);
    const bool inside = pointer.x >= 0.0f && pointer.x <= width && pointer.y >= 0.0f && pointer.y <= height;
    // The flick must exceed `k_MinFlick`; one of exactly 0.1 returns the ball to the hand.
    if (!inside || Flick(_beginPos, pointer) <= k_MinFlick) {
        ResetCurrentBall();
        return;
    }
    Transform* t = _currentBall->transform();
    const float rise = (ringTrans ? ringTrans->position().y : 0.0f) - t->position().y;
    Shoot(ThrowVelocity(t->localEulerAngles().y, rise));
}

void ArcadeShooter::Shoot(const glm::vec3& velocity) {
    ArcadeBall* ball = _currentBall;
    if (!ball) return;
    Tweens::Kill(ball->gameObject());
    ball->_isShooting = true;
    ball->_flightTime = 0.0f;
    // The velocity is given in the ball's own frame, so its rotation turns both the throw and the
    // spin into world space.
    const glm::quat turn = ball->transform()->rotation();
    if (ball->rb) {
        ball->rb->SetKinematic(false);
        ball->rb->SetVelocity(turn * velocity);
        ball->rb->SetAngularVelocity(turn * glm::vec3(-10.0f, 0.0f, 0.0f));
    }
    ++_throws;
    _currentBall = nullptr;
    EventShoot.Raise(this);
    // Holds back UpdateShoot, which would otherwise refill the hand on the next frame and skip the
    // delay.
    _popPending = true;
    StartCoroutine(PopLater());
}

Routine ArcadeShooter::PopLater() {
    co_await WaitForSeconds(k_NextBallDelay);
    // Cleared even if PopBall then finds no free ball, so UpdateShoot goes on trying each frame.
    _popPending = false;
    PopBall();
}

}  // namespace swish
