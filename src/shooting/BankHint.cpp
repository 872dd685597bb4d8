/*
 * Points out a bank shot on the screen for the shooter the camera is looking at. On each
 * LateUpdate the looked-at shooter is checked for a ball in hand; Project then turns its ball, the
 * strike point from AimFor and the planned swipe into screen points, and the line, finger dot and
 * ring are laid over them. Create builds these parts hidden under an inactive root, and the owning
 * screen activates that root when it wants the hint. With no shooter, board or swipe plan the
 * parts stay hidden.
 */
#include "shooting/BankHint.h"

#include <algorithm>
#include <cmath>

#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Transform.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiSystem.h"
#include "shooting/BackboardCore.h"
#include "shooting/BallCore.h"
#include "shooting/MainCameraCore.h"
#include "shooting/SwipeBot.h"
#include "shooting/SwipeShooter.h"

namespace swish {

namespace {

constexpr glm::vec4 kHintColour{0x3F / 255.0f, 0xDD / 255.0f, 0xFF / 255.0f, 0.85f};
constexpr float kLineWidth = 6.0f;
constexpr float kMarkSize = 40.0f;
constexpr float kFingerSize = 26.0f;
// The line leaves the ball a little outside its edge, so the ball is not crossed out.
constexpr float kBallGap = 8.0f;

// The UI system's own projection wins when one is set; the main camera's is the fallback.
glm::vec2 ToScreen(const glm::vec3& world) {
    return UiSystem::worldToScreen ? UiSystem::worldToScreen(world) : Camera::MainWorldToScreen(world);
}

// Lenient by 1000 pixels past each edge, so x = -500 still passes. It weeds out far-flung
// projections, and a NaN coordinate fails the comparisons too.
bool OnTheScreen(glm::vec2 p) {
    return p.x > -1000.0f && p.y > -1000.0f && p.x < Screen::width + 1000.0f && p.y < Screen::height + 1000.0f;
}

// Null without a camera core, with nothing looked at, or when the shooter is not a SwipeShooter.
SwipeShooter* LookedShooter() {
    return MainCameraCore::share ? dynamic_cast<SwipeShooter*>(MainCameraCore::share->shootorLooked) : nullptr;
}

}  // namespace

std::optional<BankHint::Aim> BankHint::AimFor(const ShootBase& shooter) {
    const BackboardCore* board = BackboardCore::share;
    if (!board || !board->hoopTrans || !board->tagTrans || !shooter.ballParent) return std::nullopt;
    Aim aim;
    aim.centre = board->BankPoint(shooter.ballParent->position());
    // The target frame's z runs into the board: the face is one ball radius further in.
    const glm::vec3 in = board->tagTrans->TransformDirection({0.0f, 0.0f, 1.0f});
    // Dividing by the length makes the offset exactly one ball radius. A near-zero direction is
    // left as it is, since dividing by it would give infinities or NaN.
    const float len = glm::length(in);
    aim.face = aim.centre + (len > 1e-6f ? in / len : in) * shooter.ballRadius;
    return aim;
}

std::optional<BankHint::OnScreen> BankHint::Project(const SwipeShooter& shooter) {
    const std::optional<Aim> aim = AimFor(shooter);
    if (!aim) return std::nullopt;
    // AimFor has already returned nothing for a null ballParent, so the fallback can dereference
    // it.
    const glm::vec3 ball =
        shooter.currentBall ? shooter.currentBall->transform()->position() : shooter.ballParent->position();
    OnScreen s;
    s.ball = ToScreen(ball);
    // The apparent size comes from projecting a second point one radius above the centre.
    s.ballRadius = glm::length(ToScreen(ball + glm::vec3(0.0f, shooter.ballRadius, 0.0f)) - s.ball);
    s.mark = ToScreen(aim->face);
    if (!OnTheScreen(s.ball) || !OnTheScreen(s.mark)) return std::nullopt;
    // The swipe: as long as the speed that reaches the board's point along the exact arc's angle
    // needs, ending where the finger turns the ball to face that point.
    const std::optional<SwipeBot::Aim> plan = SwipeBot::PlanAim(shooter, true, k_SwipeSeconds);
    if (!plan) return std::nullopt;
    const float exactSwipe = shooter.ExactSwipe();
    const float drag = shooter.ExactDrag();
    // Screen length per unit of drag, taken from the exact shot. With a swipe of 300 for a drag of
    // 3 it is 100, so an extra speed of 2 at a dragDamping of 0.5 adds 100 and the swipe becomes
    // 400 long. A drag near zero would blow the ratio up, so 1 is used.
    const float perDrag = std::fabs(drag) > 1e-3f ? exactSwipe / drag : 1.0f;
    const float length = std::max(exactSwipe + plan->extraSpeed * shooter.dragDamping * perDrag, 12.0f);
    const float top = static_cast<float>(Screen::height) - 2.0f;
    s.swipeEnd.y = std::min(s.ball.y + length, top);
    // Needs the final, clamped height: the x that gives the yaw is worked out for that y.
    s.swipeEnd.x = SwipeBot::PointerXForYaw(shooter, plan->yawDeg, s.ball.x, s.swipeEnd.y);
    return s;
}

BankHint* BankHint::Create(Transform* parent, const char* name) {
    GameObject* root = GameObject::Create(name, parent);
    root->AddComponent<RectTransform>()->Stretch();
    auto* hint = root->AddComponent<BankHint>();

    hint->line = GameObject::Create("Line", root->transform());
    auto* lineRect = hint->line->AddComponent<RectTransform>();
    lineRect->Place({0.0f, 0.0f}, {kLineWidth, 100.0f});
    // Pivot at the bottom centre, so LateUpdate can pin this end near the ball and stretch and
    // turn the line about it.
    lineRect->pivot = {0.5f, 0.0f};
    auto* lineImage = hint->line->AddComponent<UiImage>();
    lineImage->color = kHintColour;
    lineImage->cornerRadius = kLineWidth * 0.5f;
    lineImage->raycastTarget = false;  // a swipe across the hint is still a swipe

    hint->finger = GameObject::Create("SwipeEnd", root->transform());
    auto* fingerRect = hint->finger->AddComponent<RectTransform>();
    fingerRect->Place({0.0f, 0.0f}, {kFingerSize, kFingerSize});
    fingerRect->pivot = {0.5f, 0.5f};
    auto* fingerImage = hint->finger->AddComponent<UiImage>();
    fingerImage->color = glm::vec4(1.0f, 1.0f, 1.0f, 0.9f);
    fingerImage->cornerRadius = kFingerSize * 0.5f;
    fingerImage->shadow = true;
    fingerImage->raycastTarget = false;

    hint->mark = GameObject::Create("Mark", root->transform());
    auto* markRect = hint->mark->AddComponent<RectTransform>();
    markRect->Place({0.0f, 0.0f}, {kMarkSize, kMarkSize});
    markRect->pivot = {0.5f, 0.5f};
    auto* ring = hint->mark->AddComponent<UiImage>();
    ring->color = glm::vec4(kHintColour.r, kHintColour.g, kHintColour.b, 0.25f);
    ring->cornerRadius = kMarkSize * 0.5f;
    ring->outlineWidth = 5.0f;
    ring->outlineColor = kHintColour;
    ring->raycastTarget = false;
    GameObject* dot = GameObject::Create("Dot", hint->mark->transform());
    dot->AddComponent<RectTransform>()->Place({0.5f, 0.5f}, {10.0f, 10.0f});
    auto* dotImage = dot->AddComponent<UiImage>();
    dotImage->color = kHintColour;
    dotImage->cornerRadius = 5.0f;
    dotImage->raycastTarget = false;

    // The parts still sit at placeholder positions, so they stay hidden until LateUpdate has
    // placed them.
    hint->Show(false);
    root->SetActive(false);
    return hint;
}

// Asks the mark, because the line can be off for a short swipe, and asks up the hierarchy, because
// an inactive root hides a mark whose own flag is on.
bool BankHint::Showing() const { return mark && mark->activeInHierarchy(); }

// Drops parts left on from the last time, which would otherwise show at old positions until the
// next LateUpdate.
void BankHint::OnEnable() { Show(false); }

void BankHint::Show(bool on) {
    for (GameObject* part : {line, finger, mark})
        if (part && part->activeSelf() != on) part->SetActive(on);
}

void BankHint::LateUpdate() {
    const SwipeShooter* s = LookedShooter();
    const bool cameraReady = !MainCameraCore::share || MainCameraCore::share->IsReady();
    const bool held = s && s->currentBall && s->currentBall->gameObject()->activeInHierarchy() &&
                      (s->ballIsReady || s->isTouched()) && !s->BallIsShooting() && cameraReady;
    const std::optional<OnScreen> at = held ? Project(*s) : std::nullopt;
    Show(at.has_value());
    if (!at) return;
    // Kept when the hint hides, so drawn() goes on giving the last shown layout.
    _drawn = *at;
    if (auto* r = mark->GetComponent<RectTransform>()) r->SetAnchoredPosition(at->mark);
    if (auto* r = finger->GetComponent<RectTransform>()) r->SetAnchoredPosition(at->swipeEnd);
    const glm::vec2 d = at->swipeEnd - at->ball;
    const float length = glm::length(d);
    auto* r = line->GetComponent<RectTransform>();
    if (!r) return;
    const float gap = std::min(at->ballRadius, 200.0f) + kBallGap;
    // Show has just switched the line on, so a short swipe must switch it off again every frame.
    // With a ball radius of 60 the gap is 68, and a swipe under 94 gets no line; one of 300 gets
    // 300 - 68 - 13 = 219, ending at the finger dot's rim.
    if (length < gap + kFingerSize) {
        line->SetActive(false);
        return;
    }
    const glm::vec2 dir = d / length;
    r->SetAnchoredPosition(at->ball + dir * gap);
    r->sizeDelta = {kLineWidth, length - gap - kFingerSize * 0.5f};
    // Unrotated, the line points up. A swipe straight to the right, dir (1, 0), gives atan2(-1,
    // 0), a quarter turn clockwise.
    line->transform()->localRotation = glm::quat(glm::vec3(0.0f, 0.0f, std::atan2(-dir.x, dir.y)));
}

}  // namespace swish
