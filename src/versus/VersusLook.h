// Colours the versus screens add to the game's palette.
#pragma once

#include "ui/UiKit.h"

namespace swish {

struct VersusLook {
    static inline const glm::vec4 Fire = HexColor(0xFF5A1F);
    static inline const glm::vec4 FireGlow = HexColor(0xFFD23F);
    static inline const glm::vec4 Gold = HexColor(0xFFC93C);
    static inline const glm::vec4 Silver = HexColor(0xC9D3E0);
    static inline const glm::vec4 Grey = HexColor(0x6B7890);
};

}  // namespace swish
