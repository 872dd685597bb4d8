// The in-match props whose stock the player record keeps.
#pragma once

#include <array>
#include <string>

namespace swish {

enum class PropType : int {
    ENERGY = 0,
    BALL_BURN = 1,
    POS_REFRESH = 2,
    BOARDBONUS_REFRESH = 3,
    ENLARGE_HOOP = 4,
    EXTRA_BALL = 5,
    EXTRA_TIME = 6,
};

inline constexpr std::array<const char*, 7> k_PropTypeNames = {
    "ENERGY", "BALL_BURN", "POS_REFRESH", "BOARDBONUS_REFRESH", "ENLARGE_HOOP", "EXTRA_BALL", "EXTRA_TIME"};

// The identifier of the value, which is also the stem of its stock's preference key ("Prop_ENERGY").
inline std::string PropTypeName(PropType type) {
    const int i = static_cast<int>(type);
    return (i >= 0 && i < static_cast<int>(k_PropTypeNames.size())) ? k_PropTypeNames[i] : std::to_string(i);
}

}  // namespace swish
