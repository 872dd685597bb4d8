/*
 * Keeps one shared copy of the reward settings, read from the configuration files, and builds the
 * reward services and their report section on top of it. The accessors go through one getter that
 * loads the files when the store is empty, so callers need not call Load first. The missions are
 * the exception: they go into Task's own list, not into the store. The references handed out point
 * into the store, so they must not be kept across Clear. The report reads the running services
 * through their share pointers, at the moment it is asked for.
 */
#include "rewards/RewardCatalogues.h"

#include <optional>

#include "platform/assets/Config.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/StateReport.h"
#include "rewards/LevelUpAssistant.h"
#include "rewards/Task.h"
#include "rewards/TreasureBoxPanel.h"

namespace swish {

namespace {

struct Loaded {
    DailyRewardConfig daily;
    SpinConfig spin;
    TreasureBoxConfig boxes;
    WeeklyTaskConfig weekly;
    AchievementConfig achievements;
    RewardCenterConfig rewardCenter;
};

// An empty optional means "not read yet". Being a function's static, it is built on the first
// call, so it does not depend on the order in which other globals are set up.
std::optional<Loaded>& Store() {
    static std::optional<Loaded> store;
    return store;
}

const Loaded& Get() {
    // Load either fills the store or throws, so the dereference below never meets an empty
    // optional.
    if (!Store()) RewardCatalogues::Load();
    return *Store();
}

}  // namespace

void RewardCatalogues::Load() {
    // The files are read into a local first: when one of them throws, the store keeps what it had
    // before.
    Loaded l;
    l.daily = DailyRewardConfig::Load(ConfigFile(k_dailyFile).root());
    l.spin = SpinConfig::Load(ConfigFile(k_spinFile).root());
    l.boxes = TreasureBoxConfig::Load(ConfigFile(k_boxesFile).root());
    // The weekly tasks are read against the box catalogue, so the boxes must be loaded before this
    // step.
    l.weekly = WeeklyTaskConfig::Load(ConfigFile(k_weeklyFile).root(), l.boxes);
    l.achievements = AchievementConfig::Load(ConfigFile(k_achievementsFile).root());
    l.rewardCenter = RewardCenterConfig::Load(ConfigFile(k_rewardCentreFile).root());
    // Clear leaves the mission list alone, so old missions are dropped here before the file is
    // read again.
    Task::all().Clear();
    Task::LoadConfig(ConfigFile(k_missionsFile).root());
    // Filling the store is the last step, so loaded() turns true only after every file, missions
    // included, was read.
    Store() = std::move(l);
}

bool RewardCatalogues::loaded() { return Store().has_value(); }

// Ends the life of every reference the accessors returned. The next accessor call loads the files
// again.
void RewardCatalogues::Clear() { Store().reset(); }

const DailyRewardConfig& RewardCatalogues::Daily() { return Get().daily; }
const SpinConfig& RewardCatalogues::Spin() { return Get().spin; }
const TreasureBoxConfig& RewardCatalogues::Boxes() { return Get().boxes; }
const WeeklyTaskConfig& RewardCatalogues::Weekly() { return Get().weekly; }
const AchievementConfig& RewardCatalogues::Achievements() { return Get().achievements; }
const RewardCenterConfig& RewardCatalogues::RewardCenter() { return Get().rewardCenter; }

std::map<std::string, int> RewardCatalogues::Counts() {
    // Must come before the counting: it also makes sure the missions are loaded, which the last
    // entry takes from Task's list.
    const Loaded& l = Get();
    return {
        {"dailyRewards", static_cast<int>(l.daily.rewards.size())},
        {"spinCells", static_cast<int>(l.spin.rewards.size())},
        {"treasureBoxes", static_cast<int>(l.boxes.profiles.size())},
        {"treasurePool", static_cast<int>(l.boxes.rewardsPool.size())},
        {"weeklyTasks", static_cast<int>(l.weekly.profiles.size())},
        {"taskBoxes", static_cast<int>(l.weekly.treasureBoxs.size())},
        {"achievements", static_cast<int>(l.achievements.profiles.size())},
        {"missions", static_cast<int>(Task::all().Count())},
    };
}

namespace {

// A service that is not running leaves its key out, while "missions" is there even when its list
// is empty. The ordered JSON type keeps the keys in the order they are added.
nlohmann::ordered_json RewardStateJson() {
    nlohmann::ordered_json j = nlohmann::ordered_json::object();
    if (auto* daily = DailyRewardAssistant::share)
        j["daily"] = {{"week", daily->Week()}, {"currentDay", daily->CurrentDay()}, {"canReceive", daily->CanReceive()}};
    if (auto* spin = SpinAssistant::share) j["spin"] = {{"freeSpinTimes", spin->FreeSpinTimes()}, {"canFreeSpin", spin->CanFreeSpin()}};
    if (auto* weekly = WeeklyTaskAssistant::share) {
        nlohmann::ordered_json tasks = nlohmann::ordered_json::array();
        for (const auto* t : weekly->currentTasks)
            tasks.push_back({{"id", t->id}, {"progress", t->Progress()}, {"target", t->target}});
        nlohmann::ordered_json boxes = nlohmann::ordered_json::array();
        for (const auto& b : weekly->treasureBoxs)
            boxes.push_back({{"id", b.id}, {"progress", b.Progress()}, {"target", b.target}, {"waitLeft", b.LeftSeconds()},
                             {"opened", b.Opened()}});
        j["weeklyTasks"] = {{"finished", weekly->FinishedCount()}, {"leftSeconds", weekly->GetLeftTime()},
                            {"tasks", tasks}, {"boxes", boxes}};
    }
    if (auto* arch = AchievementAssistant::share) {
        nlohmann::ordered_json ready = nlohmann::ordered_json::array();
        // Only profiles with a bonus to collect are named, so with the service running and nothing
        // ready the report holds an empty array.
        for (const auto& p : arch->profiles)
            if (p.HasBonus()) ready.push_back(AchievementTypeName(p.type));
        j["achievementsReady"] = ready;
    }
    nlohmann::ordered_json missions = nlohmann::ordered_json::array();
    for (const TaskProfile* m : Task::VisibleMissions()) missions.push_back({{"id", m->id}, {"finished", m->Finished()}});
    j["missions"] = missions;
    // Asking for these states can bring a stored wait nearer (RewardCore::CoinEnd and CashEnd), so
    // making the report may write stored moments.
    if (auto* core = RewardCore::share)
        j["rewardCentre"] = {{"coinLeft", core->CoinState().left}, {"cashLeft", core->CashState().left}};
    return j;
}

}  // namespace

void AddRewardReportSection() {
    // -1 stands for "not added yet". The callback captures nothing and looks the services up when
    // it runs, so the section may be added before they exist.
    static int section = -1;
    if (section < 0) section = StateReport::AddSection("rewards", [] { return RewardStateJson(); });
}

// SpinAssistant and RewardCore copy their settings from the catalogues when constructed, so adding
// them reads the files if that has not happened, and a ConfigError can leave from here. A later
// Clear and Load does not change the copies they hold.
void AddRewardServices(GameObject& global) {
    AddRewardReportSection();
    global.AddComponent<DailyRewardAssistant>();
    global.AddComponent<SpinAssistant>();
    global.AddComponent<TreasureBoxAssistant>();
    global.AddComponent<WeeklyTaskAssistant>();
    global.AddComponent<AchievementAssistant>();
    global.AddComponent<RewardCore>();
    global.AddComponent<TaskManager>();
    global.AddComponent<LevelUpAssistant>();
    TreasureBoxPanel::Register();
}

}  // namespace swish
