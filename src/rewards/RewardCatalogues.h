// The reward features' configuration, read once at start from assets/config/ after the item
// registry and the ball catalogue (reward items name their items). A broken file stops start-up
// with a ConfigError naming the file, the field and what was expected.
#pragma once

#include <map>
#include <string>

#include "rewards/AchievementAssistant.h"
#include "rewards/DailyRewardAssistant.h"
#include "rewards/RewardCore.h"
#include "rewards/SpinAssistant.h"
#include "rewards/TreasureBoxAssistant.h"
#include "rewards/WeeklyTaskAssistant.h"

namespace swish {

class RewardCatalogues {
public:
    static constexpr const char* k_dailyFile = "config/daily_rewards.json";
    static constexpr const char* k_spinFile = "config/spin.json";
    static constexpr const char* k_boxesFile = "config/treasure_boxes.json";
    static constexpr const char* k_weeklyFile = "config/weekly_tasks.json";
    static constexpr const char* k_achievementsFile = "config/achievements.json";
    static constexpr const char* k_missionsFile = "config/missions.json";
    static constexpr const char* k_rewardCentreFile = "config/reward_centre.json";

    // Reads every reward file (missions into the mission list). Throws ConfigError.
    static void Load();
    static bool loaded();
    // Forgets what Load read, so the next use reads the files again: the rewards point into the
    // item catalogue, so they go whenever it is read anew.
    static void Clear();

    // Each reads the files first when Load has not run yet.
    static const DailyRewardConfig& Daily();
    static const SpinConfig& Spin();
    static const TreasureBoxConfig& Boxes();
    static const WeeklyTaskConfig& Weekly();
    static const AchievementConfig& Achievements();
    static const RewardCenterConfig& RewardCenter();

    // Entry counts by catalogue name, for the configuration checker.
    static std::map<std::string, int> Counts();
};

// Adds the reward services to the long-lived global object, so they live for the whole run, and
// a "rewards" section to the run's state report.
class GameObject;
void AddRewardServices(GameObject& global);

// Adds the "rewards" section to the run's state report, once (AddRewardServices does it too):
// what can be claimed, the shown weekly tasks and boxes, the achievements ready to collect and
// the missions on the list.
void AddRewardReportSection();

}  // namespace swish
