/*
 * Builds the frame of a menu page and decides which shown page answers the back key. Panels join a
 * shared list when enabled and leave it when disabled or destroyed, and the last active entry
 * counts as the top one. In Update only that panel asks ScreenBack for the press, while LateUpdate
 * records what covers the screens for the next frame's decision.
 */
#include "player/ScreenPanel.h"

#include <algorithm>
#include <vector>

#include "audio/AudioAssistant.h"
#include "platform/tween/Tween.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/UiTweens.h"
#include "player/ScreenBack.h"
#include "ui/PanelBaseManager.h"
#include "ui/PanelManager.h"
#include "ui/UiKit.h"

namespace swish {

namespace {
// Shown panels in the order they were shown; the last is on top.
std::vector<ScreenPanel*>& Shown() {
    static std::vector<ScreenPanel*> shown;
    return shown;
}
}  // namespace

void ScreenPanel::AddPageAnimator(GameObject* root) {
    Animator* anim = root->GetComponent<Animator>();
    if (!anim) anim = root->AddComponent<Animator>();
    // An animator or controller already on the root is kept, so this can run twice, as it does in
    // Build and again in BuildFrame.
    if (!anim->controller) anim->controller = AnimatorController::PageOpenClose();
}

void ScreenPanel::BuildFrame(const std::string& titleText) {
    AddPageAnimator(gameObject());
    EnsureRect(gameObject())->Stretch();
    UiImage* bg = UiKit::Fill(transform(), "Background")->AddComponent<UiImage>();
    bg->color = UiColor::Background;
    GameObject* content = UiKit::Fill(transform(), "Content");
    content->AddComponent<CanvasGroup>();
    _content = content->transform();
    GameObject* head = UiKit::Rect(_content, "Header", {0.5f, 1.0f}, {UiDesign::width, k_HeaderHeight});
    header = head->transform();
    backButton = UiKit::MakeButton(header, "Back", UiIcon::Back, ButtonKind::Icon, {0.0f, 0.5f}, {88, 88}, {20, 0});
    // The click handler holds a weak reference, so a click after the panel is gone does nothing.
    Weak<ScreenPanel> self(this);
    backButton->onClick.Add([self] {
        if (self) self->Back();
    });
    title = UiKit::Label(header, "Title", titleText, UiType::Title, {0.0f, 0.5f}, {300, 70}, {120, 0},
                         TextAnchor::MiddleLeft, UiColor::Text, true);
    title->bestFit = true;
    title->wrap = false;
    GameObject* b = GameObject::Create("Body", _content);
    RectTransform* rt = EnsureRect(b);
    rt->SetAnchors({0, 0}, {1, 1}, {0.5f, 0.5f});
    // The body stretches with its parent, less the header's 120, and moves down by half of that,
    // so its top edge meets the header's lower edge.
    rt->sizeDelta = {0.0f, -k_HeaderHeight};
    rt->SetAnchoredPosition({0.0f, -k_HeaderHeight / 2.0f});
    body = b->transform();
}

void ScreenPanel::Back() {
    AudioAssistant::PlayClose();
    if (onBack) {
        onBack();
        return;
    }
    // Only the nearest manager above counts. If this panel is not its current page, closing
    // through it would close another page, so the panel just hides itself.
    for (Transform* t = transform()->parent(); t; t = t->parent())
        if (auto* m = t->gameObject()->GetComponent<PanelBaseManager>()) {
            if (m->current() == this) {
                m->CloseCurrent();
                return;
            }
            break;
        }
    gameObject()->SetActive(false);
}

ScreenPanel* ScreenPanel::TopMost() {
    for (auto it = Shown().rbegin(); it != Shown().rend(); ++it)
        if ((*it)->isActiveAndEnabled()) return *it;
    return nullptr;
}

// Removing the panel before adding it keeps one entry per panel and moves a panel shown again to
// the top. An override must call this version, or the panel never gets the back key.
void ScreenPanel::OnEnable() {
    auto& shown = Shown();
    shown.erase(std::remove(shown.begin(), shown.end(), this), shown.end());
    shown.push_back(this);
    // Shown straight away rather than through the panel manager, it still opens the game's way.
    if (Animator* anim = animator(); anim && anim->controller) anim->SetBool(PanelManager::k_OpenTransitionName, true);
}

void ScreenPanel::OnDisable() {
    auto& shown = Shown();
    shown.erase(std::remove(shown.begin(), shown.end(), this), shown.end());
}

// A panel destroyed with its engine may never be disabled first.
void ScreenPanel::OnDestroy() { ScreenPanel::OnDisable(); }

void ScreenPanel::Update() {
    // TakeBack comes last because it uses up the press for this frame; asked earlier, a panel that
    // is not on top could swallow it.
    if (handleBackKey && ScreenBack::overlays == 0 && TopMost() == this && ScreenBack::TakeBack()) Back();
}

void ScreenPanel::LateUpdate() { ScreenBack::Record(); }

}  // namespace swish
