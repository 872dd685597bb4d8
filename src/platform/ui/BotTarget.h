// Marks a control that the computer hand (`--bot`) presses, through the real pointer path, once it
// is visible, interactable and the top-most control under its centre: a start screen's play, a
// result screen's continue, the control a guide lifts. Several at once: the highest priority first.
#pragma once

#include "platform/runtime/Behaviour.h"

namespace swish {

class BotTarget : public Behaviour {
public:
    int priority = 0;
};

}  // namespace swish
