// The menu screens' switcher, above PanelManager: knows the current PanelBase, lets each panel
// remember where it was opened from so that CloseCurrent goes back there, and can be locked
// (while locked nothing opens through it).
#pragma once

#include "platform/runtime/Behaviour.h"
#include "platform/runtime/GameObject.h"
#include "ui/PanelBase.h"
#include "ui/PanelManager.h"

namespace swish {

class PanelBaseManager : public Behaviour {
public:
    PanelManager* manager = nullptr;  // the PanelManager on the same object, taken on the first frame

    PanelBase* current() const { return _current.get(); }
    bool PanelLocked() const { return _locked; }
    void SetPanelLocked(bool locked) { _locked = locked; }

    // isMenu: a top-level page, opened with no way back.
    virtual void OpenPanel(PanelBase* panel, bool isMenu);
    virtual void CloseCurrent();

    void Start() override;

protected:
    PanelManager* Manager();
    Weak<PanelBase> _current;
    bool _locked = false;
};

}  // namespace swish
