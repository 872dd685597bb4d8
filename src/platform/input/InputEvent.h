// One event of the primary pointer or the back key, as a script, a recording or a device feeds it.
#pragma once

#include <glm/glm.hpp>

namespace swish {

struct InputEvent {
    enum class Kind { Down, Move, Up, Back };
    double time = 0.0;  // when a script delivers it; a recording counts frames instead
    Kind kind = Kind::Down;
    glm::vec2 position{0.0f};
};

}  // namespace swish
