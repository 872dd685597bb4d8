// What the preference store costs a frame: the end-of-frame flush with 3 changed keys (one
// transaction on a real file, WAL, synchronous=NORMAL), and the cache's cost when nothing changed.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>
#include <vector>

#include "platform/prefs/PlayerPrefs.h"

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

}  // namespace
}  // namespace swish

BENCHMARK_MAIN();
