// Small records of the single-player family: the counters behind a match's coin reward, the names
// of the variants as the command line and analytics write them, and a mission's judgement.
#pragma once

#include <optional>
#include <string>

#include "rewards/Task.h"
#include "session/GameManager.h"

namespace swish {

class GamePlayer;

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

}  // namespace swish
