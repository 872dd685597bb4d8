// The moment a way to play reaches its end: raised with the mode's name ("level", "versus",
// "championship", "single", "tutorial", "arcade", ...) when its result screen shows. A headless
// bot run without --frames ends a little after it, so outside checks read the result's report.
#pragma once

#include <string>

#include "core/Event.h"

namespace swish {

struct PlayOutcome {
    static inline Event<const std::string&> resultShown;
};

}  // namespace swish
