// The way to play chosen for the next court scene; a versus court "S1" … "S5" builds the
// controller its mode registered for it (shooting/CourtScene).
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
