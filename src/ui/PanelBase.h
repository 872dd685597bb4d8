// Base of the menu screens: a panel with an animator that remembers the panel it was opened from,
// so that "back" returns there. Its screen name (the object's name unless set) is what the run
// report calls the page on top.
#pragma once

#include "platform/runtime/Behaviour.h"
#include "platform/runtime/GameObject.h"
#include "platform/ui/Animator.h"
#include "platform/ui/UiScreen.h"

namespace swish {

class PanelBase : public UiScreen {
public:
    Weak<PanelBase> prePanel;

    Animator* animator() const { return GetComponent<Animator>(); }
    // Called by the menu manager when the panel becomes the current one.
    virtual void OnPanelOpened() {}
};

}  // namespace swish
