// The game in a real window, as a player runs it: a virtual X display (Xvfb, 720 x 1000, so the
// 640 x 960 window fits), the game at its own pace (no fixed step) with the computer hand playing
// training, and the menu from the logo. Reports the pace the player sees (the report's
// frameTimes.intervals: frame start to frame start, after the first second) and each run's peak
// resident memory (the kernel's figure for the game process alone, as `/usr/bin/time -v` gives).
//
// Where the peak lies, read from /proc/PID/smaps at the highest resident figure seen while polling:
// "anon" (heap and other private memory: our data, the driver's textures, buffers and compiled
// shaders), "gl libs" (the GL driver's and LLVM's code pages, file-backed) and "other" (every
// other file-backed page: the game and its libraries).
//
// Goals on this machine (llvmpipe, quiet): 97 % of frames within 17.5 ms; peak memory 150 MB.
// Usage: bench_window_bench [training frames, default 1200] [runs, default 3]
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/prefs/PlayerPrefs.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

pid_t Spawn(std::vector<std::string> args, const std::vector<std::string>& extraEnv) {
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e)
        if (std::strncmp(*e, "DISPLAY=", 8) != 0 && std::strncmp(*e, "SDL_VIDEODRIVER=", 16) != 0) env.emplace_back(*e);
    env.insert(env.end(), extraEnv.begin(), extraEnv.end());
    std::vector<char*> argv, envp;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    for (auto& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int rc = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    return rc == 0 ? pid : -1;
}

// Resident memory of a process by kind, in kilobytes.
struct Resident {
    long total = 0, anon = 0, glLibs = 0, other = 0;
};

Resident ReadResident(pid_t pid) {
    Resident r;
    std::ifstream in("/proc/" + std::to_string(pid) + "/smaps");
    std::string line, name;
    while (std::getline(in, line)) {
        const auto colon = line.find(':');
        const bool field = colon != std::string::npos && colon > 0 && line.find(' ') > colon;
        if (!field) {
            // A mapping's header: address range, permissions, offset, device, inode, then the name.
            std::istringstream head(line);
            std::string skip;
            for (int i = 0; i < 5; ++i) head >> skip;
            std::getline(head >> std::ws, name);
            continue;
        }
        if (line.compare(0, 4, "Rss:") != 0) continue;
        const long kb = std::atol(line.c_str() + 4);
        r.total += kb;
        if (name.empty() || name[0] != '/')
            r.anon += kb;
        else if (name.find("libLLVM") != std::string::npos || name.find("_dri.so") != std::string::npos ||
                 name.find("libgallium") != std::string::npos)
            r.glLibs += kb;
        else
            r.other += kb;
    }
    return r;
}

long ResidentKb(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(in, line))
        if (line.compare(0, 6, "VmRSS:") == 0) return std::atol(line.c_str() + 6);
    return 0;
}

struct Run {
    bool ok = false;
    double peakMb = 0.0;
    Resident atPeak;  // as polled, near the kernel's peak
    nlohmann::json intervals;
};

