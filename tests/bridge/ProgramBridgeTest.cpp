// The game's command line for the bridge: the native host and the statistics address.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "bridge/StatsServerProcess.h"
#include "support/RunProgram.h"
#include "support/TempDir.h"

namespace swish {
namespace {

// Runs the built game with its XDG data home inside the test's directory, so a run does not touch
// the data of whoever starts the tests. The environment is taken by value because this entry is
// added to it, replacing one a caller may have set.
test::ProgramResult Swish(const test::TempDir& dir, std::vector<std::string> args, std::map<std::string, std::string> env = {}) {
    env["XDG_DATA_HOME"] = (dir / "xdg").string();
    return test::RunProgram(SWISH_BINARY_DIR "/swish", args, env);
}

TEST(ProgramBridgeTest, AnUnknownNativeHostOrAStatisticsAddressThatIsNotWebStopsStartUp) {
    struct Case {
        std::vector<std::string> args;
        std::map<std::string, std::string> env;
        const char* message;
    };
    // The last row has a host and port but no scheme. It arrives through the environment, and the
    // message must name that source, not the option.
    const Case cases[] = {
        {{"--native-host", "phone"}, {}, "--native-host expects desktop or offline, got \"phone\""},
        {{"--stats-url", "file:///etc/passwd"}, {}, "--stats-url expects an http:// or https:// address"},
        {{}, {{"SWISH_STATS_URL", "127.0.0.1:8787"}}, "SWISH_STATS_URL expects an http:// or https:// address"},
    };
    for (const auto& c : cases) {
        test::TempDir dir;
        // The limit of one frame ends the run even if a bad setting were accepted.
        std::vector<std::string> args = {"--headless", "--frames", "1", "--data-dir", (dir / "d").string()};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const auto r = Swish(dir, args, c.env);
        EXPECT_EQ(r.exitCode, 2) << c.message;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
    }
}

TEST(ProgramBridgeTest, TheCheckInReachesTheServerNamedOnTheCommandLineOrInTheEnvironment) {
    test::StatsServerProcess server;
    test::TempDir dir;
    // Each run gets its own data directory. With a shared one, the second run would find the first
    // run's account and send an enter without a check-in.
    const auto viaOption = Swish(dir, {"--headless", "--frames", "3", "--native-host", "offline", "--stats-url",
                                       server.Url(), "--data-dir", (dir / "a").string()});
    EXPECT_EQ(viaOption.exitCode, 0) << viaOption.err;
    const auto viaEnv = Swish(dir, {"--headless", "--frames", "3", "--data-dir", (dir / "b").string()},
                              {{"SWISH_STATS_URL", server.Url()}});
    EXPECT_EQ(viaEnv.exitCode, 0) << viaEnv.err;

    std::vector<std::string> versions;
    for (const auto& line : server.Reports()) {
        const auto report = nlohmann::json::parse(line);
        // The server may hold enter reports too, so only the check-ins are collected. They come
        // oldest first, which matches the order of the two runs.
        if (report.contains("checkin")) versions.push_back(report["checkin"]["version"]);
    }
    // The offline host has no version to give; the desktop host answers the game's own.
    EXPECT_EQ(versions, (std::vector<std::string>{"0.0.0", SWISH_VERSION}));
}

TEST(ProgramBridgeTest, TheDesktopHostShowsInTheReport) {
    test::TempDir dir;
    const auto report = dir / "report.json";
    // 120 frames of 0.02 s make 2.4 s, enough for the first availability poll after one second.
    // Nothing is expected to listen on port 1, and a failed check-in must not change the exit
    // code.
    const auto r = Swish(dir, {"--headless", "--frames", "120", "--fixed-dt", "0.02", "--data-dir", (dir / "d").string(), "--report", report.string(),
                               "--stats-url", "http://127.0.0.1:1/index.php"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    std::ifstream in(report);
    const auto j = nlohmann::json::parse(in);
    EXPECT_EQ(j["nativeHost"]["host"], "desktop");
    EXPECT_EQ(j["nativeHost"]["purchase"]["visible"], false);
    EXPECT_EQ(j["sdk"]["host"], "desktop");
    EXPECT_EQ(j["sdk"]["hasAd"], true);
    // The desktop provider has a video and a banner ready once the first poll is answered.
    EXPECT_EQ(j["sdk"]["hasVideo"], true);
    EXPECT_EQ(j["sdk"]["hasBanner"], true);
    EXPECT_EQ(j["sdk"]["playerId"], 0);  // the statistics server was not there
}

}  // namespace
}  // namespace swish
