// A series of the championship on the court: rounds of the versus match against the human's
// pairing partner, first to two round wins, each round's winner given a cup; then the series
// result and back to the bracket.
#pragma once

#include <array>

#include "shooting/ScoreSet.h"
#include "versus/MultiModeController.h"

namespace swish {

class ChampionshipsController : public MultiModeController {
public:
    int playerWinTimes = 0;
    int rivalWinTimes = 0;
    std::array<ScoreSet, 3> _scoreSets{};

    void Start() override;

    void TimeOut() override;
    void OnGameOver() override;
    void PlayerGoal(GoalType type, GamePlayer& who) override;

    int Round() const { return _round; }
    void SetRound(int round);
    bool seriesOver() const { return _seriesOver; }
    const PlayerProfile& rivalProfile() const { return _rivalPf; }

private:
    Routine AfterCup();
    void StartRound();
    int _round = 0;
    bool _seriesOver = false;
    bool _roundOver = false;
    PlayerProfile _rivalPf;
};

}  // namespace swish