Run RunGame(const std::string& game, const std::string& display, const fs::path& root, std::vector<std::string> args) {
    const fs::path data = root / "data", report = root / "report.json";
    fs::remove_all(data);
    fs::create_directories(data);
    {
        // A player past the tutorial and the first guide, so the menu is what opens.
        swish::PrefStore store(data / "prefs.db");
        store.SetInt("New_Guide", 0);
        store.SetInt("Guide_1", 1);
        store.SetInt("Event_1", 1);
        store.Flush();
    }
    fs::remove(report);
    args.insert(args.begin(), {game, "--data-dir", data.string(), "--report", report.string()});
    // The cache folder is kept between runs, as a player's is after the first start.
    const pid_t pid = Spawn(args, {"DISPLAY=" + display, "XDG_CACHE_HOME=" + (root / "cache").string()});
    Run r;
    if (pid <= 0) return r;
    int status = 0;
    rusage usage{};
    long highest = 0;
    pid_t done = 0;
    while ((done = wait4(pid, &status, WNOHANG, &usage)) == 0) {
        if (const long now = ResidentKb(pid); now > highest) {
            highest = now;
            r.atPeak = ReadResident(pid);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    if (done != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return r;
    r.peakMb = static_cast<double>(usage.ru_maxrss) / 1024.0;  // kilobytes on Linux
    std::ifstream in(report);
    const nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
    if (j.is_discarded() || !j.contains("frameTimes")) return r;
    r.intervals = j["frameTimes"].value("intervals", nlohmann::json::object());
    r.ok = true;
    return r;
}

double LoadAverage() {
    double load[1] = {0.0};
    return getloadavg(load, 1) == 1 ? load[0] : -1.0;
}

}  // namespace

int main(int argc, char** argv) {
    const int frames = argc > 1 ? std::max(120, std::atoi(argv[1])) : 1200;
    const int runs = argc > 2 ? std::max(1, std::atoi(argv[2])) : 3;
    const std::string self = fs::canonical("/proc/self/exe").string();
    const std::string game = (fs::path(self).parent_path().parent_path() / "swish").string();
    const fs::path root = fs::temp_directory_path() / ("swish-window-" + std::to_string(getpid()));
    fs::create_directories(root);

    // A display number nobody uses, and the server's socket as the sign that it is up.
    int number = 90 + getpid() % 400;
    while (fs::exists("/tmp/.X11-unix/X" + std::to_string(number)) || fs::exists("/tmp/.X" + std::to_string(number) + "-lock")) ++number;
    const std::string display = ":" + std::to_string(number);
    const pid_t xvfb = Spawn({"Xvfb", display, "-screen", "0", "720x1000x24", "-nolisten", "tcp"}, {});
    if (xvfb <= 0) {
        std::printf("no Xvfb on this machine, nothing measured\n");
        return 0;
    }
    bool up = false;
    for (int i = 0; i < 100 && !up; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        up = fs::exists("/tmp/.X11-unix/X" + std::to_string(number));
    }
    int rc = 0;
    if (!up) {
        std::printf("Xvfb did not start, nothing measured\n");
    } else {
        std::printf("load average %.1f at the start; %d runs\n", LoadAverage(), runs);
        std::printf("%-10s %7s %7s %7s %7s %7s %9s %9s | %6s %8s %6s\n", "run", "frames", "p50 ms", "p90 ms", "p99 ms", "max ms",
                    "over %", "peak MB", "anon", "gl libs", "other");
        for (int i = 0; i < runs; ++i) {
            const Run court = RunGame(game, display, root, {"--mode", "training", "--bot", "0.9", "--frames", std::to_string(frames)});
            const Run menu = RunGame(game, display, root, {"--frames", "300"});
            if (!court.ok || !menu.ok) {
                std::printf("a run of the game failed\n");
                rc = 1;
                break;
            }
            for (const auto& [name, run] : {std::pair<const char*, const Run&>{"training", court}, {"menu", menu}}) {
                const nlohmann::json& t = run.intervals;
                std::printf("%-10s %7d %7.2f %7.2f %7.2f %7.2f %9.2f %9.1f | %6.1f %8.1f %6.1f\n", name, t.value("count", 0),
                            t.value("medianMs", 0.0), t.value("p90Ms", 0.0), t.value("p99Ms", 0.0), t.value("maxMs", 0.0),
                            t.value("overBudgetPercent", 0.0), run.peakMb, run.atPeak.anon / 1024.0, run.atPeak.glLibs / 1024.0,
                            run.atPeak.other / 1024.0);
            }
        }
        std::printf("load average %.1f at the end\n", LoadAverage());
    }
    kill(xvfb, SIGTERM);
    waitpid(xvfb, nullptr, 0);
    fs::remove_all(root);
    return rc;
}
