// A frame of a versus match — the player's shooter swiped by the bot and the computer opponent,
// their balls (up to six in the air or fading), the net, the clock and the in-match screens —
// headless, measured as logic and physics; beside it a frame of a raw Bullet world holding the
// same court and six balls, stepped the same way: the court's internal ticks per fixed step (its
// substeps), so both do the same physics. The frame medians are the figures to compare. The raw
// world at one tick per fixed step is kept for reference.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <vector>

#include "core/Random.h"
#include "flow/GameCatalogues.h"
#include "flow/PlayerServices.h"
#include "platform/input/Input.h"
#include "platform/l10n/Localization.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/render/Presentation.h"
#include "platform/render/UiDrawList.h"
#include "platform/runtime/Engine.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Time.h"
#include "session/GameGlobal.h"
#include "session/GameSceneProfile.h"
#include "shooting/BallCore.h"
#include "shooting/CourtBuilder.h"
#include "shooting/SwipeBot.h"
#include "versus/ClassicModeController.h"
#include "versus/VersusScenes.h"
#include "RawCourt.h"

namespace swish {
namespace {

constexpr float k_Frame = 1.0f / 60.0f;

double Median(std::vector<double> v) {
    if (v.empty()) return 0.0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

int BallsInPlay() {
    int n = 0;
    if (Engine* e = Engine::current())
        for (BallCore* b : e->FindObjectsOfType<BallCore>()) n += b->gameObject()->activeInHierarchy() ? 1 : 0;
    return n;
}

void BM_VersusFrame(benchmark::State& state) {
    const auto dir = std::filesystem::temp_directory_path() / "swish-versus-bench";
    std::filesystem::remove_all(dir);
    PrefStore store(dir / "prefs.db");
    PlayerPrefs::Use(&store);
    Time::Reset();
    Input::Reset();
    Random::Seed(4);
    Localization::Load("en");
    // Logic and physics, as a headless run has them: no window, so no UI triangles to build.
    SetUiDrawListWanted(false);
    SetFramesShown(false);
    Engine engine;
    engine.AddHook(EnginePhase::Input, [] { Input::BeginFrame(); }, -100);
    PlayerServices::Create(true);
    VersusScenes::Register();
    GameGlobal::playMode = ControllerMode::Classic;
    GameGlobal::sceneData = VersusScenes::Court("S1");
    engine.LoadScene("S1");
    for (int i = 0; i < 3; ++i) engine.Frame(k_Frame);
    GameObject* bot = GameObject::Create("Bot");
    GameObject::DontDestroyOnLoad(bot);
    bot->AddComponent<SwipeBot>()->skill = 0.9f;
    auto* match = dynamic_cast<ClassicModeController*>(GameController::share);
    if (!match) {
        state.SkipWithError("the court has no classic match");
        return;
    }
    // Past the countdown, and long matches: the clock never ends the match under measurement.
    for (int i = 0; i < 240; ++i) engine.Frame(k_Frame);
    std::vector<double> micros;
    int mostBalls = 0;
    for (auto _ : state) {
        if (match->LeftTime() < 10) match->SetLeftTime(40);
        const auto a = std::chrono::steady_clock::now();
        engine.Frame(k_Frame);
        micros.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - a).count());
        mostBalls = std::max(mostBalls, BallsInPlay());
    }
    state.counters["frame_median_us"] = Median(micros);
    state.counters["most_balls"] = mostBalls;
    state.counters["shots"] = match->player()->shots + match->rival()->shots;
    PlayerPrefs::Use(nullptr);
    SetUiDrawListWanted(true);
    SetFramesShown(true);
}
BENCHMARK(BM_VersusFrame)->Iterations(3600)->Unit(benchmark::kMicrosecond);

// The same court and six balls in raw Bullet, stepped per frame with the engine's fixed step cut
// into `state.range(0)` ticks (0: as many as the court's physics asks for).
void BM_RawVersusFrame(benchmark::State& state) {
    const int ticks = state.range(0) > 0 ? static_cast<int>(state.range(0)) : CourtBuilder::court().substeps;
    const float tick = bench::k_Step / static_cast<float>(ticks);
    bench::RawWorld raw(6);
    std::vector<double> micros;
    int step = 0;
    for (auto _ : state) {
        if (step++ % bench::k_Relaunch == 0)
            for (int i = 0; i < 6; ++i) {
                glm::vec3 p, v;
                bench::Launch(i, p, v);
                raw.balls[static_cast<std::size_t>(i)]->setWorldTransform(
                    btTransform(btQuaternion::getIdentity(), btVector3(p.x, p.y, p.z)));
                raw.balls[static_cast<std::size_t>(i)]->setLinearVelocity(btVector3(v.x, v.y, v.z));
            }
        const auto a = std::chrono::steady_clock::now();
        raw.world.stepSimulation(k_Frame, ticks, tick);
        micros.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - a).count());
    }
    state.counters["frame_median_us"] = Median(micros);
    state.counters["ticks_per_step"] = ticks;
}
BENCHMARK(BM_RawVersusFrame)->Arg(0)->Arg(1)->Iterations(3600)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace swish

BENCHMARK_MAIN();
