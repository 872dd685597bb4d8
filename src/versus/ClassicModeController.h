// The classic versus match: a timed match against the computer on the chosen court, overtime on a
// tie as often as needed, the prize to the player on a win, experience when the result shows, and
// the court's opponent difficulty moved by the result.
#pragma once

#include "versus/MultiModeController.h"

namespace swish {

class ClassicModeController : public MultiModeController {
public:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void TimeOut() override;
    void OnGameOver() override;
    void PlayerGoal(GoalType type, GamePlayer& who) override;

    // The court's number from 1 (S1) to 5 (S5).
    int CourtNumber() const;
    // The experience of the result: 4 × level × court number on a win, a quarter of that on a loss.
    static int ResultExperience(bool win, int playerLevel, int courtNumber);
    // Grants the result's experience once (the result screen asks when it reveals the winner).
    int GrantExperience();

    bool isOver() const { return _isOver; }
    int prizePaid() const { return _prizePaid; }
    const PlayerProfile& rivalProfile() const { return _rivalPf; }
    int experienceGranted() const { return _expGranted < 0 ? 0 : _expGranted; }

private:
    PlayerProfile _rivalPf;
    bool _isOver = false;
    int _prizePaid = 0;
    int _expGranted = -1;
    int _reportToken = -1;
};

}  // namespace swish
