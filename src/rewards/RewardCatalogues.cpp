#include "rewards/RewardCatalogues.h"

#include <optional>

#include "platform/assets/Config.h"
#include "platform/runtime/GameObject.h"
#include "rewards/Task.h"

namespace swish {

namespace {

struct Loaded {
    DailyRewardConfig daily;
    SpinConfig spin;
    TreasureBoxConfig boxes;
    WeeklyTaskConfig weekly;
    ArchievementConfig achievements;
    RewardCenterConfig rewardCenter;
};

std::optional<Loaded>& Store() {
    static std::optional<Loaded> store;
    return store;
}

const Loaded& Get() {
    if (!Store()) RewardCatalogues::Load();
    return *Store();
}

}  // namespace

void RewardCatalogues::Load() {
    Loaded l;
    l.daily = DailyRewardConfig::Load(ConfigFile(k_dailyFile).root());
    l.spin = SpinConfig::Load(ConfigFile(k_spinFile).root());
    l.boxes = TreasureBoxConfig::Load(ConfigFile(k_boxesFile).root());
    l.weekly = WeeklyTaskConfig::Load(ConfigFile(k_weeklyFile).root(), l.boxes);
    l.achievements = ArchievementConfig::Load(ConfigFile(k_achievementsFile).root());
    l.rewardCenter = RewardCenterConfig::Load(ConfigFile(k_rewardCentreFile).root());
    Task::all().Clear();
    Task::LoadConfig(ConfigFile(k_missionsFile).root());
    Store() = std::move(l);
}

bool RewardCatalogues::loaded() { return Store().has_value(); }

const DailyRewardConfig& RewardCatalogues::Daily() { return Get().daily; }
const SpinConfig& RewardCatalogues::Spin() { return Get().spin; }
const TreasureBoxConfig& RewardCatalogues::Boxes() { return Get().boxes; }
const WeeklyTaskConfig& RewardCatalogues::Weekly() { return Get().weekly; }
const ArchievementConfig& RewardCatalogues::Achievements() { return Get().achievements; }
const RewardCenterConfig& RewardCatalogues::RewardCenter() { return Get().rewardCenter; }

RewardCatalogues::Counts RewardCatalogues::Summary() {
    const Loaded& l = Get();
    return Counts{static_cast<int>(l.daily.rewards.size()),   static_cast<int>(l.spin.rewards.size()),
                  static_cast<int>(l.boxes.profiles.size()),  static_cast<int>(l.boxes.rewardsPool.size()),
                  static_cast<int>(l.weekly.profiles.size()), static_cast<int>(l.weekly.treasureBoxs.size()),
                  static_cast<int>(l.achievements.profiles.size()), static_cast<int>(Task::all().Count())};
}

void AddRewardServices(GameObject& global) {
    global.AddComponent<DailyRewardAssistant>();
    global.AddComponent<SpinAssistant>();
    global.AddComponent<TreasureBoxAssistant>();
    global.AddComponent<WeeklyTaskAssistant>();
    global.AddComponent<ArchievementAssistant>();
    global.AddComponent<RewardCore>();
    global.AddComponent<TaskManager>();
}

}  // namespace swish
