/*
 * Shows one of two hints at the ball's place on the screen: a moving arrow before the first shot,
 * or a short note after a swipe that was too weak. Create builds both hidden. The event handlers
 * only set a flag and a timer; Update reads these with the shooter's state each frame, decides
 * what shows and moves the root to the ball. Both handlers ignore shooters other than the one the
 * main camera looks at.
 */
#include "modes/training/SwipeHint.h"

#include <cmath>

#include "platform/input/Input.h"
#include "platform/l10n/Localization.h"
#include "platform/render/Camera.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Time.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"
#include "shooting/BallCore.h"
#include "shooting/MainCameraCore.h"
#include "shooting/SwipeShooter.h"

namespace swish {

namespace {

constexpr const char* kIconArrowUp = "\xef\x81\xa2";  // U+F062
constexpr glm::vec4 kWhite{1.0f, 1.0f, 1.0f, 1.0f};
constexpr glm::vec4 kGold{0xFF / 255.0f, 0xD2 / 255.0f, 0x3F / 255.0f, 1.0f};

Text* Line(const char* name, Transform* parent, const std::string& text, int size, glm::vec2 box, glm::vec2 offset,
           FontStyle style, glm::vec4 colour) {
    GameObject* go = GameObject::Create(name, parent);
    go->AddComponent<RectTransform>()->Place({0.5f, 0.5f}, box, offset);
    auto* t = go->AddComponent<Text>();
    t->text = text;
    t->fontSize = size;
    t->fontStyle = style;
    t->color = colour;
    t->dropShadow = true;
    // The hint lies around the ball, where swipes begin, so its texts must not catch the touch.
    t->raycastTarget = false;
    return t;
}

}  // namespace

SwipeHint* SwipeHint::Create(Transform* canvas) {
    GameObject* root = GameObject::Create("SwipeHint", canvas);
    // Anchored at the bottom-left corner: its position is the ball's point on the screen.
    auto* rootRect = root->AddComponent<RectTransform>();
    rootRect->Place({0.0f, 0.0f}, {320.0f, 200.0f});
    rootRect->pivot = {0.5f, 0.5f};
    auto* hint = root->AddComponent<SwipeHint>();
    hint->arrow = GameObject::Create("Arrow", root->transform());
    // The arrow has a parent of its own: the root follows the ball while this one bobs, and
    // neither movement disturbs the other.
    hint->arrow->AddComponent<RectTransform>()->Place({0.5f, 0.5f}, {320.0f, 200.0f});
    Line("Icon", hint->arrow->transform(), kIconArrowUp, 56, {80, 80}, {0, 105}, FontStyle::Icon, kWhite);
    Line("Text", hint->arrow->transform(), Localization::Text("Text/Training/SWIPE_UP"), 30, {320, 40}, {0, 165},
         FontStyle::Bold, kWhite);
    hint->arrow->SetActive(false);
    hint->note = Line("Note", root->transform(), Localization::Text("Text/Training/TOO_SHORT"), 30, {320, 40}, {0, 120},
                      FontStyle::Bold, kGold);
    hint->note->gameObject()->SetActive(false);
    return hint;
}

void SwipeHint::OnEnable() {
    _shootHandle = ShootBase::EventShoot.Add([this](ShootBase* s) {
        if (s != Shooter()) return;
        // Nothing here sets this back, so after one shot by the watched shooter the arrow stays
        // away; a running note is ended too.
        s_sessionShot = true;
        _noteLeft = 0.0f;
    });
    _shortHandle = SwipeShooter::EventSwipeTooShort.Add([this](SwipeShooter* s) {
        // Another short swipe starts the full time again.
        if (s == Shooter()) _noteLeft = k_NoteSeconds;
    });
}

void SwipeHint::OnDisable() {
    // The handlers hold `this`, so they must be gone before the object is.
    ShootBase::EventShoot.Remove(_shootHandle);
    SwipeShooter::EventSwipeTooShort.Remove(_shortHandle);
}

SwipeShooter* SwipeHint::Shooter() const {
    // Looked up at each use, so the hint follows when the camera turns to another shooter. The
    // result is null without a camera or when the one looked at isn't a SwipeShooter.
    return MainCameraCore::share ? dynamic_cast<SwipeShooter*>(MainCameraCore::share->shootorLooked) : nullptr;
}

bool SwipeHint::ArrowShowing() const { return arrow && arrow->activeSelf(); }
bool SwipeHint::NoteShowing() const { return note && note->gameObject()->activeSelf(); }

void SwipeHint::Update() {
    // Real time: the hint keeps moving over a paused or slowed match as a screen does.
    const float dt = Time::unscaledDeltaTime;
    _time += dt;
    _noteLeft = std::max(0.0f, _noteLeft - dt);
    SwipeShooter* s = Shooter();
    const bool ready = s && s->ballIsReady && s->currentBall;
    // The arrow needs the note's time to be over and the note needs some left, so the two never
    // show together.
    const bool showArrow = ready && !s_sessionShot && !s->isTouched() && _noteLeft <= 0.0f;
    const bool showNote = s && s->currentBall && _noteLeft > 0.0f;  // also while the ball goes back
    // SetActive is called only on a change, not every frame.
    if (arrow && arrow->activeSelf() != showArrow) arrow->SetActive(showArrow);
    if (note && note->gameObject()->activeSelf() != showNote) note->gameObject()->SetActive(showNote);
    // Beyond this point `s` and its ball are not null, since either hint being shown requires
    // both.
    if (!showArrow && !showNote) return;
    const glm::vec3 ball = s->currentBall->transform()->position();
    const glm::vec2 at = UiSystem::worldToScreen ? UiSystem::worldToScreen(ball) : Camera::MainWorldToScreen(ball);
    auto* rect = GetComponent<RectTransform>();
    if (rect) rect->SetAnchoredPosition(at);
    if (showArrow && arrow) {
        // A swipe's rhythm: up quickly, then back to the ball.
        const float phase = std::fmod(_time, 1.2f) / 1.2f;
        // One cycle takes 1.2 s: the lift rises to 60 in the first 0.72 s and falls back in the
        // other 0.48 s. At phase 0.3 it is 30 on the way up, at 0.8 it is 30 on the way down.
        const float lift = phase < 0.6f ? 60.0f * (phase / 0.6f) : 60.0f * (1.0f - (phase - 0.6f) / 0.4f);
        if (auto* r = arrow->GetComponent<RectTransform>()) r->SetAnchoredPosition({0.0f, lift});
    }
}

}  // namespace swish
