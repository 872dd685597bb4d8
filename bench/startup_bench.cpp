// Cold start: from exec to the first frame of the logo, and from the logo's second to the first
// frame on which the main menu takes a tap, in a real window (SDL's offscreen driver unless
// SDL_VIDEODRIVER is set), against a bare SDL window that makes a GL context and swaps once; and
// from exec to the first frame of a court (training). Each game start runs with a cache folder of
// its own: "cold" empties it before every start (no kept pictures, no compiled shaders), "warm"
// keeps what an earlier start left there, as a player's second start does.
// The game writes its moments to the file named by SWISH_STARTUP_TRACE.
//
// Goals on this machine: the first frame within 400 ms with a warm cache and within 3.5 times the
// bare window; the menu interactive within 400 ms after the logo's second. BM_HeadlessStart times
// a whole one-frame headless bot run, against SWISH_BASELINE's program when it names one.
#include <benchmark/benchmark.h>

#include <SDL.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "platform/prefs/PlayerPrefs.h"

extern char** environ;

namespace {

long long NowMicros() {
    return std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::system_clock::now().time_since_epoch()).count();
}

// The bare window: one GL frame, then the moment it was shown.
int BareWindow(const char* trace) {
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_Window* w = SDL_CreateWindow("bare", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, 640, 960, SDL_WINDOW_OPENGL);
    if (!w) return 1;
    SDL_GLContext gl = SDL_GL_CreateContext(w);
    SDL_GL_SwapWindow(w);
    std::ofstream(trace) << "first-frame " << NowMicros() << "\n";
    SDL_GL_DeleteContext(gl);
    SDL_DestroyWindow(w);
    SDL_Quit();
    return 0;
}

std::string g_self, g_game;
std::filesystem::path g_root;
double g_bareMs = 0.0, g_coldMs = 0.0, g_warmMs = 0.0, g_courtColdMs = 0.0, g_courtWarmMs = 0.0;

// Runs `args` with the trace file and the cache folder set and returns its moments, relative to
// the exec.
std::map<std::string, double> Launch(std::vector<std::string> args, const std::filesystem::path& trace,
                                     const std::filesystem::path& cache = {}) {
    std::filesystem::remove(trace);
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e)
        if (std::strncmp(*e, "SWISH_STARTUP_TRACE=", 20) != 0 && (cache.empty() || std::strncmp(*e, "XDG_CACHE_HOME=", 15) != 0))
            env.emplace_back(*e);
    env.push_back("SWISH_STARTUP_TRACE=" + trace.string());
    if (!cache.empty()) env.push_back("XDG_CACHE_HOME=" + cache.string());
    if (!std::getenv("SDL_VIDEODRIVER")) env.emplace_back("SDL_VIDEODRIVER=offscreen");
    std::vector<char*> argv, envp;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    for (auto& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    const long long start = NowMicros();
    pid_t pid = 0;
    std::map<std::string, double> moments;
    if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data()) != 0) return moments;
    int status = 0;
    waitpid(pid, &status, 0);
    posix_spawn_file_actions_destroy(&actions);
    std::ifstream in(trace);
    std::string what;
    long long at = 0;
    while (in >> what >> at) moments[what] = static_cast<double>(at - start) / 1000.0;
    return moments;
}

void BM_BareWindowFirstFrame(benchmark::State& state) {
    const auto trace = std::filesystem::temp_directory_path() / "swish-bare-trace.txt";
    double sum = 0.0;
    for (auto _ : state) {
        const auto m = Launch({g_self, "--bare", trace.string()}, trace);
        if (!m.count("first-frame")) {
            state.SkipWithError("the bare window showed no frame");
            return;
        }
        state.SetIterationTime(m.at("first-frame") / 1000.0);
        sum += m.at("first-frame");
    }
    state.counters["first_frame_ms"] = sum / static_cast<double>(state.iterations());
    g_bareMs = sum / static_cast<double>(state.iterations());
}

// A data folder holding a player past the tutorial and the first guide, so the menu is what opens.
std::filesystem::path FreshPlayer() {
    const auto data = g_root / "data";
    std::filesystem::remove_all(data);
    std::filesystem::create_directories(data);
    swish::PrefStore store(data / "prefs.db");
    store.SetInt("New_Guide", 0);
    store.SetInt("Guide_1", 1);
    store.SetInt("Event_1", 1);
    store.Flush();
    return data;
}

