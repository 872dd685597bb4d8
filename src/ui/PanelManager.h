// The low-level screen switcher: exactly one main panel open at a time, and one sub-panel (an
// overlay) above it. Opening and closing drive each panel's animator ("Open" true or false); a
// closing panel is deactivated once its animation reaches "Closed". The control that had the
// focus before a panel opened gets it back when the panel closes.
#pragma once

#include <string>

#include "platform/runtime/Behaviour.h"
#include "platform/runtime/GameObject.h"
#include "platform/ui/Animator.h"

namespace swish {

class PanelManager : public Behaviour {
public:
    static inline const std::string k_OpenTransitionName = "Open";
    static inline const std::string k_ClosedStateName = "Closed";

    Animator* initiallyOpen = nullptr;

    void OpenPanel(Animator* anim);
    void CloseCurrent();
    void CloseCurrentImmediate();
    void OpenSubPanel(Animator* anim);
    void CloseSubPanel(Animator* anim);
    void CloseCurrentSubPanel();
    void ButtonClick();

    Animator* m_Open() const { return _open.get(); }
    Animator* m_SubOpen() const { return _subOpen.get(); }
    GameObject* m_PreviouslySelected() const { return _previouslySelected.get(); }
    int m_OpenParameterId() const { return _openParameterId; }

    void OnEnable() override;

    // The first active, interactable control inside `root`, or nullptr.
    static GameObject* FindFirstEnabledSelectable(GameObject* root);

private:
    Routine DisablePanelDelayed(Weak<Animator> anim);
    bool HasController(Animator* anim) const { return anim && anim->controller != nullptr; }

    int _openParameterId = 0;
    Weak<Animator> _open;
    Weak<Animator> _subOpen;
    Weak<GameObject> _previouslySelected;
};

}  // namespace swish
