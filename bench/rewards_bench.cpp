// The cost of the progress reports every mode sends on every goal: a weekly-task report and an
// achievement report, on the real preference store, with the shipped configuration.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "balls/Ball.h"
#include "platform/assets/Config.h"
#include "platform/clock/Clock.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/runtime/Engine.h"
#include "platform/runtime/GameObject.h"
#include "player/PlayerConfig.h"
#include "player/UserData.h"
#include "rewards/RewardCatalogues.h"

namespace {

using namespace swish;

struct World {
    std::filesystem::path file = std::filesystem::temp_directory_path() / "swish-rewards-bench.db";
    std::unique_ptr<PrefStore> store;
    std::unique_ptr<Engine> engine;
    WeeklyTaskAssistant* tasks = nullptr;
    AchievementAssistant* achievements = nullptr;

    World() {
        std::filesystem::remove(file);
        store = std::make_unique<PrefStore>(file);
        PlayerPrefs::Use(store.get());
        Clock::Freeze(Clock::MakeLocal(2026, 12, 23, 12));
        LoadItemsConfig(ConfigFile("config/items.json").root());
        Ball::LoadConfig(ConfigFile("config/balls.json").root());
        RewardCatalogues::Load();
        engine = std::make_unique<Engine>();
        GameObject* global = GameObject::Create("Global");
        global->AddComponent<UserData>();
        tasks = global->AddComponent<WeeklyTaskAssistant>();
        achievements = global->AddComponent<AchievementAssistant>();
    }
    ~World() {
        engine.reset();
        PlayerPrefs::Use(nullptr);
        store.reset();
        std::filesystem::remove(file);
    }
};

// A report for a shown task: finds it among the four shown and stores its progress.
void BM_UpdateTaskShown(benchmark::State& state) {
    World w;
    const int id = w.tasks->currentTasks.front()->id;
    int n = 0;
    for (auto _ : state) {
        w.tasks->UpdateTask(id, (++n & 1) ? 1 : -1);  // stays below the target
    }
}
BENCHMARK(BM_UpdateTaskShown);

// A report for a task that is not shown: the common case, ignored after a look at four tasks.
void BM_UpdateTaskNotShown(benchmark::State& state) {
    World w;
    int hidden = 0;
    for (auto& p : w.tasks->profiles)
        if (!p.Showing()) hidden = p.id;
    for (auto _ : state) w.tasks->UpdateTask(hidden, 1);
}
BENCHMARK(BM_UpdateTaskNotShown);

void BM_UpdateAchievement(benchmark::State& state) {
    World w;
    for (auto _ : state) w.achievements->UpdateAchievement(AchievementType::BASKET_TIMES, 1);
}
BENCHMARK(BM_UpdateAchievement);

// One goal's worth of reports with the end-of-frame write to the database.
void BM_GoalReportsAndFlush(benchmark::State& state) {
    World w;
    const int id = w.tasks->currentTasks.front()->id;
    int n = 0;
    for (auto _ : state) {
        w.tasks->UpdateTask(id, (++n & 1) ? 1 : -1);
        w.tasks->UpdateTask(3, 1);
        w.tasks->UpdateTask(11, 2);
        w.achievements->UpdateAchievement(AchievementType::BASKET_TIMES, 1);
        w.achievements->UpdateAchievement(AchievementType::BANK_SHOT, 1);
        PlayerPrefs::Save();
    }
}
BENCHMARK(BM_GoalReportsAndFlush);

}  // namespace

BENCHMARK_MAIN();
