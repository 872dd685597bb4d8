/*
 * Turns pointer input into a lifted, turned ball and then a launch, and brings the next ball up
 * afterwards. UpdateShooter feeds MouseBegin, MouseMove and MouseEnd, and a release ends in Shoot
 * or in BallResetPos, which sends the ball back. Two flags gate the gesture: ballIsReady says the
 * held ball may be swiped, _isTouched that a drag on it is in progress. ResetPos clears
 * ballIsReady and starts a chain through ResetCamera and PresentWhenCameraReady to ResetBall,
 * whose tween sets it again on completion. _presentRoutine holds the pending stage of that chain,
 * so a newer ResetPos can replace it.
 */
#include "shooting/SwipeShooter.h"

#include <algorithm>
#include <cmath>

#include "audio/AudioAssistant.h"
#include "core/Random.h"
#include "platform/input/Input.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"
#include "platform/runtime/Resources.h"
#include "platform/runtime/Time.h"
#include "platform/tween/Tween.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiSystem.h"
#include "shooting/BallCore.h"
#include "shooting/MainCameraCore.h"
#include "shooting/SwipeSensitivity.h"

namespace swish {

namespace {

// 0 ..< 360, the way the aim and the error rule read a heading.
float Heading(float degrees) {
    // std::fmod keeps the sign of its input, so -15 stays -15 here and the next line makes it 345.
    float y = std::fmod(degrees, 360.0f);
    if (y < 0.0f) y += 360.0f;
    return y;
}

glm::quat YawRotation(float degrees) { return glm::angleAxis(glm::radians(degrees), glm::vec3(0, 1, 0)); }

}  // namespace

void SwipeShooter::RegisterTouchTrail() {
    Resources::Register("Touch Trail", [](Transform* parent) {
        GameObject* go = GameObject::Create("Touch Trail", parent);
        go->AddComponent<RectTransform>()->Place({0.0f, 0.0f}, {56.0f, 56.0f});
        go->GetComponent<RectTransform>()->pivot = {0.5f, 0.5f};
        auto* dot = go->AddComponent<UiImage>();
        dot->color = {1.0f, 1.0f, 1.0f, 0.35f};
        // Half of the 56-unit side, which rounds the square into a circle.
        dot->cornerRadius = 28.0f;
        dot->raycastTarget = false;
        return go;
    });
}

float SwipeShooter::DragFromSwipe(float swipe, float sensitivity) { return swipe * sensitivity; }

// The inverse of DragFromSwipe: a drag of 320 at sensitivity 1.6 is a swipe of 200 pixels. A
// sensitivity of zero or less returns the drag unchanged instead of dividing by it.
float SwipeShooter::SwipeFromDrag(float drag, float sensitivity) {
    return sensitivity > 0.0f ? drag / sensitivity : drag;
}

float SwipeShooter::Sensitivity() { return SwipeSensitivity::Current(); }

Transform* SwipeShooter::Ball() const { return currentBall ? currentBall->transform() : nullptr; }

void SwipeShooter::Start() {
    uiCanvas = GameObject::FindWithTag("Canvas");
    // Both rays are filled in only when empty, so one assigned before Start is kept.
    if (!uiRaycast) uiRaycast = [](glm::vec2 p) { return UiSystem::IsPointerOverUi(p); };
    if (!aimRaycast) {
        aimRaycast = [](glm::vec2 p) -> std::optional<glm::vec3> {
            const Camera* camera = Camera::main();
            if (!camera) return std::nullopt;
            const Ray ray = camera->ScreenPointToRay(p);
            RaycastHit hit;
            if (!Physics::Raycast(ray.origin, ray.direction, hit, 1000.0f, Layers::DefaultMask)) return std::nullopt;
            return hit.point;
        };
    }
}

void SwipeShooter::Init() {
    ShootBase::Init();
    shooterType = ShooterType::PLAYER;
    PoolBall();
}

void SwipeShooter::UpdateShooter() {
    if (MainCameraCore::share) MainCameraCore::share->UpdateCamera(this);
    const glm::vec2 pos = Input::mousePosition();
    if (Input::GetMouseButtonDown(0)) {
        // The drag starts where the finger went down; what it moved within that frame counts.
        const glm::vec2 press = Input::pressPosition();
        MouseBegin(press);
        // A flick can go down and up within one frame. It is then measured from the press to the
        // release without a MouseMove, so it neither lifts nor turns the ball.
        if (Input::GetMouseButtonUp(0)) MouseEnd(pos);
        else if (pos != press) MouseMove(pos);
    } else if (Input::GetMouseButton(0)) {
        MouseMove(pos);
    } else if (Input::GetMouseButtonUp(0)) {
        MouseEnd(pos);
    }
}

// The edges count as inside: x equal to Screen::width is still on the screen.
bool SwipeShooter::OutScreen(glm::vec2 pos) const {
    return pos.x < 0.0f || pos.x > static_cast<float>(Screen::width) || pos.y < 0.0f ||
           pos.y > static_cast<float>(Screen::height);
}

// Tests the current pointer position, not the point a caller was handed; without a uiRaycast
// nothing counts as UI.
bool SwipeShooter::CheckGuiRaycastObjects() const { return uiRaycast && uiRaycast(Input::mousePosition()); }

void SwipeShooter::MouseBegin(glm::vec2 pos) {
    if (!ballIsReady) return;
    // With no drag in progress BallResetPos only hides the trail. _isTouched stays false, so the
    // moves and the release that follow this press are ignored.
    if ((uiRaycast && uiRaycast(pos)) || OutScreen(pos)) {
        BallResetPos();
        return;
    }
    _beginPos = _curPos = glm::vec3(pos, 0.0f);
    _isTouched = true;
}

void SwipeShooter::MouseMove(glm::vec2 pos) {
    if (!ballIsReady || !_isTouched) return;
    if (glm::vec3(pos, 0.0f) == _beginPos) return;
    // Cancelling clears _isTouched, so sliding back off the UI does not resume the drag; a new
    // press is needed.
    if (CheckGuiRaycastObjects() || OutScreen(pos)) {
        BallResetPos();
        return;
    }
    ShowTouchTrail();
    _curPos = glm::vec3(pos, 0.0f);
    Transform* ball = Ball();
    if (!ball || !ballParent) return;

    // The ball rises with the throw the swipe makes, so the same throw starts from the same place at
    // any sensitivity.
    const float h = std::clamp(DragFromSwipe(pos.y - _beginPos.y, Sensitivity()) / static_cast<float>(Screen::height), -0.1f, 0.2f);
    // The lift is the drag as a share of the screen height, limited to -0.1 … 0.2: a drag of 150
    // on a 1000-pixel screen lifts by 0.15, one of 300 by 0.2.
    const glm::vec3 lifted = ballParent->position() + glm::vec3(0.0f, h, 0.0f);
    // The share of the remaining distance covered this frame; the cap at 1 keeps a long frame from
    // overshooting.
    const float follow = std::clamp(damping * Time::deltaTime, 0.0f, 1.0f);
    ball->SetPosition(glm::mix(ball->position(), lifted, follow));

    if (!aimRaycast) return;
    const std::optional<glm::vec3> hit = aimRaycast(pos);
    if (!hit) return;
    glm::vec3 local = ballParent->InverseTransformPoint(*hit);
    local.y = 0.0f;
    // A point practically on the holder's vertical axis gives no usable heading.
    if (glm::dot(local, local) < 1e-8f) return;
    float aimed = glm::degrees(std::atan2(local.x, local.z));
    // With the default gain and limit, a heading of -20 is held to -15, becomes 345 and passes the
    // clamp below unchanged; 8 stays 8.
    if (std::abs(aimed) <= 90.0f) aimed = std::clamp(aimed * aimGain, -rotateDeltaDeg, rotateDeltaDeg);
    float yaw = Heading(aimed);
    yaw = yaw < 90.0f ? std::clamp(yaw, 0.0f, rotateDeltaDeg) : std::clamp(yaw, 360.0f - rotateDeltaDeg, 360.0f);
    const float turn = std::clamp(damp * Time::deltaTime, 0.0f, 1.0f);
    // Only part of the turn is made each frame, and Shoot reads the ball's actual rotation, so a
    // quick swipe launches short of the aimed heading.
    ball->localRotation = glm::slerp(ball->localRotation, YawRotation(yaw), turn);
}

void SwipeShooter::MouseEnd(glm::vec2 pos) {
    // Hidden before the guards, so the trail goes even when the release counts for nothing.
    HideTouchTrail();
    if (!ballIsReady || !_isTouched) return;
    if (CheckGuiRaycastObjects() || OutScreen(pos)) {
        BallResetPos();
        return;
    }
    _curPos = glm::vec3(pos, 0.0f);
    // Only the upward part counts; a downward drag is negative and falls to the too-short branch.
    const float d = pos.y - _beginPos.y;
    if (d >= 10.0f) {
        // Both flags drop before the launch, so no further release can shoot until another ball is
        // ready.
        ballIsReady = false;
        _isTouched = false;
        Shoot();
    } else {
        BallResetPos();
        EventSwipeTooShort.Raise(this);
    }
}

void SwipeShooter::HideTouchTrail() {
    if (trail && trail->activeSelf()) trail->SetActive(false);
}

void SwipeShooter::BallResetPos() {
    HideTouchTrail();
    if (!_isTouched) return;
    _isTouched = false;
    // Equal points make CurrentDrag zero while the ball returns.
    _beginPos = _curPos = glm::vec3(Input::mousePosition(), 0.0f);
    ballIsReady = false;
    BallMoveBack();
}

void SwipeShooter::BallMoveBack() {
    Transform* ball = Ball();
    if (!ball || !ballParent) {
        // Without a ball or holder no tween will run to set the flag, so it is set at once.
        ballIsReady = true;
        return;
    }
    Tweens::Kill(ball->gameObject());
    // Readiness follows the 0.2 s move, not the 0.4 s turn, so a new press may find the ball still
    // turning.
    DOMove(ball, ballParent->position(), 0.2f)->SetEase(Ease::OutQuad)->OnComplete([this] { ballIsReady = true; });
    DOLocalRotate(ball, glm::vec3(0.0f), 0.4f)->SetEase(Ease::OutQuad);
}

void SwipeShooter::Shoot() {
    if (AudioAssistant::share) AudioAssistant::share->Shot("BallShot");
    const float a = std::clamp(Accuracy(), 0.0f, 100.0f) / 100.0f;
    const float r = Random::Value();
    // The draw decides whether there is an error, not its size. At accuracy 80, a is 0.8: a draw
    // of 0.9 gives 3 × 0.2 = 0.6 degrees, a draw of 0.5 gives none.
    const float e = r > a ? angleOffsetMax * (1.0f - a) : 0.0f;
    if (Transform* ball = Ball()) {
        // A return turn still running would otherwise go on changing the heading read below.
        Tweens::Kill(ball->gameObject());
        const glm::vec3 euler = ball->localEulerAngles();
        const float y = Heading(euler.y);
        // Pushes the aim further from the centre line; a centred aim goes right.
        _lastAngleError = y < 90.0f ? e : -e;
        // With an error of 0.6, heading 10 becomes 10.6 and heading 350 becomes 349.4.
        ball->SetLocalEulerAngles({euler.x, y + _lastAngleError, euler.z});
    }
    _lastSwipe = _curPos.y - _beginPos.y;
    _lastSensitivity = Sensitivity();
    const float t = DragFromSwipe(_lastSwipe, _lastSensitivity);
    _lastDrag = t;
    // Kept apart because the next ResetPos overwrites _lastSpot.
    _lastShotSpot = _lastSpot;
    ShootBase::Shoot(t);
    if (Transform* ball = Ball()) ball->SetParent(nullptr, true);
}

void SwipeShooter::ResetPos() {
    ShootPoint pos;
    pos.angle = static_cast<float>(Random::Range(-70, 70));
    // The limits 2.0 and 6.8 hold whatever range the distance fields give.
    pos.z = std::clamp(Random::Range(_distanceMinZ, _distanceMaxZ), 2.0f, 6.8f);
    ResetPos(pos);
}

void SwipeShooter::ResetPos(const ShootPoint& pos) { ResetPos(pos, PositionDirection::CENTER); }

void SwipeShooter::ResetPos(const ShootPoint& pos, PositionDirection dir) {
    // Drops a presentation still pending from an earlier call, so the latest spot wins.
    StopPresenting();
    // A ball being moved to another spot cannot be swiped until it is shown there.
    ballIsReady = false;
    _lastSpot = pos;
    if (onGoal) {
        _presentRoutine = StartCoroutine(WaitThenResetCamera(pos, dir, 0.5f * Time::timeScale));
    } else {
        ResetCamera(pos, dir);
    }
}

// The spot is taken by value: the coroutine outlives the call, and a reference could dangle after
// the wait.
Routine SwipeShooter::WaitThenResetCamera(ShootPoint pos, PositionDirection dir, float seconds) {
    co_await WaitForSeconds(seconds);
    ResetCamera(pos, dir);
}

void SwipeShooter::ResetCamera(const ShootPoint& pos, PositionDirection dir) {
    ShootBase::ResetPos(pos, dir);
    // Replaces the id of the delay stage, if there was one, so StopPresenting reaches whichever
    // stage is pending.
    _presentRoutine = StartCoroutine(PresentWhenCameraReady());
}

Routine SwipeShooter::PresentWhenCameraReady() {
    co_await WaitUntil([this] {
        const bool cameraReady = !MainCameraCore::share || MainCameraCore::share->IsReady();
        // Waits for the previous shot as well as the camera; a missing camera core counts as
        // ready.
        return cameraReady && !BallIsShooting();
    });
    ResetBall();
}

void SwipeShooter::StopPresenting() {
    if (_presentRoutine) StopCoroutine(_presentRoutine);
    _presentRoutine = 0;
}

void SwipeShooter::ResetBall() {
    // The routine that called this is finishing, so its id is forgotten.
    _presentRoutine = 0;
    Transform* ball = Ball();
    if (!ball || !ballParent) return;
    Tweens::Kill(ball->gameObject());
    ball->SetParent(ballParent, false);
    // The ball starts half a unit below its place and rises for 0.3 s; it cannot be swiped until
    // it arrives.
    ball->localPosition = glm::vec3(0.0f, -0.5f, 0.0f);
    ball->gameObject()->SetActive(true);
    DOMove(ball, ballParent->position(), 0.3f)->SetEase(Ease::OutCubic)->OnComplete([this] { ballIsReady = true; });
}

void SwipeShooter::ResetBallData() {
    ShootBase::ResetBallData();
    _beginPos = _curPos = glm::vec3(0.0f);
}

void SwipeShooter::ClearBalls() {
    ShootBase::ClearBalls();
    // A ball destroyed in flight never settles its shot; left unresolved, the next ball would wait
    // for it for ever.
    isShooting = false;
    // Also spares the next ResetPos the delay it makes after a goal.
    onGoal = false;
    PoolBall();
}

void SwipeShooter::OnGoal(GoalType type) {
    ShootBase::OnGoal(type);
    _comb += 1;
    // The cheer level stops at 3, while the streak itself goes on counting.
    if (AudioAssistant::share) AudioAssistant::share->PlayCheers(std::min(_comb, 3));
    if (type == GoalType::PERFECT && MainCameraCore::share && MainCameraCore::share->shootorLooked == this)
        MainCameraCore::share->Shake();
    // Raised last, so listeners already see the new streak.
    EventOnGoal.Raise(type, this);
}

void SwipeShooter::OnFail() {
    ShootBase::OnFail();
    _comb = 0;
    EventOnFail.Raise(this);
}

void SwipeShooter::ShowTouchTrail() {
    if (!trail) {
        // A failed lookup is remembered, since this runs on every move of a drag.
        if (_trailMissing) return;
        trail = Resources::Instantiate("Touch Trail", uiCanvas ? uiCanvas->transform() : nullptr);
        if (!trail) {
            _trailMissing = true;  // logged once; the drag works without it
            return;
        }
        trail->transform()->localScale = glm::vec3(1.0f);
        trail->transform()->localRotation = glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
    }
    if (!trail->activeSelf()) trail->SetActive(true);
    trail->transform()->SetPosition(glm::vec3(Input::mousePosition(), 0.0f));
}

}  // namespace swish
