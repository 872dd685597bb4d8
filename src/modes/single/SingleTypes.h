// Small records of the single-player family: the counters behind a match's coin reward, the names
// of the variants as the command line and analytics write them, and a mission's judgement.
#pragma once

#include <optional>
#include <string>

#include "rewards/Task.h"
#include "session/GameManager.h"

namespace swish {

class GamePlayer;
class HoopCore;
enum class GoalType;
enum class HoopBonusType;

// What a plain single match pays in coins.
struct RewardCond {
    int score = 0;
    int clearGoals = 0;
    int hoopGoals = 0;

    void ResetCond() { score = clearGoals = hoopGoals = 0; }
    int GetReward() const { return clearGoals * 2 + score / 2 + hoopGoals * 5; }
};

// "CHALLENGE", "ARCADE", "TIME_ATTACK", "NOT_MISS", "FREE_THROW", "THREE_POINT"; "NONE" otherwise.
const char* SingleTypeName(SingleType type);
std::optional<SingleType> ParseSingleType(const std::string& name);
// The stored best score's key ("SR_Challenge" …) belongs to GameManager; this is the screen title.
std::string SingleTypeTitle(SingleType type);

enum class MissionVerdict { Open, Finished, Failed };

// A mission's state after a shot: reached, lost for good, or still open.
MissionVerdict JudgeMission(const TaskProfile& task, const GamePlayer& player);
// The verdict when the match runs out with the mission still open: an allowance of misses that
// was never exceeded is kept, every other target was missed.
MissionVerdict JudgeMissionAtEnd(const TaskProfile& task, const GamePlayer& player);
const char* TaskTargetTypeName(TaskTargetType type);

// What a goal earned in this family (and in the tutorial, which scores the same way).
struct HoopGoal {
    int points = 0;
    // The hoop's bonus a bank shot collected; the caller adds a ball or time bonus to what is left.
    std::optional<HoopBonusType> collected;
    int value = 0;
};

// The family's goal: the record's counts, combos and meter gain, a plain or clean goal's points,
// and a bank shot's collection of the hoop's bonus (points: factor × (value + 2); a ball or time
// bonus: the plain points; an empty bonus: nothing), which is then hidden.
HoopGoal ScoreHoopGoal(GamePlayer& player, GoalType type, HoopCore* hoop, int energyIncreaseAmp);

// One frame of the fire meter's drain: every tenth of a second it loses a tenth of `perSecond`.
void DrainFireStep(GamePlayer& player, float& clock, float dt, int perSecond);
// One frame of the wait for the hoop's next bonus; a due bonus waits for the ball to land.
// True when a bonus was drawn and shown.
bool HoopBonusStep(HoopCore* hoop, float& clock, bool& willShow, int wait, bool ballInFlight, float dt);

}  // namespace swish
