// The configured board-bonus kinds (each kind's icon and value), read by every mode that draws
// board bonuses: the journey's levels, training, versus. Filled once at start-up with the level
// lists; a mode builds its own weighted draw list from these kinds.
#pragma once

#include <vector>

#include "shooting/BoardBonus.h"

namespace swish {

class BoardBonusSettings {
public:
    // Replaces the configured kinds (a new start-up, or a test loading another set).
    static void Configure(std::vector<BoardBonusConfiguration> configs);
    static const std::vector<BoardBonusConfiguration>& All();
    // The first configuration of `type`; none when the kind is not configured.
    static const BoardBonusConfiguration* ByType(BoardBonusType type);
};

}  // namespace swish
