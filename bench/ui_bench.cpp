// Cost of the UI's per-frame work on the demo screen (every kind of widget, ~40 draw batches):
// laying out and building the draw list, a pointer ray cast, and a whole headless frame.
#include <benchmark/benchmark.h>

#include "platform/audio/AudioDevice.h"
#include "platform/l10n/Localization.h"
#include "platform/render/UiDrawList.h"
#include "platform/runtime/Engine.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"
#include "ui/UiDemoScene.h"

using namespace swish;

namespace {

struct DemoScreen {
    Engine engine;
    // The constructor runs 30 frames of 1/60 s, half a simulated second, so a benchmark that
    // builds this screen before its timing loop leaves scene loading and the first frames out of
    // its figure.
    DemoScreen() {
        AudioDevice::SetSilent(true);
        Localization::Load("en");
        RegisterUiDemoScene();
        engine.LoadScene("ui-demo");
        for (int i = 0; i < 30; ++i) engine.Frame(1.0f / 60.0f);
    }
};

void BM_BuildDrawList(benchmark::State& state) {
    DemoScreen s;
    std::size_t vertices = 0;
    for (auto _ : state) {
        UiSystem::BuildDrawList();
        // Reset on each pass, so the counter reports the vertices of one draw list and not a sum
        // that grows with the iteration count. The walk over the batches is inside the timed loop
        // and is part of the measured cost.
        vertices = 0;
        for (const UiBatch& b : FrameUiDrawList().batches) vertices += b.vertices.size();
        benchmark::DoNotOptimize(vertices);
    }
    state.counters["batches"] = static_cast<double>(FrameUiDrawList().batches.size());
    state.counters["vertices"] = static_cast<double>(vertices);
}
BENCHMARK(BM_BuildDrawList)->Unit(benchmark::kMicrosecond);

void BM_Raycast(benchmark::State& state) {
    DemoScreen s;
    // The call names no engine, yet the screen in s has to stay alive, since it is what the ray
    // cast tests. The point is the same on each pass.
    for (auto _ : state) benchmark::DoNotOptimize(UiSystem::IsPointerOverUi({320.0f, 480.0f}));
}
BENCHMARK(BM_Raycast)->Unit(benchmark::kMicrosecond);

void BM_HeadlessFrame(benchmark::State& state) {
    DemoScreen s;
    for (auto _ : state) s.engine.Frame(1.0f / 60.0f);
}
BENCHMARK(BM_HeadlessFrame)->Unit(benchmark::kMicrosecond);

void BM_TextLayout(benchmark::State& state) {
    // Plain layout into a fixed 512 by 200 box, without building the demo screen.
    const UiRect box{{0, 0}, {512, 200}};
    for (auto _ : state)
        benchmark::DoNotOptimize(Text::LayoutText(
            "Spend <color=#FFC93C>1,000</color> coins on a <color=#C3FF55>Fire Ball</color>? It doubles the points of "
            "every goal while the fire meter burns.",
            24, FontStyle::Regular, TextAnchor::MiddleCenter, 1.0f, true, true, box));
}
BENCHMARK(BM_TextLayout)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
