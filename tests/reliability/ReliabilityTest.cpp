// The game attacked from outside, as a long-lived program on a player's machine is: killed at any
// moment while it plays and writes, and left running for a long time in every way to play. The
// ordinary test run does a bounded round of each; SWISH_SOAK=full (make soak) the full one.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/Log.h"
#include "platform/prefs/DataFolderLock.h"
#include "platform/prefs/PlayerPrefs.h"
#include "support/RunProgram.h"
#include "support/TempDir.h"

namespace swish {
namespace {

bool FullSoak() {
    const char* soak = std::getenv("SWISH_SOAK");
    return soak && std::string(soak) == "full";
}

// Starts the game headless on its own, quietly; returns its process id.
pid_t StartGame(const std::vector<std::string>& args, const std::filesystem::path& home) {
    std::vector<std::string> all = {SWISH_BINARY_DIR "/swish", "--headless", "--native-host", "offline"};
    all.insert(all.end(), args.begin(), args.end());
    const pid_t child = fork();
    if (child == 0) {
        setenv("HOME", home.c_str(), 1);
        unsetenv("XDG_DATA_HOME");
        freopen("/dev/null", "w", stdout);
        freopen("/dev/null", "w", stderr);
        std::vector<char*> argv;
        for (auto& a : all) argv.push_back(a.data());
        argv.push_back(nullptr);
        execv(argv[0], argv.data());
        _exit(127);
    }
    return child;
}

// The game killed without warning at random moments of a match that earns and spends (level and
// single-mode rewards, energy, records): each time the store opens whole, with nothing moved aside,
// and the values it held before the run are still there.
TEST(Reliability, AGameKilledAtAnyMomentLeavesItsStoreWhole) {
    const int kills = FullSoak() ? 200 : 12;
    test::TempDir dir;
    const auto data = dir / "data";
    std::mt19937 random(20261225);
    const std::vector<std::vector<std::string>> modes = {
        {"--mode", "level", "--level", "1"}, {"--mode", "single", "--single", "TIME_ATTACK"}, {"--mode", "tutorial"}};
    {
        PrefStore store(data / "prefs.db");
        store.SetString("kill-test-marker", "kept");
    }
    for (int k = 0; k < kills; ++k) {
        SCOPED_TRACE("kill " + std::to_string(k));
        std::vector<std::string> args = modes[k % modes.size()];
        for (const char* a : {"--bot", "1", "--fixed-dt", "0.02", "--data-dir"}) args.push_back(a);
        args.push_back(data.string());
        args.push_back("--seed");
        args.push_back(std::to_string(k));
        const pid_t child = StartGame(args, dir.path());
        ASSERT_GT(child, 0);
        std::this_thread::sleep_for(std::chrono::milliseconds(std::uniform_int_distribution<int>(30, 900)(random)));
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        LogCapture log;
        PrefStore store(data / "prefs.db");
        EXPECT_TRUE(store.persistent());
        EXPECT_FALSE(log.Contains("moved aside")) << "the store was damaged";
        EXPECT_EQ(store.GetString("kill-test-marker"), "kept");
    }
}

// Waits (up to a minute of wall time) until the game `child` holds the data folder: its process id
// is in the lock file, written once the lock is taken. False when it died first.
bool WaitUntilHolding(pid_t child, const std::filesystem::path& data) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (std::chrono::steady_clock::now() < deadline) {
        std::ifstream in(data / DataFolderLock::k_FileName);
        long pid = 0;
        if (in >> pid && pid == child) return true;
        if (waitpid(child, nullptr, WNOHANG) == child) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return false;
}

// Two copies on one save: the second says in one line that the game runs there and ends with its
// own status, touching nothing; once the first is killed (no goodbye, no unlock), the folder plays
// again at once.
TEST(Reliability, ASecondCopyOnTheSameSaveIsRefusedAndAKilledOneLeavesNoLock) {
    const int rounds = FullSoak() ? 20 : 2;
    test::TempDir dir;
    const auto data = dir / "data";
    for (int round = 0; round < rounds; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        const pid_t first = StartGame({"--data-dir", data.string(), "--fixed-dt", "0.05"}, dir.path());
        ASSERT_GT(first, 0);
        ASSERT_TRUE(WaitUntilHolding(first, data)) << "the first copy never took the folder";
        const auto second = test::RunProgram(SWISH_BINARY_DIR "/swish",
                                             {"--headless", "--native-host", "offline", "--data-dir", data.string(),
                                              "--mode", "level", "--level", "1", "--bot", "1", "--frames", "600"});
        EXPECT_EQ(second.exitCode, 4) << second.err;
        EXPECT_NE(second.err.find("already running"), std::string::npos) << second.err;
        EXPECT_NE(second.err.find(std::to_string(first)), std::string::npos) << "names the copy that plays: " << second.err;
        EXPECT_EQ(std::count(second.err.begin(), second.err.end(), '\n'), 1) << second.err;
        kill(first, SIGKILL);
        waitpid(first, nullptr, 0);
        const auto after = test::RunProgram(SWISH_BINARY_DIR "/swish", {"--headless", "--native-host", "offline",
                                                                        "--data-dir", data.string(), "--frames", "3"});
        EXPECT_EQ(after.exitCode, 0) << after.err;
    }
}

// A purchase across a kill: the game asks for one, the native side shows its confirmation, and the
// game is killed before the answer. The request is on disk; at the next start the provider shows
// the confirmation again, its answer grants the goods once, and a later start grants nothing more.
TEST(Reliability, APurchaseAnsweredAfterAKillIsGrantedOnce) {
    test::TempDir dir;
    const auto data = dir / "data";
    const std::vector<std::string> args = {SWISH_BINARY_DIR "/swish", "--headless", "--drive",  "--data-dir",
                                           data.string(),            "--scene",    "economy-demo", "--page",
                                           "CASH",                   "--fixed-dt", "0.02",     "--seed", "1"};
    int toGame[2], fromGame[2];
    ASSERT_EQ(pipe(toGame), 0);
    ASSERT_EQ(pipe(fromGame), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        dup2(toGame[0], 0);
        dup2(fromGame[1], 1);
        close(toGame[1]);
        close(fromGame[0]);
        freopen("/dev/null", "w", stderr);
        std::vector<char*> argv;
        for (auto& a : const_cast<std::vector<std::string>&>(args)) argv.push_back(a.data());
        argv.push_back(nullptr);
        execv(argv[0], argv.data());
        _exit(127);
    }
    close(toGame[0]);
    close(fromGame[1]);
    FILE* in = fdopen(toGame[1], "w");
    FILE* out = fdopen(fromGame[0], "r");
    const auto ask = [&](const std::string& command) {
        std::fputs((command + "\n").c_str(), in);
        std::fflush(in);
        char line[1 << 16];
        return std::fgets(line, sizeof line, out) ? std::string(line) : std::string();
    };
    EXPECT_EQ(ask("frames 30").rfind("ok", 0), 0u);
    EXPECT_EQ(ask("tap Buy").rfind("ok", 0), 0u);
    EXPECT_EQ(ask("frames 5").rfind("ok", 0), 0u);
    const nlohmann::json asked = nlohmann::json::parse(ask("report nativeHost user"), nullptr, false);
    ASSERT_TRUE(asked.is_object());
    ASSERT_TRUE(asked["nativeHost"]["purchase"]["visible"].get<bool>()) << asked.dump();
    const std::string product = asked["nativeHost"]["purchase"]["productId"];
    const int cashBefore = asked["user"]["cash"];
    kill(child, SIGKILL);  // between the request and its answer
    waitpid(child, nullptr, 0);
    std::fclose(in);
    std::fclose(out);

    const auto pending = [&] {
        const auto values = PrefStore::ReadFile(data / "prefs.db");
        const auto it = values ? values->find("Billing_Pending_" + product) : decltype(values->end()){};
        return values && it != values->end() ? std::get<int>(it->second) : 0;
    };
    EXPECT_EQ(pending(), 1) << "the request was not on disk when it went out";

    const auto cash = [](const std::string& out) {
        const auto at = out.find("{\"user\"");
        if (at == std::string::npos) return -1;
        const nlohmann::json j = nlohmann::json::parse(out.substr(at, out.find('\n', at) - at), nullptr, false);
        return j.is_object() ? j["user"]["cash"].get<int>() : -1;
    };
    const std::vector<std::string> again(args.begin() + 1, args.end());
    // The confirmation is back; its Confirm grants the goods.
    const auto answered = test::RunProgram(args[0], again, {}, "frames 5\ntap 440 420\nframes 5\nreport user\n");
    ASSERT_EQ(answered.exitCode, 0) << answered.err;
    const int granted = cash(answered.out);
    EXPECT_GT(granted, cashBefore) << answered.out;
    EXPECT_EQ(pending(), 0);
    // Nothing more at the next start.
    const auto later = test::RunProgram(args[0], again, {}, "frames 5\ntap 440 420\nframes 5\nreport user\n");
    EXPECT_EQ(cash(later.out), granted) << later.out;
}

// Every way to play left running with the bot: after its warm-up the game's memory stays flat.
// One test per way to play, so they run side by side.

// What one whole bot run left behind: its peak resident memory in KiB (-1 when the run failed, 0
// when this build has no such way to play), the heap it held at its last frame and where it stood
// then.
struct RunEnd {
    long peakKiB = -1;
    long heapKiB = -1;
    std::string where;
};

// Where: the scene, the screen on top and, for the arcade machine, whether its run was still going.
// Two runs that end on the same of these hold the same kinds of things, so their memory compares.
void ReadRunEnd(const std::filesystem::path& report, RunEnd& end) {
    std::ifstream in(report);
    const nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
    if (!j.is_object()) {
        end.where = "(no report)";
        return;
    }
    end.where = j.value("scene", "?");
    if (j.contains("ui") && j["ui"].is_object()) end.where += " / " + j["ui"].value("screen", "?");
    if (j.contains("arcade") && j["arcade"].is_object()) end.where += " / arcade " + j["arcade"].value("result", "?");
    if (j.contains("memory") && j["memory"].is_object()) end.heapKiB = j["memory"].value("heapKiB", -1L);
}

RunEnd PlayBotRun(const char* mode, long frames, const std::filesystem::path& dir) {
    std::filesystem::remove_all(dir / "data");
    const std::filesystem::path report = dir / "report.json";
    std::filesystem::remove(report);
    const pid_t child = StartGame({"--mode", mode, "--bot", "0.8", "--seed", "3", "--fixed-dt", "0.05", "--frames",
                                   std::to_string(frames), "--data-dir", (dir / "data").string(), "--report",
                                   report.string(), "--report-memory"},
                                  dir);
    RunEnd end;
    if (child <= 0) return end;
    int status = 0;
    rusage usage{};
    if (wait4(child, &status, 0, &usage) != child || !WIFEXITED(status)) return end;
    if (WEXITSTATUS(status) == 2) end.peakKiB = 0;
    if (WEXITSTATUS(status) != 0) return end;
    end.peakKiB = usage.ru_maxrss;
    ReadRunEnd(report, end);
    return end;
}

// How long the two runs of one way to play last, in frames of 0.05 s. Both must end in the same
// state: a short run still in its match set against a long one on the menus after it compares a
// match with a change of scenes, not a short run with a long one.
struct FlatRun {
    const char* mode;
    long frames = 6000;        // 5 minutes
    long fullFrames = 130000;  // 1.8 hours (SWISH_SOAK=full)
};
void PrintTo(const FlatRun& run, std::ostream* out) { *out << run.mode; }

// A leak shows as memory that keeps rising with the length of the run. The same seeded run is
// played twice, once three times as long: everything the short one holds (the match, its result,
// the next screen, pools and caches) the long one holds too, so beyond that the long run's peak may
// pass the short one's by no more than 2 %, give or take the allocator taking a new arena.
// The peak alone is blind to a slow creep: it is reached while one scene makes way for the next
// (both physics worlds alive), megabytes above the steady state. So the heap in use at the last
// frame is held to 2 % as well; it swings with the moment of a match (by up to 0.85 MiB in
// versus), hence the 1 MiB beside it.
void CheckFlatMemory(const FlatRun& run) {
    const long frames = FullSoak() ? run.fullFrames : run.frames;
    test::TempDir dir;
    const RunEnd shortRun = PlayBotRun(run.mode, frames, dir.path());
    ASSERT_GE(shortRun.peakKiB, 0) << "the game failed";
    if (shortRun.peakKiB == 0) GTEST_SKIP() << "this build has no way to play named " << run.mode;
    const RunEnd longRun = PlayBotRun(run.mode, 3 * frames, dir.path());
    ASSERT_GT(longRun.peakKiB, 0) << "the game failed";
    ASSERT_EQ(shortRun.where, longRun.where) << "the runs of " << frames << " and " << 3 * frames
                                             << " frames ended in different states, so their peaks do not compare";
    EXPECT_LE(longRun.peakKiB, shortRun.peakKiB + shortRun.peakKiB / 50 + 2048)
        << frames << " frames peak at " << shortRun.peakKiB << " KiB, " << 3 * frames << " frames at " << longRun.peakKiB
        << " KiB (both ending in " << shortRun.where << ")";
    ASSERT_GT(shortRun.heapKiB, 0) << "the report gives no heap in use";
    EXPECT_LE(longRun.heapKiB, shortRun.heapKiB + shortRun.heapKiB / 50 + 1024)
        << frames << " frames end with " << shortRun.heapKiB << " KiB of heap in use, " << 3 * frames << " frames with "
        << longRun.heapKiB << " KiB (both ending in " << shortRun.where << ")";
}

class FlatMemory : public ::testing::TestWithParam<FlatRun> {};
TEST_P(FlatMemory, ALongBotRunKeepsItsMemoryFlat) { CheckFlatMemory(GetParam()); }

// The arcade machine's bot run lasts about 15 500 frames, so its short runs both stay inside the
// run (stages 6 and 18), where every throw rebuilds its ball; the full soak's both come after it,
// on the menus the run leads to. The championship's bot plays to its final, which takes it past
// 6000 frames; at 8000 both its runs stand on the menus after it.
INSTANTIATE_TEST_SUITE_P(EveryWayToPlay, FlatMemory,
                         ::testing::Values(FlatRun{"training"}, FlatRun{"level"}, FlatRun{"single"}, FlatRun{"tutorial"},
                                           FlatRun{"versus"}, FlatRun{"championship", 8000}, FlatRun{"arcade", 4000}),
                         [](const ::testing::TestParamInfo<FlatRun>& info) { return std::string(info.param.mode); });

}  // namespace
}  // namespace swish