// The logo's first frame and the interactive menu; state.range(0) is 1 for a warm cache.
void BM_GameStart(benchmark::State& state) {
    const bool warm = state.range(0) == 1;
    const auto trace = g_root / "trace.txt", cache = g_root / (warm ? "cache-warm" : "cache-cold");
    if (warm) {
        std::filesystem::remove_all(cache);
        Launch({g_game, "--data-dir", FreshPlayer().string(), "--frames", "240"}, trace, cache);
    }
    double first = 0.0, menu = 0.0;
    for (auto _ : state) {
        if (!warm) std::filesystem::remove_all(cache);
        const auto m = Launch({g_game, "--data-dir", FreshPlayer().string(), "--frames", "240"}, trace, cache);
        if (!m.count("first-frame") || !m.count("menu-interactive") || !m.count("logo-done")) {
            state.SkipWithError("the game reported no first frame or no interactive menu");
            return;
        }
        state.SetIterationTime(m.at("first-frame") / 1000.0);
        first += m.at("first-frame");
        menu += m.at("menu-interactive") - m.at("logo-done");
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["first_frame_ms"] = first / n;
    state.counters["menu_after_logo_ms"] = menu / n;
    (warm ? g_warmMs : g_coldMs) = first / n;
}

// Exec to the first frame of a court, the first that draws lit meshes; range(0) as above.
void BM_FirstCourtFrame(benchmark::State& state) {
    const bool warm = state.range(0) == 1;
    const auto trace = g_root / "trace.txt", cache = g_root / (warm ? "cache-warm" : "cache-cold");
    const std::vector<std::string> args = {g_game, "--data-dir", (g_root / "data").string(), "--mode", "training", "--frames", "2"};
    if (warm) {
        std::filesystem::remove_all(cache);
        FreshPlayer();
        Launch(args, trace, cache);
    }
    double sum = 0.0;
    for (auto _ : state) {
        if (!warm) std::filesystem::remove_all(cache);
        FreshPlayer();
        const auto m = Launch(args, trace, cache);
        if (!m.count("first-frame")) {
            state.SkipWithError("the game reported no first frame");
            return;
        }
        state.SetIterationTime(m.at("first-frame") / 1000.0);
        sum += m.at("first-frame");
    }
    state.counters["first_frame_ms"] = sum / static_cast<double>(state.iterations());
    (warm ? g_courtWarmMs : g_courtColdMs) = sum / static_cast<double>(state.iterations());
}

// A headless bot run of one frame, exec to exit, with data and cache folders of its own each time
// (nothing kept from an earlier start): what an outside check or a short bot run waits for before
// and after its play. With SWISH_BASELINE naming another build of the game, the two are started in
// turns and both are reported, so a change is measured against the same minute's machine.
// range(0) picks the mode. Goal on this machine: versus well under 60 ms.
const char* const k_HeadlessModes[] = {"versus", "level", "tutorial", "training"};

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0.0 : v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2.0;
}

double HeadlessRun(const std::string& program, const std::string& mode) {
    const auto dir = g_root / "headless";
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    const auto trace = dir / "trace.txt";
    std::vector<std::string> args = {program, "--headless", "--fixed-dt", "0.0166667", "--seed", "1", "--bot", "0.9",
                                     "--frames", "1", "--mode", mode, "--data-dir", (dir / "data").string(),
                                     "--report", (dir / "r.json").string()};
    if (mode == "level") args.insert(args.end(), {"--level", "1"});
    const long long start = NowMicros();
    Launch(args, trace, dir / "cache");
    return static_cast<double>(NowMicros() - start) / 1000.0;
}

void BM_HeadlessStart(benchmark::State& state) {
    const std::string mode = k_HeadlessModes[state.range(0)];
    const char* baseline = std::getenv("SWISH_BASELINE");
    std::vector<double> ours, theirs;
    for (auto _ : state) {
        if (baseline) theirs.push_back(HeadlessRun(baseline, mode));
        ours.push_back(HeadlessRun(g_game, mode));
        state.SetIterationTime(ours.back() / 1000.0);
    }
    state.SetLabel(mode);
    state.counters["median_ms"] = Median(ours);
    state.counters["min_ms"] = *std::min_element(ours.begin(), ours.end());
    state.counters["max_ms"] = *std::max_element(ours.begin(), ours.end());
    if (baseline) {
        state.counters["baseline_median_ms"] = Median(theirs);
        state.counters["baseline_min_ms"] = *std::min_element(theirs.begin(), theirs.end());
        state.counters["baseline_max_ms"] = *std::max_element(theirs.begin(), theirs.end());
    }
}

BENCHMARK(BM_BareWindowFirstFrame)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GameStart)->ArgName("warm")->Arg(0)->Arg(1)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FirstCourtFrame)->ArgName("warm")->Arg(0)->Arg(1)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HeadlessStart)->ArgName("mode")->DenseRange(0, 3)->UseManualTime()->Iterations(15)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::strcmp(argv[1], "--bare") == 0) return BareWindow(argv[2]);
    g_self = std::filesystem::canonical("/proc/self/exe").string();
    g_game = (std::filesystem::path(g_self).parent_path().parent_path() / "swish").string();
    g_root = std::filesystem::temp_directory_path() / ("swish-startup-" + std::to_string(getpid()));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::filesystem::remove_all(g_root);
    if (g_bareMs > 0.0 && g_warmMs > 0.0)
        std::printf("first frame: bare window %.0f ms; game cold %.0f ms (%.2f x), warm %.0f ms (%.2f x); "
                    "first court frame cold %.0f ms, warm %.0f ms\n",
                    g_bareMs, g_coldMs, g_coldMs / g_bareMs, g_warmMs, g_warmMs / g_bareMs, g_courtColdMs, g_courtWarmMs);
    return 0;
}
