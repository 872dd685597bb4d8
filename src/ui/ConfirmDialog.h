// A question with confirm and cancel controls. Confirm hands the dialog to its callback, which
// decides what happens to it; cancel hides the dialog and then calls its callback. A hidden
// confirm dialog destroys itself.
#pragma once

#include <functional>
#include <string>

#include "platform/runtime/Behaviour.h"
#include "platform/ui/Text.h"

namespace swish {

class GameObject;

class ConfirmDialog : public Behaviour {
public:
    using Listener = std::function<void(GameObject*)>;

    Text* _content = nullptr;

    void SetContent(const std::string& desc);
    void AddConfirmListener(Listener l) { _confirmListener = std::move(l); }
    void AddCancelListener(Listener l) { _cancelListener = std::move(l); }
    void ConfirmBtnCallback();
    void CancelBtnCallback();

    void Start() override;
    void OnDisable() override;

private:
    Listener _confirmListener;
    Listener _cancelListener;
};

}  // namespace swish
