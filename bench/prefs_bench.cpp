// What the preference store costs a frame: the end-of-frame flush with 3 changed keys (handed to the
// store's thread, which commits them on a real file, WAL, synchronous=NORMAL), the cache's cost when
// nothing changed, and every flush of a real versus match played by the bot, through its result
// screen. The times are the game thread's; `commits` counts the thread's transactions and
// `drain_us` how long the thread took to catch up after the last frame.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>
#include <vector>

#include "core/Random.h"
#include "flow/PlayerServices.h"
#include "platform/input/Input.h"
#include "platform/l10n/Localization.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/runtime/Engine.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Time.h"
#include "session/GameGlobal.h"
#include "session/PlayOutcome.h"
#include "shooting/SwipeBot.h"
#include "versus/ClassicModeController.h"
#include "versus/VersusScenes.h"

namespace swish {
namespace {

// A scratch folder beside the other temporary files, gone when the benchmark ends.
class ScratchDir {
public:
    ScratchDir() {
        std::string templ = (std::filesystem::temp_directory_path() / "swish-bench-XXXXXX").string();
        if (mkdtemp(templ.data())) _path = templ;
    }
    ~ScratchDir() {
        std::error_code ec;
        std::filesystem::remove_all(_path, ec);
    }
    const std::filesystem::path& path() const { return _path; }

private:
    std::filesystem::path _path;
};

void Fill(PrefStore& store) {
    // A store the size of a well-played game's.
    for (int i = 0; i < 600; ++i) store.SetInt("Level_Star_" + std::to_string(i), i % 4);
    for (int i = 0; i < 50; ++i) store.SetString("Ball_" + std::to_string(i), "2026-12-22 21:00:00");
    store.Checkpoint();
}

// One frame's three changes and the flush; `pause` is the rest of the frame, spent elsewhere.
void RunFrames(benchmark::State& state, std::chrono::microseconds pause) {
    ScratchDir dir;
    PrefStore store(dir.path() / "prefs.db");
    Fill(store);
    int frame = 0;
    std::vector<double> micros;
    micros.reserve(1 << 16);
    for (auto _ : state) {
        state.PauseTiming();
        if (pause.count() > 0) std::this_thread::sleep_for(pause);
        ++frame;
        store.SetInt("Coin_Count", frame);
        store.SetFloat("Fire_MP", static_cast<float>(frame % 100));
        store.SetString("LastPlayTime", "2026-12-22 21:00:" + std::to_string(frame % 60));
        state.ResumeTiming();
        const auto start = std::chrono::steady_clock::now();
        store.Flush();
        micros.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
    }
    const auto drainStart = std::chrono::steady_clock::now();
    store.WaitIdle();
    state.counters["drain_us"] =
        std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - drainStart).count();
    state.counters["commits"] = store.backgroundCommits();
    state.counters["unwritten"] = static_cast<double>(store.pendingChanges());
    std::sort(micros.begin(), micros.end());
    if (!micros.empty()) {
        state.counters["p50_us"] = micros[micros.size() / 2];
        state.counters["p99_us"] = micros[micros.size() * 99 / 100];
        state.counters["max_us"] = micros.back();
        state.counters["over_1ms"] = static_cast<double>(
            micros.end() - std::upper_bound(micros.begin(), micros.end(), 1000.0));
    }
    state.counters["checkpoints"] = store.backgroundCheckpoints();
}

// Back to back: the worst case, commits with no gap for the log's thread to catch up in.
void BM_FlushThreeChangedKeys(benchmark::State& state) { RunFrames(state, std::chrono::microseconds(0)); }
BENCHMARK(BM_FlushThreeChangedKeys)->Unit(benchmark::kMicrosecond)->Iterations(6000);

// With 2 ms of other work between frames: closer to play, where frames are 16 ms apart.
void BM_FlushThreeChangedKeysPaced(benchmark::State& state) { RunFrames(state, std::chrono::microseconds(2000)); }
BENCHMARK(BM_FlushThreeChangedKeysPaced)->Unit(benchmark::kMicrosecond)->Iterations(3000);

void BM_FlushNothingChanged(benchmark::State& state) {
    ScratchDir dir;
    PrefStore store(dir.path() / "prefs.db");
    Fill(store);
    for (auto _ : state) {
        // Game code writing back values it already holds, as it does every frame.
        store.SetInt("Level_Star_1", 1);
        store.SetInt("Level_Star_2", 2);
        store.SetInt("Level_Star_3", 3);
        store.Flush();
    }
}
BENCHMARK(BM_FlushNothingChanged)->Unit(benchmark::kMicrosecond);

// Every end-of-frame flush of a versus match the bot plays on a real store file, as the game's
// binding does it: `state.range(0)` seconds of play (the clock is held up until then), the match's
// end and its result screen. The checkpoints taken at scene changes are timed apart: a stall there
// cannot be seen.
void BM_FlushDuringBotMatch(benchmark::State& state) {
    constexpr float k_Frame = 1.0f / 60.0f;
    const int playFrames = static_cast<int>(state.range(0)) * 60;
    std::vector<double> flushes, checkpoints;
    int commits = 0;
    double commitMax = 0.0;  // the slowest flush that had something to write
    for (auto _ : state) {
        ScratchDir dir;
        PrefStore store(dir.path() / "prefs.db");
        PlayerPrefs::Use(&store);
        Time::Reset();
        Input::Reset();
        Random::Seed(1);
        Localization::Load("en");
        Engine engine;
        engine.AddHook(EnginePhase::Input, [] { Input::BeginFrame(); }, -100);
        const auto timed = [](std::vector<double>& into, auto&& work) {
            const auto start = std::chrono::steady_clock::now();
            work();
            into.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
        };
        engine.AddHook(
            EnginePhase::Flush,
            [&] {
                const bool writes = store.unflushedChanges() > 0;
                timed(flushes, [&] { store.Flush(); });
                if (writes) {
                    ++commits;
                    commitMax = std::max(commitMax, flushes.back());
                }
            },
            1000);
        const EventHandle scene =
            engine.EventSceneLoaded.Add([&](const std::string&) { timed(checkpoints, [&] { store.Checkpoint(); }); });
        bool over = false;
        const EventHandle result = PlayOutcome::resultShown.Add([&](const std::string&) { over = true; });
        PlayerServices::Create(true);
        VersusScenes::Register();
        GameGlobal::playMode = ControllerMode::Classic;
        GameGlobal::sceneData = VersusScenes::Court("S1");
        engine.LoadScene("S1");
        GameObject* bot = GameObject::Create("Bot");
        GameObject::DontDestroyOnLoad(bot);
        bot->AddComponent<SwipeBot>()->skill = 0.9f;
        for (int frame = 0; frame < playFrames; ++frame) {
            if (auto* match = dynamic_cast<ClassicModeController*>(GameController::share); match && match->LeftTime() < 10)
                match->SetLeftTime(40);
            engine.Frame(k_Frame);
        }
        // The clock runs out, and the result screen stays up for a few seconds.
        for (int frame = 0; frame < 120 * 60 && !over; ++frame) engine.Frame(k_Frame);
        for (int frame = 0; frame < 5 * 60; ++frame) engine.Frame(k_Frame);
        if (!over) state.SkipWithError("the match did not reach its result");
        state.counters["background_checkpoints"] = store.backgroundCheckpoints();
        state.counters["thread_commits"] = store.backgroundCommits();
        engine.EventSceneLoaded.Remove(scene);
        PlayOutcome::resultShown.Remove(result);
        PlayerPrefs::Use(nullptr);
    }
    std::sort(flushes.begin(), flushes.end());
    if (!flushes.empty()) {
        state.counters["flushes"] = static_cast<double>(flushes.size());
        state.counters["commits"] = commits;
        state.counters["commit_max_us"] = commitMax;
        state.counters["p50_us"] = flushes[flushes.size() / 2];
        state.counters["p99_us"] = flushes[flushes.size() * 99 / 100];
        state.counters["p999_us"] = flushes[flushes.size() * 999 / 1000];
        state.counters["max_us"] = flushes.back();
        state.counters["over_2ms"] =
            static_cast<double>(flushes.end() - std::upper_bound(flushes.begin(), flushes.end(), 2000.0));
    }
    if (!checkpoints.empty()) state.counters["scene_checkpoint_max_us"] = *std::max_element(checkpoints.begin(), checkpoints.end());
}
BENCHMARK(BM_FlushDuringBotMatch)->Arg(600)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace swish

BENCHMARK_MAIN();
