// A dialog that shows one text with a close control.
#pragma once

#include <string>

#include "platform/ui/Text.h"
#include "ui/DialogBase.h"

namespace swish {

class TextDialogPanel : public DialogBase {
public:
    Text* tipsText = nullptr;
    void SetText(const std::string& text);
};

}  // namespace swish
