/*
 * Shows one notice at a time on a canvas of its own. Show() finds or makes the single Toast,
 * builds its pill on the first call and sets the age to 0; Update() then drives the fade from that
 * age and hides the pill at the end. A negative age means that nothing is showing.
 */
#include "ui/Toast.h"

#include <algorithm>

#include "platform/runtime/GameObject.h"
#include "platform/runtime/Time.h"
#include "platform/ui/CanvasGroup.h"
#include "ui/SafeArea.h"
#include "ui/UiKit.h"

namespace swish {

namespace {

// Held weakly, so Ensure() builds a new toast once the old one is gone.
Weak<Toast>& Instance() {
    static Weak<Toast> instance;
    return instance;
}

Toast* Ensure() {
    if (Toast* t = Instance().get()) return t;
    // Above the screens and dialogs: a notice is read wherever the player is.
    Canvas* canvas = Canvas::Create("ToastCanvas", 1500);
    GameObject::DontDestroyOnLoad(canvas->gameObject());
    auto* toast = canvas->gameObject()->AddComponent<Toast>();
    Instance() = Weak<Toast>(toast);
    return toast;
}

}  // namespace

void Toast::Show(const std::string& text) {
    Toast* t = Ensure();
    if (!t->_pill) {
        UiImage* pill = UiKit::Shape(t->transform(), "Toast", {0.5f, 0.5f}, {560.0f, 84.0f}, HexColor(0x1C2B4F), 42.0f);
        pill->raycastTarget = false;
        pill->shadow = true;
        t->_group = pill->gameObject()->AddComponent<CanvasGroup>();
        t->_group->blocksRaycasts = false;
        t->_text = UiKit::FitLabel(pill->transform(), "Text", "", UiType::Body, {0.5f, 0.5f}, {520.0f, 72.0f}, {0, 0},
                                   TextAnchor::MiddleCenter, UiColor::Text, true);
        t->_text->raycastTarget = false;
        t->_pill = pill->gameObject();
    }
    // A third of the way down the free part of the screen, clear of the banner's strip.
    const UiRect free = SafeArea::Free();
    t->_pill->GetComponent<RectTransform>()->Place({0.5f, 0.0f}, {560.0f, 84.0f}, {0.0f, free.min.y + free.size.y * 0.62f});
    t->_text->text = text;
    // Restarting age and alpha gives a replacing text its own fade-in and full time.
    t->_age = 0.0f;
    t->_group->alpha = 0.0f;
    t->_pill->SetActive(true);
}

std::string Toast::Showing() {
    Toast* t = Instance().get();
    return t && t->_pill && t->_pill->activeSelf() ? t->_text->text : std::string();
}

void Toast::Update() {
    if (!_pill || _age < 0.0f) return;
    _age += Time::unscaledDeltaTime;
    const float total = k_Fade + k_Seconds + k_Fade;
    if (_age >= total) {
        _age = -1.0f;
        _pill->SetActive(false);
        return;
    }
    // The smaller of the two ramps wins. With a total of 2.5 seconds, alpha is 0.5 at age 0.125
    // and again at 2.375, and the clamp holds it at 1 in between.
    _group->alpha = std::clamp(std::min(_age / k_Fade, (total - _age) / k_Fade), 0.0f, 1.0f);
}

}  // namespace swish
