// One stage of the arcade machine: how long it lasts, the score the run must have reached by its
// end (counted from the start of the run), and the prize for a run that ends in it.
#pragma once

#include <cstdint>

namespace swish {

struct ArcadeStageData {
    std::int32_t id = 0;
    std::int32_t target = 0;
    std::int32_t time = 0;
    std::int32_t coins = 0;
    std::int32_t cashes = 0;

    // Stage s (from 1): 20, 30, 40 seconds repeating; targets 10, 20, 35, 55, 80, …; 500 coins a
    // stage; cash from stage 4 on.
    static ArcadeStageData For(std::int32_t stage);
};

}  // namespace swish
