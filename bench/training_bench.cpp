// A headless training match played by the bot through the pointer, on the real court and
// physics: how many simulated seconds run per wall-clock second, the frame time (median and 99th
// percentile) and the process's peak memory. BM_TrainingWindowFrame measures a frame of the
// training court drawn in a window, when a display is available.
#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <algorithm>
#include <memory>
#include <string>
#include <chrono>
#include <cstdlib>
#include <vector>

#include "core/Random.h"
#include "app/CourtDressing.h"
#include "modes/training/TrainingController.h"
#include "modes/training/TrainingScene.h"
#include "platform/input/Input.h"
#include "platform/render/Renderer.h"
#include "platform/render/UiDrawList.h"
#include "platform/render/Window.h"
#include "platform/runtime/Engine.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Time.h"
#include "shooting/GameController.h"
#include "shooting/SwipeBot.h"

namespace swish {
namespace {

double PeakMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;  // kilobytes on Linux
}

double Percentile(std::vector<double> v, double q) {
    if (v.empty()) return 0.0;
    std::sort(v.begin(), v.end());
    const auto i = static_cast<std::size_t>(q * static_cast<double>(v.size() - 1));
    return v[i];
}

void BM_TrainingMatchHeadless(benchmark::State& state) {
    const int frames = static_cast<int>(state.range(0));
    const float dt = 1.0f / 60.0f;
    std::vector<double> frameMicros;
    frameMicros.reserve(static_cast<std::size_t>(frames));
    double simulated = 0.0, wall = 0.0;
    int shots = 0, goals = 0;
    SetUiDrawListWanted(false);  // as the headless program runs: nothing draws the UI
    for (auto _ : state) {
        Time::Reset();
        Input::Reset();
        Random::Seed(8);
        TrainingScene::Register();
        Engine engine;
        engine.AddHook(EnginePhase::Input, [] { Input::BeginFrame(); });
        engine.LoadScene(TrainingScene::k_Scene);
        engine.Frame(dt);
        GameObject* botObject = GameObject::Create("Bot");
        GameObject::DontDestroyOnLoad(botObject);
        botObject->AddComponent<SwipeBot>()->skill = 0.8f;
        auto* controller = engine.FindObjectOfType<TrainingController>();
        if (!controller) {
            state.SkipWithError("the training court has no training controller");
            return;
        }
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < frames; ++i) {
            const auto a = std::chrono::steady_clock::now();
            engine.Frame(dt);
            const auto b = std::chrono::steady_clock::now();
            frameMicros.push_back(std::chrono::duration<double, std::micro>(b - a).count());
        }
        wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        simulated += frames * static_cast<double>(dt);
        if (const GamePlayer* p = controller->player()) {
            shots += p->shots;
            goals += p->goals;
        }
    }
    SetUiDrawListWanted(true);
    state.counters["sim_s_per_wall_s"] = wall > 0.0 ? simulated / wall : 0.0;
    state.counters["frame_median_us"] = Percentile(frameMicros, 0.5);
    state.counters["frame_p99_us"] = Percentile(frameMicros, 0.99);
    state.counters["peak_MB"] = PeakMegabytes();
    state.counters["shots"] = shots;
    state.counters["goals"] = goals;
}
BENCHMARK(BM_TrainingMatchHeadless)->Arg(3600)->Iterations(2)->Unit(benchmark::kMillisecond);

// One frame of the training court in a real window (a hidden one; under Xvfb or
// SDL_VIDEODRIVER=offscreen this is the software rasteriser), with the bot playing.
void BM_TrainingWindowFrame(benchmark::State& state) {
    Time::Reset();
    Input::Reset();
    Random::Seed(8);
    TrainingScene::Register();
    Engine engine;
    engine.AddHook(EnginePhase::Input, [] { Input::BeginFrame(); });
    WindowOptions options;
    options.hidden = true;
    options.vsync = false;
    std::string error;
    std::unique_ptr<Window> window = Window::Open(options, error);
    if (!window) {
        state.SkipWithError(("no window: " + error).c_str());
        return;
    }
    Renderer renderer(*window);
    renderer.Attach(engine);
    CourtDressing dressing(engine);
    engine.LoadScene(TrainingScene::k_Scene);
    const float dt = 1.0f / 60.0f;
    engine.Frame(dt);
    GameObject* botObject = GameObject::Create("Bot");
    GameObject::DontDestroyOnLoad(botObject);
    botObject->AddComponent<SwipeBot>()->skill = 0.8f;
    for (int i = 0; i < 60; ++i) {  // past the first frames' shader compilation
        engine.Frame(dt);
        window->Present();
    }
    std::vector<double> frameMicros;
    for (auto _ : state) {
        const auto a = std::chrono::steady_clock::now();
        engine.Frame(dt);
        window->Present();
        frameMicros.push_back(
            std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - a).count());
    }
    state.counters["frame_median_us"] = Percentile(frameMicros, 0.5);
    state.counters["frame_p99_us"] = Percentile(frameMicros, 0.99);
}
BENCHMARK(BM_TrainingWindowFrame)->Iterations(600)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace swish
BENCHMARK_MAIN();
