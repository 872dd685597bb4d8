#include "app/Game.h"

#include <chrono>
#include <cstdio>
#include <fstream>

#include "core/Log.h"
#include "core/Random.h"
#include "platform/input/Input.h"
#include "platform/input/InputScript.h"
#include "platform/runtime/Engine.h"
#include "platform/runtime/StateReport.h"
#include "platform/runtime/Time.h"

namespace swish {

namespace {

// The scene a run starts in when nothing asks for another; an empty court until the game's own
// scenes are registered.
constexpr const char* kBootScene = "Boot";

bool WriteReport(const std::string& file, long frames, double simulated, const Engine& engine) {
    nlohmann::ordered_json report = nlohmann::ordered_json::object();
    report["frames"] = frames;
    report["simulatedSeconds"] = simulated;
    report["scene"] = engine.activeScene();
    const nlohmann::ordered_json sections = StateReport::Collect();
    for (const auto& [k, v] : sections.items()) report[k] = v;
    std::ofstream out(file);
    if (!out) return false;
    out << report.dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace) << "\n";
    return static_cast<bool>(out);
}

}  // namespace

int RunGame(const Options& o) {
    if (o.seedGiven) Random::Seed(o.seed);

    std::optional<InputScript> script;
    if (!o.script.empty()) {
        std::string error;
        script = InputScript::Load(o.script, &error);
        if (!script) {
            std::fprintf(stderr, "swish: %s\n", error.c_str());
            return 2;
        }
    }

    Engine engine;
    Engine::RegisterScene(kBootScene, [] {});

    engine.AddHook(EnginePhase::Input, [&] {
        Input::BeginFrame();
        if (script) script->Deliver(Time::unscaledTime);
    });

    const std::string first = o.scene.empty() ? kBootScene : o.scene;
    if (!Engine::HasScene(first)) {
        std::fprintf(stderr, "swish: no scene named \"%s\"\n", first.c_str());
        return 2;
    }
    engine.LoadScene(first);

    const double dt = o.fixedDt > 0.0 ? o.fixedDt : 1.0 / Screen::targetFrameRate;
    long frames = 0;
    double simulated = 0.0;
    using clock = std::chrono::steady_clock;
    auto last = clock::now();
    while (!engine.quitRequested() && (o.frames < 0 || frames < o.frames)) {
        float frameDt = static_cast<float>(dt);
        if (o.fixedDt <= 0.0 && !o.headless) {
            const auto now = clock::now();
            frameDt = std::chrono::duration<float>(now - last).count();
            last = now;
        }
        engine.Frame(frameDt);
        ++frames;
        simulated += Time::deltaTime;
    }
    if (!engine.quitRequested()) engine.Quit();

    if (!o.report.empty() && !WriteReport(o.report, frames, simulated, engine)) {
        std::fprintf(stderr, "swish: cannot write the report to %s\n", o.report.c_str());
        return 1;
    }
    return 0;
}

}  // namespace swish
