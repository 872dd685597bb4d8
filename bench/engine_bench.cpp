// What one engine frame costs with a populated scene: 1,000 live behaviours doing a little work in
// Update and FixedUpdate, and 100 running routines with a mix of waits.
#include <benchmark/benchmark.h>

#include "platform/runtime/Behaviour.h"
#include "platform/runtime/Coroutine.h"
#include "platform/runtime/Engine.h"
#include "platform/runtime/Time.h"

namespace swish {
namespace {

// Measures Engine::Frame with two kinds of load: components that do one multiplication per update,
// and endless coroutines that cycle through one kind of wait each. BM_EngineFrame creates the
// objects, runs one frame, starts the routines, and runs ten more frames before timing begins. Run
// never returns, so the number of live routines must stay equal to the number started.
class Spinner : public Behaviour {
public:
    float angle = 0.0f;
    void Update() override { angle += 90.0f * Time::deltaTime; }
    void FixedUpdate() override { angle *= 0.999f; }
};

class Sequencer : public Behaviour {
public:
    int steps = 0;
    Routine Run(int kind) {
        for (;;) {
            ++steps;
            switch (kind % 4) {
                case 0: co_await NextFrame(); break;
                case 1: co_await WaitForSeconds(0.05f); break;
                // An even `steps` satisfies this at once; an odd one waits for a frame number
                // divisible by 3, so the routine alternates between the two.
                case 2: co_await WaitUntil([this] { return steps % 2 == 0 || Time::frameCount % 3 == 0; }); break;
                default: co_await WaitForEndOfFrame(); break;
            }
        }
    }
};

void BM_EngineFrame(benchmark::State& state) {
    Time::Reset();
    const int behaviours = static_cast<int>(state.range(0));
    const int routines = static_cast<int>(state.range(1));
    Engine engine;
    for (int i = 0; i < behaviours; ++i) {
        GameObject* o = engine.CreateObject("spinner " + std::to_string(i));
        o->AddComponent<Spinner>();
    }
    std::vector<Sequencer*> sequencers;
    for (int i = 0; i < routines; ++i)
        sequencers.push_back(engine.CreateObject("sequencer " + std::to_string(i))->AddComponent<Sequencer>());
    engine.Frame(1.0f / 60.0f);  // every behaviour has started
    for (int i = 0; i < routines; ++i) sequencers[static_cast<std::size_t>(i)]->StartCoroutine(sequencers[static_cast<std::size_t>(i)]->Run(i));
    // Ten frames are 0.167 s, longer than the 0.05 s wait, so the timed work starts with the
    // routines already in their cycles.
    for (int i = 0; i < 10; ++i) engine.Frame(1.0f / 60.0f);
    // After SkipWithError the timed loop below runs no iterations, so no return is needed.
    if (engine.RoutineCount() != static_cast<std::size_t>(routines)) state.SkipWithError("routines did not keep running");
    for (auto _ : state) engine.Frame(1.0f / 60.0f);
    state.counters["behaviours"] = behaviours;
    state.counters["routines"] = static_cast<double>(engine.RoutineCount());
}
// The second pair, with nothing in the scene, gives the engine's fixed cost per frame.
BENCHMARK(BM_EngineFrame)->Args({1000, 100})->Args({0, 0})->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace swish

BENCHMARK_MAIN();
