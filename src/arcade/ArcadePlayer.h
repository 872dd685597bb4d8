// The record of one arcade run: the stage being played and the counts that carry over from stage
// to stage, and the best score ever reached, kept in the preference store.
#pragma once

#include <cstdint>
#include <string>

namespace swish {

struct ArcadePlayer {
    static inline const std::string k_BestScore = "Arcade_BestScore";

    std::int32_t stage = 0;
    std::int32_t score = 0;
    std::int32_t totalShots = 0;
    std::int32_t fieldGoal = 0;
    std::int32_t cleanShots = 0;

    static int BestScore();
    static void SetBestScore(int score);
    // Goals per shot with two decimals and "%" ("66.67%"); a run without a shot reads "0.00%".
    std::string GoalPercent() const;
};

}  // namespace swish
