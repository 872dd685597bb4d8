// One competitor in a match: its shooter, score, counters, combos, the board bonuses it collected
// and the fire meter that doubles its points. Built by the mode controller around the shooter.
//
// This record is the one owner of a goal's bookkeeping: every mode controller hands it the
// shooter's launches, goals, misses and burned nets (RecordShot, RecordGoal, RecordMiss,
// RecordNetBurned) and reacts to what RecordGoal returns, instead of counting for itself. The
// run report shows it through AddReportSection, so every mode reports a player the same way.
#pragma once

#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <string>

#include <glm/glm.hpp>

#include "player/ShotChart.h"
#include "shooting/BoardBonus.h"
#include "shooting/ShootBase.h"

namespace swish {

// What one goal earned under the standard scoring.
struct GoalScore {
    int points = 0;
    // The board bonus a bank shot collected; the caller hides it and restarts the bonus clock, and
    // modes with limits add a time or ball bonus to what is left.
    std::optional<BoardBonusConfiguration> collected;
    // The goal came while the fire was lit (before this goal's meter gain): the modes that burn
    // the net on fire burn it now.
    bool onFire = false;
};

class GamePlayer {
public:
    explicit GamePlayer(ShootBase* shooter = nullptr) : shootor(shooter) {}

    ShootBase* shootor = nullptr;
    std::map<BoardBonusType, int> boardBonusDic;
    int score = 0;
    int scoreFactor = 1;
    int posIndex = 0;
    int shots = 0;
    int goals = 0;
    int clearGoals = 0;
    int boardGoals = 0;
    int combo = 0;
    int maxCombo = 0;
    int clearCombo = 0;
    int boardGoalCombo = 0;
    int burnNetCount = 0;
    float mpIncreaseSpeed = 50.0f;
    float mpDecreaseSpeed = 10.0f;          // per second, while not on fire
    float mpFireballDecreaseSpeed = 10.0f;  // per second, while on fire (level mode)

    // The fire meter, 0..100. Reaching exactly 100 lights the fire (double points, "BallFire"
    // plays again each time it is set to 100); reaching 0 puts it out.
    float MP() const { return _mp; }
    void SetMP(float value);
    bool IsFire() const { return _isFire; }
    void SetIsFire(bool value);
    bool IsShooting() const;

    // A new match: every counter, the score, the meter and the bonus counts start over; the spot
    // index and the meter speeds stay.
    void Reset();
    void InitBall();
    void ClearBalls();
    void ResetBallPos();
    void ResetBallPos(const ShootPoint& pos, PositionDirection dir);
    // Versus matches put both competitors at one spot, the player on the right.
    void ResetBallPos(const ShootPoint& pos);

    int GetBonusNum(BoardBonusType type);
    void AddBoardBonus(BoardBonusType type, int n);
    int BoardBonusCount() const;

    // A launch: one more shot. The human player's launches also note their spot for the shot
    // chart, which counts each one when its goal or miss comes.
    void RecordShot();
    // When a goal scored while not on fire fills the meter: after its points (the standard
    // scoring), or before them, so that the goal lighting the fire scores double (the level mode).
    enum class FireRule { MeterAfter, MeterFirst };
    // A goal: one more goal, the combo and the best combo, then the standard scoring.
    GoalScore RecordGoal(GoalType type, const BoardBonus* bonusOnShow, FireRule rule = FireRule::MeterAfter);
    // A miss breaks every combo (the best combo stays), except in the modes whose combo counts
    // goals whatever comes between them.
    enum class MissRule { BreaksCombos, KeepsCombos };
    void RecordMiss(MissRule rule = MissRule::BreaksCombos);
    // The net burned under a goal scored on fire.
    void RecordNetBurned();

    // The standard scoring alone (points by goal type and factor, a bank shot's board bonus, the
    // score and the fire meter), for modes that keep no goal or combo count of their own.
    GoalScore ScoreGoal(GoalType type, const BoardBonus* bonusOnShow, FireRule rule = FireRule::MeterAfter);

    // Shows the record of whichever player `who` names (none yet: an empty object) as the run
    // report's section `name`; returns the token StateReport::RemoveSection takes.
    static int AddReportSection(const std::string& name, std::function<const GamePlayer*()> who);

    // This match's shots by court cell (the human player's only; the computer's stay empty).
    const ShotChartData& matchChart() const { return _matchChart; }
    // Where the shooter stands, in the chart's court coordinates; none for the computer or
    // without a shooter.
    std::optional<glm::vec2> ChartSpot() const;

private:
    void ChartOutcome(bool made);

    float _mp = 0.0f;
    bool _isFire = false;
    // Spots of launches whose outcome has not come yet, oldest first.
    std::deque<glm::vec2> _pendingSpots;
    ShotChartData _matchChart;
    bool _chartSessionBegun = false;
};

}  // namespace swish
