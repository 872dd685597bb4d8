// Names a screen (a menu page, a panel, a mode's match screen) for the report of what is showing:
// the top-most visible screen is the one whose own picture starts drawing last.
#pragma once

#include <string>

#include "platform/runtime/Behaviour.h"

namespace swish {

class UiScreen : public Behaviour {
public:
    // Empty: the object's name.
    std::string screenName;
};

}  // namespace swish
