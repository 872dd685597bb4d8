// What the player's world costs per frame and per query: the energy refresh that runs every frame
// (a stored date parsed and compared), the journey's current stage over the shipped 60 levels, and
// loading every catalogue at start.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>

#include "flow/GameCatalogues.h"
#include "journey/LevelAssistant.h"
#include "platform/clock/Clock.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/runtime/Engine.h"
#include "progression/EnergyAssistant.h"
#include "flow/PlayerServices.h"

namespace swish {
namespace {

// Points the process-wide PlayerPrefs at a throwaway store in a temporary folder while the player
// services are timed. The benchmarks that need it declare it before the Engine, so it is destroyed
// after it and the preferences stay available while the engine shuts down. They run one frame
// after creating the services and before using them.
class ScratchStore {
public:
    ScratchStore() {
        std::string templ = (std::filesystem::temp_directory_path() / "swish-bench-XXXXXX").string();
        if (mkdtemp(templ.data())) _dir = templ;
        _store = std::make_unique<PrefStore>(_dir / "prefs.db");
        PlayerPrefs::Use(_store.get());
    }
    ~ScratchStore() {
        // The global pointer is dropped before the store it points to, and the store is closed
        // before its folder is deleted.
        PlayerPrefs::Use(nullptr);
        _store.reset();
        std::error_code ec;
        std::filesystem::remove_all(_dir, ec);
    }

private:
    std::filesystem::path _dir;
    std::unique_ptr<PrefStore> _store;
};

void BM_EnergyRefreshWhileRefilling(benchmark::State& state) {
    ScratchStore store;
    // Time stands still, so no energy comes back however long the loop runs and each pass does the
    // same work.
    Clock::Freeze(Clock::MakeLocal(2026, 12, 20, 10));
    Engine engine;
    PlayerServices::Create();
    engine.Frame(1.0f / 60.0f);
    EnergyAssistant& energy = *EnergyAssistant::share;
    energy.AddEnergy(-10);
    for (auto _ : state) {
        energy.Refresh();
        benchmark::DoNotOptimize(energy.EnergyCount());
    }
    // The clock is shared by the whole process, so the frozen one must not stay for the next
    // benchmark.
    Clock::Set(nullptr);
}
BENCHMARK(BM_EnergyRefreshWhileRefilling);

void BM_CurrentStageHalfwayThroughTheJourney(benchmark::State& state) {
    ScratchStore store;
    Engine engine;
    PlayerServices::Create();
    engine.Frame(1.0f / 60.0f);
    for (int id = 1; id <= 30; ++id) Level::all().Find(id)->SetFinished(true);
    for (auto _ : state) benchmark::DoNotOptimize(LevelAssistant::share->CurrentStage());
}
BENCHMARK(BM_CurrentStageHalfwayThroughTheJourney);

void BM_LoadEveryCatalogue(benchmark::State& state) {
    for (auto _ : state) {
        // Clearing is part of the timed work; it makes each pass load from empty catalogues.
        GameCatalogues::Clear();
        GameCatalogues::LoadAll();
    }
}
BENCHMARK(BM_LoadEveryCatalogue)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace swish

BENCHMARK_MAIN();
