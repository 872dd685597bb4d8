#include "audio/AudioAssistant.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Selectable.h"
#include "ui/PanelBaseManager.h"
#include "ui/PanelManager.h"

namespace swish {

// ---------------------------------------------------------------------------------------------
// PanelManager

void PanelManager::OnEnable() {
    _openParameterId = Animator::StringToHash(k_OpenTransitionName);
    if (initiallyOpen) OpenPanel(initiallyOpen);
}

GameObject* PanelManager::FindFirstEnabledSelectable(GameObject* root) {
    if (!root) return nullptr;
    // The control's own switch, not its panel's: a panel that is still opening holds its controls
    // back only until it is open, and the focus is for then.
    for (Selectable* s : root->GetComponentsInChildren<Selectable>(true))
        if (s->isActiveAndEnabled() && s->interactable) return s->gameObject();
    return nullptr;
}

void PanelManager::OpenPanel(Animator* anim) {
    if (!anim) return;
    if (anim == _open.get() && anim->gameObject()->activeSelf()) return;
    anim->gameObject()->SetActive(true);
    if (anim == _open.get()) {
        // Hidden behind the manager's back and shown again: enabling starts its animation over
        // from "Closed", so it has to be told to open again.
        if (HasController(anim)) anim->SetBool(_openParameterId, true);
        return;
    }
    GameObject* newPreviouslySelected = EventSystem::currentSelectedGameObject();
    anim->transform()->SetAsLastSibling();
    CloseCurrent();
    _previouslySelected = Weak<GameObject>(newPreviouslySelected);
    _open = Weak<Animator>(anim);
    if (HasController(anim)) anim->SetBool(_openParameterId, true);
    EventSystem::SetSelectedGameObject(FindFirstEnabledSelectable(anim->gameObject()));
}

void PanelManager::CloseCurrent() {
    Animator* open = _open.get();
    if (!open) return;
    if (HasController(open)) open->SetBool(_openParameterId, false);
    EventSystem::SetSelectedGameObject(_previouslySelected.get());
    StartCoroutine(DisablePanelDelayed(Weak<Animator>(open)));
    _open = Weak<Animator>();
}

void PanelManager::CloseCurrentImmediate() {
    Animator* open = _open.get();
    if (!open) return;
    open->gameObject()->SetActive(false);
    _open = Weak<Animator>();
}

void PanelManager::OpenSubPanel(Animator* anim) {
    if (!anim || anim->gameObject()->activeSelf()) return;
    CloseCurrentSubPanel();
    anim->gameObject()->SetActive(true);
    anim->transform()->SetAsLastSibling();
    _subOpen = Weak<Animator>(anim);
    if (HasController(anim)) anim->SetBool(_openParameterId, true);
}

void PanelManager::CloseSubPanel(Animator* anim) {
    if (!anim || !anim->gameObject()->activeSelf()) return;
    if (HasController(anim)) anim->SetBool(_openParameterId, false);
    StartCoroutine(DisablePanelDelayed(Weak<Animator>(anim)));
    _subOpen = Weak<Animator>();
}

void PanelManager::CloseCurrentSubPanel() {
    if (Animator* sub = _subOpen.get()) CloseSubPanel(sub);
}

void PanelManager::ButtonClick() { AudioAssistant::PlayButton(); }

Routine PanelManager::DisablePanelDelayed(Weak<Animator> anim) {
    if (!anim) co_return;
    if (!HasController(anim.get())) {
        co_await NextFrame();
        // Reopened in the meantime: it is the open panel again and stays.
        if (anim && anim.get() != _open.get() && anim.get() != _subOpen.get()) anim->gameObject()->SetActive(false);
        co_return;
    }
    // Looked at afresh after every wait: a panel opened again in the same frame it was closed
    // must not be hidden by what was true before the wait.
    for (;;) {
        if (!anim) co_return;
        if (anim->GetBool(_openParameterId)) co_return;  // reopened meanwhile: it stays
        if (!anim->IsInTransition(0) && anim->GetCurrentAnimatorStateInfo(0).IsName(k_ClosedStateName)) break;
        co_await WaitForEndOfFrame();
    }
    anim->gameObject()->SetActive(false);
}

// ---------------------------------------------------------------------------------------------
// PanelBaseManager

void PanelBaseManager::Start() {
    if (!manager) manager = GetComponent<PanelManager>();
}

PanelManager* PanelBaseManager::Manager() {
    if (!manager) manager = GetComponent<PanelManager>();
    return manager;
}

void PanelBaseManager::OpenPanel(PanelBase* panel, bool isMenu) {
    if (!panel || panel == _current.get() || _locked) return;
    if (!isMenu) panel->prePanel = _current;
    _current = Weak<PanelBase>(panel);
    if (PanelManager* m = Manager()) m->OpenPanel(panel->animator());
    panel->OnPanelOpened();
}

void PanelBaseManager::CloseCurrent() {
    PanelBase* cur = _current.get();
    if (!cur) return;
    if (PanelBase* back = cur->prePanel.get()) {
        if (PanelManager* m = Manager()) m->OpenPanel(back->animator());
        _current = Weak<PanelBase>(back);
        back->OnPanelOpened();
        return;
    }
    if (PanelManager* m = Manager()) m->CloseCurrentImmediate();
    _current = Weak<PanelBase>();
}

}  // namespace swish
