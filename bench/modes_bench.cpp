// Every way to play run headless by the bot in the real program, as a player's machine runs it:
// how many simulated seconds pass per wall-clock second, and the process's peak memory. Each mode
// runs twice, once for a single frame and once to its end (training, which has no end, for a
// minute), and the rate is taken from the difference, so start-up does not count against the
// frames. Start-up itself is reported as startup_ms. On a shared machine the wall clock includes
// waiting for a core, so the same rate is also given per second of the program's own CPU time.
//
//   ./build/release/bench/bench_modes_bench [--benchmark_filter=versus]
//
// The program is taken from SWISH_PROGRAM when set, else the build's own swish.
#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace {

struct RunResult {
    bool ok = false;
    double wallSeconds = 0.0;
    double cpuSeconds = 0.0;  // user and system time of the program
    double simulatedSeconds = 0.0;
    double peakMegabytes = 0.0;
};

std::string Program() {
    if (const char* p = std::getenv("SWISH_PROGRAM")) return p;
    return SWISH_BINARY_DIR "/swish";
}

RunResult RunOnce(const std::vector<std::string>& modeArgs, int frames) {
    RunResult result;
    char pattern[] = "/tmp/swish-modes-bench-XXXXXX";
    if (!mkdtemp(pattern)) return result;
    const std::filesystem::path dir = pattern;
    const std::string report = (dir / "report.json").string();
    std::vector<std::string> args{Program(), "--headless", "--fixed-dt", "0.0166667", "--seed", "1", "--bot", "0.9",
                                  "--clock", "2026-12-22 18:00:00", "--stats-url", "http://127.0.0.1:1/",
                                  "--data-dir", (dir / "data").string(), "--report", report};
    args.insert(args.end(), modeArgs.begin(), modeArgs.end());
    if (frames > 0) {
        args.push_back("--frames");
        args.push_back(std::to_string(frames));
    }
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);

    const auto start = std::chrono::steady_clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        setenv("XDG_DATA_HOME", (dir / "xdg").c_str(), 1);
        setenv("XDG_CACHE_HOME", (dir / "cache").c_str(), 1);
        if (!std::freopen("/dev/null", "w", stderr)) _exit(126);
        execv(argv[0], argv.data());
        _exit(127);
    }
    int status = 0;
    rusage usage{};
    if (pid < 0 || wait4(pid, &status, 0, &usage) != pid) return result;
    result.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    result.peakMegabytes = static_cast<double>(usage.ru_maxrss) / 1024.0;
    const auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) * 1e-6; };
    result.cpuSeconds = seconds(usage.ru_utime) + seconds(usage.ru_stime);
    std::ifstream in(report);
    const nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
    if (WIFEXITED(status) && WEXITSTATUS(status) == 0 && j.is_object() && j.contains("simulatedSeconds")) {
        result.simulatedSeconds = j["simulatedSeconds"].get<double>();
        result.ok = true;
    }
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
    return result;
}

void RunMode(benchmark::State& state, std::vector<std::string> modeArgs, int frames) {
    double sim = 0.0, wall = 0.0, cpu = 0.0, startup = 0.0, peak = 0.0;
    for (auto _ : state) {
        const RunResult first = RunOnce(modeArgs, 1);
        const RunResult whole = RunOnce(modeArgs, frames);
        if (!first.ok || !whole.ok) {
            state.SkipWithError("the program did not finish its run (see it with the same arguments)");
            return;
        }
        sim += whole.simulatedSeconds - first.simulatedSeconds;
        wall += whole.wallSeconds - first.wallSeconds;
        cpu += whole.cpuSeconds - first.cpuSeconds;
        startup += first.wallSeconds;
        peak = std::max(peak, whole.peakMegabytes);
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["sim_s_per_wall_s"] = wall > 0.0 ? sim / wall : 0.0;
    state.counters["sim_s_per_cpu_s"] = cpu > 0.0 ? sim / cpu : 0.0;
    state.counters["simulated_s"] = sim / n;
    state.counters["startup_ms"] = startup / n * 1000.0;
    state.counters["peak_MB"] = peak;
}

void Register() {
    struct Mode {
        const char* name;
        std::vector<std::string> args;
        int frames;  // 0: to the run's own end
    };
    const std::vector<Mode> modes{
        {"training", {"--mode", "training"}, 3600},
        {"level", {"--mode", "level", "--level", "1"}, 0},
        {"single_time_attack", {"--mode", "single", "--single", "TIME_ATTACK"}, 0},
        {"single_three_point", {"--mode", "single", "--single", "THREE_POINT"}, 0},
        {"versus", {"--mode", "versus"}, 0},
        {"championship", {"--mode", "championship"}, 0},
        {"arcade", {"--mode", "arcade"}, 0},
        {"tutorial", {"--mode", "tutorial"}, 0},
    };
    for (const Mode& m : modes)
        benchmark::RegisterBenchmark((std::string("BM_Mode/") + m.name).c_str(),
                                     [args = m.args, frames = m.frames](benchmark::State& s) { RunMode(s, args, frames); })
            ->Iterations(3)
            ->Unit(benchmark::kMillisecond);
}

}  // namespace

int main(int argc, char** argv) {
    Register();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
