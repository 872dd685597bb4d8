// The final score of one finished championship match.
#pragma once

namespace swish {

struct ScoreSet {
    int playerScore = 0;
    int rivalScore = 0;

    ScoreSet() = default;
    ScoreSet(int player, int rival) : playerScore(player), rivalScore(rival) {}
};

}  // namespace swish
