/*
 * Builds a dimmed full-screen layer with a message box and a pointing arrow, and runs their
 * animations. SetText stores a message and puts the box back at its home place; DialogPopIn then
 * types it out, and the end of the typing starts the wait and the slide that hide the box. PointAt
 * takes a separate path: a short coroutine measures the target and hands a position to SetArrow.
 * Tweens and waits run on unscaled time, so a guide keeps moving while the game is paused.
 */
#include "ui/guide/GuideMask.h"

#include "platform/tween/Tween.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiTweens.h"
#include "ui/UiKit.h"

namespace swish {

namespace {

const std::string k_HandUp = "\xEF\x82\xA6";    // hand-o-up
const std::string k_HandDown = "\xEF\x82\xA7";  // hand-o-down
constexpr float k_ArrowGap = 50.0f;
constexpr float k_ArrowSize = 64.0f;
constexpr float k_DialogRise = 200.0f;

}  // namespace

GuideMask* GuideMask::Create(Transform* parent) {
    GameObject* root = UiKit::Fill(parent, "GuideMask");
    // The dim layer catches every press that misses the lifted control.
    UiImage* dim = root->AddComponent<UiImage>();
    dim->color = HexColor(0x000000, 0.66f);
    auto* mask = root->AddComponent<GuideMask>();

    UiImage* box = UiKit::Box(root->transform(), "GuideDialog", {0.5f, 0.5f}, {560.0f, 150.0f}, {0.0f, 250.0f});
    box->outlineWidth = 2.0f;
    box->outlineColor = UiColor::Primary;
    box->raycastTarget = false;
    Text* text = UiKit::Label(box->transform(), "GuideText", "", UiType::Body, {0.5f, 0.5f}, {512.0f, 118.0f}, {0, 0},
                              TextAnchor::MiddleCenter);
    text->bestFit = true;
    text->minFontSize = 16;
    // Box and arrow start hidden; SetText and SetArrow switch them on.
    box->gameObject()->SetActive(false);

    Text* arrow = UiKit::Icon(root->transform(), k_HandUp, static_cast<int>(k_ArrowSize), {0.5f, 0.5f}, {0, 0},
                              UiColor::Primary);
    arrow->gameObject()->name = "GuideArrow";
    arrow->dropShadow = true;
    arrow->gameObject()->SetActive(false);

    mask->guideDialog = box->gameObject();
    mask->guideText = text;
    mask->guideArrow = arrow->gameObject();
    return mask;
}

void GuideMask::SetText(const std::string& message) {
    _content = message;
    if (GameObject* box = guideDialog.get()) {
        // The home place is read once, before any slide has moved the box. A box that slid from y
        // 250 to 450 thus comes back to 250 for the next message.
        if (!_dialogHomeKnown) {
            _dialogHome = box->transform()->localPosition;
            _dialogHomeKnown = true;
        }
        Tweens::Kill(box);
        box->transform()->localPosition = _dialogHome;
        box->SetActive(!message.empty());
    }
    if (Text* t = guideText.get()) t->text = message;
}

void GuideMask::PlaceDialogAwayFrom(float screenY) {
    GameObject* box = guideDialog.get();
    if (!box) return;
    // A control in the lower half sends the box to the upper half and the other way round. On a
    // canvas 1000 high, a centre at 200 gives +250 and one at 700 gives -250.
    const float y = screenY < UiDesign::canvas().y * 0.5f ? 250.0f : -250.0f;
    _dialogHome = {0.0f, y, 0.0f};
    _dialogHomeKnown = true;
    Tweens::Kill(box);
    box->transform()->localPosition = _dialogHome;
}

void GuideMask::DialogPopIn() {
    Text* t = guideText.get();
    GameObject* box = guideDialog.get();
    if (!t || !box || _content.empty()) return;
    // The label is emptied but _content keeps the full message, which is what the tween types out.
    t->text.clear();
    // The tween may outlast the mask, so the life token is checked before `this` is used.
    DOText(t, _content, k_TypeSeconds)->SetEase(Ease::Linear)->SetUpdate(true)->OnComplete([this, alive = lifeToken()] {
        if (*alive) PopOutDialog();
    });
}

void GuideMask::PopOutDialog() {
    if (!gameObject()->activeInHierarchy()) return;
    StartCoroutine(PopOutRoutine());
}

Routine GuideMask::PopOutRoutine() {
    co_await WaitForSecondsRealtime(k_StaySeconds);
    // The box is fetched again after the wait, since it may have been destroyed meanwhile.
    GameObject* box = guideDialog.get();
    if (!box) co_return;
    const glm::vec3 up = box->transform()->localPosition + glm::vec3(0.0f, k_DialogRise, 0.0f);
    Weak<GameObject> weakBox = box;
    DOLocalMove(box->transform(), up, 0.5f)->SetUpdate(true)->OnComplete([weakBox] {
        if (GameObject* b = weakBox.get()) b->SetActive(false);
    });
}

void GuideMask::HideArrow() {
    if (GameObject* a = guideArrow.get()) {
        Tweens::Kill(a);
        a->SetActive(false);
    }
}

void GuideMask::SetArrow(glm::vec2 position) {
    GameObject* a = guideArrow.get();
    if (!a) return;
    // The bob loops without end, so the old one must stop before the arrow gets a new place.
    Tweens::Kill(a);
    a->transform()->localPosition = glm::vec3(position, 0.0f);
    a->SetActive(true);
    // A gentle bob towards the control, so the eye finds it.
    const auto* arrowText = a->GetComponent<Text>();
    const float dir = arrowText && arrowText->text == k_HandDown ? -1.0f : 1.0f;
    DOLocalMove(a->transform(), glm::vec3(position + glm::vec2(0.0f, 14.0f * dir), 0.0f), 0.45f)
        ->SetEase(Ease::InOutSine)
        ->SetLoops(-1, LoopType::Yoyo)
        ->SetUpdate(true);
}

void GuideMask::PointAt(Weak<RectTransform> target) {
    HideArrow();
    // Cancels an arrow still waiting for an earlier target. A waiting slide-away of the message
    // box is a coroutine of the mask too and stops with it.
    StopAllCoroutines();
    if (!gameObject()->activeInHierarchy()) return;
    StartCoroutine(ArrowRoutine(target));
}

Routine GuideMask::ArrowRoutine(Weak<RectTransform> target) {
    HideArrow();
    co_await WaitForSecondsRealtime(k_ArrowDelay);
    RectTransform* t = target.get();
    auto* own = GetComponent<RectTransform>();
    if (!t || !own) co_return;
    const UiRect box = t->ScreenRect();
    const glm::vec2 centre = own->ScreenToLocal(box.center());
    glm::vec2 at = centre - glm::vec2(0.0f, box.size.y * 0.5f + k_ArrowGap);
    bool below = true;
    // A control at the bottom edge gets the arrow above it instead of off the screen.
    if (box.min.y - k_ArrowGap - k_ArrowSize * 0.5f < 0.0f) {
        // The arrow needs the gap of 50 plus half its size, 32, so a control whose bottom edge is
        // lower than 82 ends up here.
        at = centre + glm::vec2(0.0f, box.size.y * 0.5f + k_ArrowGap);
        below = false;
    }
    // The hand must be chosen before SetArrow, which reads it to decide the direction of the bob.
    if (GameObject* a = guideArrow.get())
        if (auto* text = a->GetComponent<Text>()) text->text = below ? k_HandUp : k_HandDown;
    SetArrow(at);
}

void GuideMask::OnDisable() {
    HideArrow();
    StopAllCoroutines();
}

}  // namespace swish
