// Progress reports from services that sit below the task and achievement keepers (the bridge, the
// player record). They raise these events; the weekly-task and achievement services listen and
// apply them exactly as a direct UpdateTask / UpdateAchievement call. Game modes, which sit
// above those services, call them directly.
#pragma once

#include "core/Event.h"

namespace swish {

// The weekly tasks by the ids assets/config/weekly_tasks.json gives them (7, 17 and 18 are unused).
enum class WeeklyTaskId : int {
    ArcadeMatches = 1,
    VersusGoals = 2,
    JourneyGoals = 3,
    VersusMatches = 4,
    VersusWins = 5,
    VersusWinStreak = 6,
    VersusCleanGoals = 8,
    JourneyCleanGoals = 9,
    VersusPoints = 10,
    JourneyPoints = 11,
    VersusBankShots = 12,
    JourneyBankShots = 13,
    VersusCombos = 14,
    JourneyCombos = 15,
    RewardedVideos = 16,
    JourneyNetsBurnt = 19,
    JourneyLevelsWithoutAMiss = 20,
    StorePurchases = 21,
    BankedBonus2Points = 22,
    BankedBonus4Points = 23,
    BankedBonus6Points = 24,
    BankedBonusBall = 25,
    BankedBonusTime = 26,
    BallUpgrades = 27,
};

struct ProgressEvents {
    static inline Event<int, int> EventTaskProgress;         // weekly task id, amount
    static inline Event<int, int> EventAchievementProgress;  // achievement type, amount

    static void RaiseTask(WeeklyTaskId id, int amount) { EventTaskProgress.Raise(static_cast<int>(id), amount); }
};

}  // namespace swish
