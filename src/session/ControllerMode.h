// The way to play chosen for the next court scene; the creator in the court scene reads it to
// build the matching mode controller.
#pragma once

namespace swish {

enum class ControllerMode {
    None = -1,
    NewGuide = 0,
    Classic = 1,
    Tournament = 2,
    Single = 3,
    Level = 4,
};

}  // namespace swish
