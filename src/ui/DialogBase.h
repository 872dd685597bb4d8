// Base of most pop-up dialogs: fills the dialog container on its first frame, comes to the top
// whenever it is enabled, and is destroyed when closed.
#pragma once

#include "platform/runtime/Behaviour.h"

namespace swish {

class DialogBase : public Behaviour {
public:
    void Start() override;
    void OnEnable() override;
    virtual void CloseDialog();
    // The close control: the close sound, then CloseDialog.
    void CloseBtnCallback();
};

}  // namespace swish
