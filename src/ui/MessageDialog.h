// A passing message: its picture slides into place, stays for a moment and the message goes.
#pragma once

#include <string>

#include "platform/runtime/Behaviour.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"

namespace swish {

class MessageDialog : public Behaviour {
public:
    UiImage* dialog = nullptr;
    Text* message = nullptr;

    void SetContent(const std::string& content);
    void Start() override;

private:
    Routine WaitAndClose();
};

}  // namespace swish
