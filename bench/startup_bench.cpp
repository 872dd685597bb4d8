// Cold start: from exec to the first frame of the logo, and from the logo's second to the first
// frame on which the main menu takes a tap, in a real window (SDL's offscreen driver unless
// SDL_VIDEODRIVER is set), against a bare SDL window that makes a GL context and swaps once.
// The game writes its moments to the file named by SWISH_STARTUP_TRACE.
//
// Goals on this machine: first frame within 400 ms; the menu interactive within 400 ms after the
// logo's second.
#include <benchmark/benchmark.h>

#include <SDL.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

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

// Runs `args` with the trace file set and returns its moments, relative to the exec.
std::map<std::string, double> Launch(std::vector<std::string> args, const std::filesystem::path& trace) {
    std::filesystem::remove(trace);
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e)
        if (std::strncmp(*e, "SWISH_STARTUP_TRACE=", 20) != 0) env.emplace_back(*e);
    env.push_back("SWISH_STARTUP_TRACE=" + trace.string());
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
}

void BM_GameColdStart(benchmark::State& state) {
    const auto dir = std::filesystem::temp_directory_path() / ("swish-startup-" + std::to_string(getpid()));
    const auto trace = dir / "trace.txt";
    double first = 0.0, menu = 0.0;
    for (auto _ : state) {
        std::filesystem::remove_all(dir / "data");
        std::filesystem::create_directories(dir / "data");
        // A player past the tutorial and the first guide, so the menu is what opens.
        {
            swish::PrefStore store(dir / "data" / "prefs.db");
            store.SetInt("New_Guide", 0);
            store.SetInt("Guide_1", 1);
            store.SetInt("Event_1", 1);
            store.Flush();
        }
        const auto m = Launch({g_game, "--data-dir", (dir / "data").string(), "--frames", "240"}, trace);
        if (!m.count("first-frame") || !m.count("menu-interactive") || !m.count("logo-done")) {
            state.SkipWithError("the game reported no first frame or no interactive menu");
            return;
        }
        state.SetIterationTime(m.at("menu-interactive") / 1000.0);
        first += m.at("first-frame");
        menu += m.at("menu-interactive") - m.at("logo-done");
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["first_frame_ms"] = first / n;
    state.counters["menu_after_logo_ms"] = menu / n;
    std::filesystem::remove_all(dir);
}

BENCHMARK(BM_BareWindowFirstFrame)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GameColdStart)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::strcmp(argv[1], "--bare") == 0) return BareWindow(argv[2]);
    g_self = std::filesystem::canonical("/proc/self/exe").string();
    g_game = (std::filesystem::path(g_self).parent_path().parent_path() / "swish").string();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
