/*
 * Gives the generic dialogs their behaviour, runs the container they are shown in, and builds
 * their object trees. When the manager wakes it registers the builders at the end of the code
 * under their paths. A pop call then instantiates one by path beneath the manager, finds the
 * dialog component inside it and hands it the text. Button handlers lead back to that component
 * through weak references, and most ways of closing end in destroying the dialog's root. The
 * container's child order is the shared state: the last visible child is the top dialog, and the
 * back key and the run report read the same list.
 */
#include "audio/AudioAssistant.h"
#include "platform/input/Input.h"
#include "platform/l10n/Localization.h"
#include "platform/runtime/Engine.h"
#include "platform/runtime/StateReport.h"
#include "platform/runtime/Time.h"
#include "platform/tween/Tween.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/UiTweens.h"
#include "ui/ConfirmDialog.h"
#include "ui/DialogBase.h"
#include "ui/DisplayItemDialog.h"
#include "ui/MessageDialog.h"
#include "ui/PopDialogManager.h"
#include "ui/TextDialogPanel.h"
#include "ui/UiKit.h"

namespace swish {

namespace {

// Position and scale are reset so that nothing left from instantiation shifts or shrinks the
// dialog. An object without a RectTransform gets only that reset, and sizeDelta is ignored.
void FillParent(GameObject* go, glm::vec2 sizeDelta) {
    go->transform()->localPosition = glm::vec3(0.0f);
    go->transform()->localScale = glm::vec3(1.0f);
    if (auto* rt = go->GetComponent<RectTransform>()) rt->sizeDelta = sizeDelta;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Dialogs

void DialogBase::Start() { FillParent(gameObject(), {0.0f, 0.0f}); }
// Being last among the siblings also makes this dialog the first one the back key finds.
void DialogBase::OnEnable() { transform()->SetAsLastSibling(); }
// Virtual, so a subclass can change what closing means while CloseBtnCallback keeps playing the
// sound first.
void DialogBase::CloseDialog() { GameObject::Destroy(gameObject()); }
void DialogBase::CloseBtnCallback() {
    AudioAssistant::PlayClose();
    CloseDialog();
}

void TextDialogPanel::SetText(const std::string& text) {
    if (tipsText) tipsText->text = text;
}

void ConfirmDialog::Start() { FillParent(gameObject(), {4.0f, 4.0f}); }

void ConfirmDialog::SetContent(const std::string& desc) {
    if (_content) _content->text = desc;
}

// Does not close anything itself: without a listener the dialog stays open after the sound, and a
// listener that wants it gone has to hide or destroy the object it receives.
void ConfirmDialog::ConfirmBtnCallback() {
    AudioAssistant::PlayButton();
    if (_confirmListener) _confirmListener(gameObject());
}

void ConfirmDialog::CancelBtnCallback() {
    AudioAssistant::PlayButton();
    // Hiding comes first, so OnDisable has already requested destruction when the listener runs.
    // The listener can open another dialog without this one counting as visible, but should not
    // keep the object it is given.
    gameObject()->SetActive(false);
    if (_cancelListener) _cancelListener(gameObject());
}

void ConfirmDialog::OnDisable() {
    // Destruction can itself disable the object, so the check keeps Destroy from being requested a
    // second time.
    if (!gameObject()->destroyed()) GameObject::Destroy(gameObject());
}

void MessageDialog::SetContent(const std::string& content) {
    if (message) message->text = content;
}

void MessageDialog::Start() {
    // With no picture to slide, the closing wait starts at once.
    if (!dialog) {
        StartCoroutine(WaitAndClose());
        return;
    }
    // The message can be destroyed during the slide, for instance by the back key, so the
    // completion handler checks a weak reference before starting the coroutine.
    Weak<MessageDialog> self(this);
    DOLocalMove(dialog->transform(), glm::vec3(0.0f), 0.5f)
        ->SetEase(Ease::OutQuad)
        ->SetUpdate(true)
        ->OnComplete([self] {
            if (self) self->StartCoroutine(self->WaitAndClose());
        });
}

Routine MessageDialog::WaitAndClose() {
    // The wait is as long as the current time scale, so in scaled time it comes to about one real
    // second at any speed: at scale 0.5 it waits 0.5 scaled seconds, which take one real second.
    // At scale 0 the requested wait is zero.
    co_await WaitForSeconds(Time::timeScale);
    GameObject::Destroy(gameObject());
}

// ---------------------------------------------------------------------------------------------
// PopDialogManager

PopDialogManager* PopDialogManager::Create(Transform* canvas) {
    GameObject* go = UiKit::Fill(canvas, "Dialogs");
    return go->AddComponent<PopDialogManager>();
}

PopDialogManager* PopDialogManager::Ensure() {
    if (share) return share;
    Canvas* canvas = Canvas::Create("DialogCanvas", k_SortingOrder);
    return Create(canvas->transform());
}

void PopDialogManager::Awake() {
    RegisterShare(this);
    // Done on waking so that the generic paths are known before the first Pop on this manager.
    RegisterDialogTemplates();
    // Which dialogs are showing, top-most last, for headless runs.
    _reportSection = StateReport::AddSection("dialogs", [this] {
        nlohmann::ordered_json shown = nlohmann::ordered_json::array();
        for (Transform* c : transform()->children())
            if (c->gameObject()->activeSelf() && !c->gameObject()->destroyed()) shown.push_back(c->gameObject()->name);
        return shown;
    });
}

void PopDialogManager::OnDestroy() {
    // The report callback captures this manager, so the section has to go before the manager does.
    StateReport::RemoveSection(_reportSection);
    UnregisterShare(this);
}

GameObject* PopDialogManager::Pop(const std::string& path) {
    GameObject* d = Resources::Instantiate(path, transform());
    // Repeats what DialogBase does on enabling, because ConfirmDialog and MessageDialog do not
    // derive from it.
    if (d) d->transform()->SetAsLastSibling();
    return d;
}

// Returns null if the template could not be made. If the template holds no TextDialogPanel, the
// dialog is still returned, just without the text.
GameObject* PopDialogManager::PopTextDialog(const std::string& text) {
    GameObject* d = Pop(textDialog);
    if (d)
        if (auto* t = d->GetComponentInChildren<TextDialogPanel>(true)) t->SetText(text);
    return d;
}

GameObject* PopDialogManager::PopConfirmDialog(const std::string& text) {
    GameObject* d = Pop(confirmDialog);
    if (d)
        if (auto* c = d->GetComponentInChildren<ConfirmDialog>(true)) c->SetContent(text);
    return d;
}

GameObject* PopDialogManager::PopMessage(const std::string& text) {
    GameObject* d = Pop(messageDialog);
    if (d)
        if (auto* m = d->GetComponentInChildren<MessageDialog>(true)) m->SetContent(text);
    return d;
}

// Reuses one tip. Its button only hides it, so the next call shows it again; the back key destroys
// it, which empties the weak reference and makes the next call build a new one.
GameObject* PopDialogManager::VideoNotReadyTip() {
    GameObject* tip = _videoNotReady.get();
    if (!tip) {
        tip = Resources::Instantiate(videoNotReadyTemplate, transform());
        if (!tip) return nullptr;
        tip->transform()->localPosition = glm::vec3(0.0f);
        tip->transform()->localScale = glm::vec3(1.0f);
        _videoNotReady = Weak<GameObject>(tip);
    } else {
        tip->SetActive(true);
    }
    // First in the list means beneath every other dialog, so the back key reaches those before the
    // tip.
    tip->transform()->SetSiblingIndex(0);
    return tip;
}

// The store is kept while it exists and raised to the top on each call; its layout is set only
// when it is created.
GameObject* PopDialogManager::ShowBallStore() {
    if (GameObject* store = _ballStore.get()) {
        store->SetActive(true);
        store->transform()->SetAsLastSibling();
        return store;
    }
    GameObject* store = Resources::Instantiate(ballStore, transform());
    if (!store) return nullptr;
    FillParent(store, {0.0f, 0.0f});
    store->transform()->SetAsLastSibling();
    _ballStore = Weak<GameObject>(store);
    return store;
}

bool PopDialogManager::HasDialog() const {
    // Only what can be seen counts: the video tip stays in the container, hidden, between uses.
    for (Transform* c : transform()->children())
        if (c->gameObject()->activeSelf() && !c->gameObject()->destroyed()) return true;
    return false;
}

// One press affects at most one dialog. With a visible A, then a hidden tip, then an already
// destroyed B, the walk from the end skips B and the tip and closes A.
void PopDialogManager::Update() {
    if (!Input::backKeyDown()) return;
    const auto& kids = transform()->children();
    for (auto it = kids.rbegin(); it != kids.rend(); ++it) {
        GameObject* top = (*it)->gameObject();
        if (!top->activeSelf() || top->destroyed()) continue;
        // The treasure box must be opened or collected; the back key leaves it.
        if (top == _boxPanel.get()) {
            Input::TakeBack();
            return;
        }
        // Destroys directly, so neither CloseDialog, the close sound nor a confirm dialog's cancel
        // listener runs. The loop is left straight afterwards, so the child iterators are not used
        // once the list may have changed.
        if (Input::TakeBack()) GameObject::Destroy(top);
        return;
    }
}

// ---------------------------------------------------------------------------------------------
// The generic dialogs, built in code.

namespace {

// The lookup happens when a dialog is built; the label or button is given the resulting string.
std::string T(const std::string& key) { return Localization::Text(key); }

// Dim background, a centred 560-wide panel, and the pop-in: returns the panel.
UiImage* Frame(GameObject* root, float height) {
    UiImage* panel = UiKit::DialogPanel(root, {560.0f, height});
    return panel;
}

GameObject* DialogRoot(Transform* parent, const std::string& name) { return UiKit::Fill(parent, name); }

GameObject* BuildTextDialog(Transform* parent) {
    GameObject* root = DialogRoot(parent, "Dialog_Text");
    auto* d = root->AddComponent<TextDialogPanel>();
    UiImage* panel = Frame(root, 360.0f);
    // Starts empty and is filled by SetText after the pop. The 512 width leaves 24 on either side
    // of the 560-wide panel.
    d->tipsText = UiKit::Label(panel->transform(), "Tips", "", UiType::Body, {0.5f, 1.0f}, {512, 220}, {0, -24});
    Button* close = UiKit::MakeButton(panel->transform(), "Close", T("Text/UI/OK"), ButtonKind::Primary, {0.5f, 0.0f},
                                      {240, 88}, {0, 24});
    Weak<TextDialogPanel> w(d);
    close->onClick.Add([w] {
        if (w) w->CloseBtnCallback();
    });
    return root;
}

GameObject* BuildShowItemDialog(Transform* parent) {
    GameObject* root = DialogRoot(parent, "Dialog_ShowItem");
    auto* d = root->AddComponent<DisplayItemDialog>();
    UiImage* panel = Frame(root, 460.0f);
    d->titleLabel = UiKit::Label(panel->transform(), "Title", T("Text/UI/You Got"), UiType::Heading, {0.5f, 1.0f},
                                 {512, 60}, {0, -24}, TextAnchor::MiddleCenter, UiColor::Text, true);
    GameObject* items = UiKit::Rect(panel->transform(), "Items", {0.5f, 0.5f}, {512, 180}, {0, 10});
    d->itemsParent = items->transform();
    // Item displays line up in a centred row.
    struct RowLayout : Behaviour {
        // Runs every frame, so displays added by Init after the build, or removed later, are laid
        // out again without being told.
        void LateUpdate() override {
            const auto& kids = transform()->children();
            const float step = 128.0f;
            // Centres the row on zero: three items start at -128 and sit at -128, 0 and 128; two
            // sit at -64 and 64. The count becomes a float before the subtraction, as an unsigned
            // zero minus one would wrap. Four steps of 128 fill the 512-wide parent.
            const float start = -step * (static_cast<float>(kids.size()) - 1.0f) / 2.0f;
            for (std::size_t i = 0; i < kids.size(); ++i) {
                if (auto* rt = kids[i]->gameObject()->GetComponent<RectTransform>()) {
                    // Anchors and pivot all go to the centre so that the x offset below is
                    // measured from the middle of the row.
                    rt->anchorMin = rt->anchorMax = rt->pivot = {0.5f, 0.5f};
                    rt->SetAnchoredPosition({start + step * static_cast<float>(i), 0.0f});
                }
            }
        }
    };
    items->AddComponent<RowLayout>();
    Button* collect = UiKit::MakeButton(panel->transform(), "Collect", T("Text/UI/Collect"), ButtonKind::Primary,
                                        {0.5f, 0.0f}, {240, 88}, {0, 24});
    Weak<DisplayItemDialog> w(d);
    collect->onClick.Add([w] {
        if (w) w->CollectBtnCallback();
    });
    return root;
}

GameObject* BuildConfirmDialog(Transform* parent) {
    GameObject* root = DialogRoot(parent, "Dialog_Confirm");
    auto* d = root->AddComponent<ConfirmDialog>();
    UiImage* panel = Frame(root, 380.0f);
    d->_content = UiKit::Label(panel->transform(), "Content", "", UiType::Body, {0.5f, 1.0f}, {512, 220}, {0, -24});
    Button* cancel = UiKit::MakeButton(panel->transform(), "Cancel", T("Text/UI/Cancel"), ButtonKind::Secondary,
                                       {0.0f, 0.0f}, {232, 88}, {24, 24});
    Button* ok = UiKit::MakeButton(panel->transform(), "Confirm", T("Text/UI/Confirm"), ButtonKind::Primary,
                                   {1.0f, 0.0f}, {232, 88}, {-24, 24});
    Weak<ConfirmDialog> w(d);
    ok->onClick.Add([w] {
        if (w) w->ConfirmBtnCallback();
    });
    cancel->onClick.Add([w] {
        if (w) w->CancelBtnCallback();
    });
    return root;
}

// The root is an ordinary visible child of the container, so a message counts for HasDialog and
// the back key can remove it early.
GameObject* BuildMessageDialog(Transform* parent) {
    GameObject* root = DialogRoot(parent, "Dialog_Message");
    auto* d = root->AddComponent<MessageDialog>();
    // Slides in from below; a message does not block the screen behind it.
    UiImage* panel = UiKit::Box(root->transform(), "Dialog", {0.5f, 0.5f}, {520, 96}, {0, -200});
    panel->raycastTarget = false;
    // Start slides this picture from its offset of -200 to the centre; left null, the slide would
    // be skipped.
    d->dialog = panel;
    d->message = UiKit::FillLabel(panel->transform(), "", UiType::Body);
    return root;
}

// Has no dialog component, so the button handler plays the sound and hides the root itself.
GameObject* BuildVideoNotReady(Transform* parent) {
    GameObject* root = DialogRoot(parent, "Video Not Ready");
    UiImage* panel = Frame(root, 300.0f);
    UiKit::Icon(panel->transform(), UiIcon::Video, 48, {0.5f, 1.0f}, {0, -60}, UiColor::Primary);
    UiKit::Label(panel->transform(), "Tips", T("Text/UI/Video Not Ready"), UiType::Body, {0.5f, 0.5f}, {512, 80}, {0, 10});
    Button* ok = UiKit::MakeButton(panel->transform(), "Close", T("Text/UI/OK"), ButtonKind::Primary, {0.5f, 0.0f},
                                   {240, 88}, {0, 24});
    // The tip is kept for next time: closing hides it.
    Weak<GameObject> w(root);
    ok->onClick.Add([w] {
        AudioAssistant::PlayClose();
        if (w) w->SetActive(false);
    });
    return root;
}

}  // namespace

// These keys must match the path members of PopDialogManager character for character, spaces
// included, since Pop looks templates up by those strings.
void RegisterDialogTemplates() {
    Resources::Register("Dialog/Dialog_Text", BuildTextDialog);
    Resources::Register("Dialog/Dialog_ShowItem", BuildShowItemDialog);
    Resources::Register("Dialog/Dialog_Confirm", BuildConfirmDialog);
    Resources::Register("Dialog/Dialog_Message", BuildMessageDialog);
    Resources::Register("Dialog/Video Not Ready", BuildVideoNotReady);
}

}  // namespace swish
