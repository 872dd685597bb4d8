// The `swish` program from the outside: its command line, a headless scripted run with a report,
// saved data between runs, and start-up stopping on broken configuration.
#include <gtest/gtest.h>

#include <algorithm>

#include <csignal>
#include <fstream>
#include <sys/wait.h>
#include <unistd.h>
#include <nlohmann/json.hpp>

#include "platform/prefs/PlayerPrefs.h"
#include "support/RunProgram.h"
#include "support/TempDir.h"

namespace swish {
namespace {

class ProgramTest : public ::testing::Test {
protected:
    test::TempDir dir;
    std::filesystem::path data = dir / "data";

    // Every run gets its own data folder through the environment too, so that no test can touch
    // the real user's saved game.
    test::ProgramResult Swish(std::vector<std::string> args) {
        return test::RunProgram(SWISH_BINARY_DIR "/swish", args, {{"XDG_DATA_HOME", (dir / "xdg").string()}});
    }
    nlohmann::json Report(const std::filesystem::path& file) {
        std::ifstream in(file);
        return nlohmann::json::parse(in, nullptr, false);
    }
    void WriteFile(const std::filesystem::path& file, const std::string& text) {
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file) << text;
    }
};

TEST_F(ProgramTest, HelpAndVersion) {
    const auto help = Swish({"--help"});
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_EQ(help.out.rfind("Usage: swish", 0), 0u);
    for (const char* option : {"--data-dir", "--assets", "--headless", "--seed", "--fixed-dt", "--frames", "--script",
                               "--report"})
        EXPECT_NE(help.out.find(option), std::string::npos) << option;
    // The scenes --scene opens and the ways to play, named where the options are.
    EXPECT_NE(help.out.find("Scenes (--scene): "), std::string::npos) << help.out;
    EXPECT_NE(help.out.find("S1 S2 S3 S4 S5"), std::string::npos) << help.out;
    EXPECT_NE(help.out.find("StartScene"), std::string::npos) << help.out;
    EXPECT_NE(help.out.find("Ways to play (--mode): "), std::string::npos) << help.out;
    EXPECT_NE(help.out.find("training"), std::string::npos) << help.out;
    const auto unknown = Swish({"--headless", "--scene", "S9", "--frames", "1", "--data-dir", data.string()});
    EXPECT_EQ(unknown.exitCode, 2);
    EXPECT_NE(unknown.err.find("no scene named \"S9\" (known: "), std::string::npos) << unknown.err;
    EXPECT_NE(unknown.err.find("S1 S2 S3 S4 S5"), std::string::npos) << unknown.err;
    const auto version = Swish({"--version"});
    EXPECT_EQ(version.exitCode, 0);
    EXPECT_EQ(version.out.rfind(std::string("swish ") + SWISH_VERSION + "\n", 0), 0u) << version.out;
    EXPECT_NE(version.out.find("data:   " + (dir / "xdg" / "swish").string() + "\n"), std::string::npos) << version.out;
    EXPECT_NE(version.out.find("cache:  /"), std::string::npos) << version.out;
    EXPECT_NE(version.out.find("assets: /"), std::string::npos) << version.out;
    EXPECT_FALSE(std::filesystem::exists(dir / "xdg")) << "--help and --version touch no saved data";
}

TEST_F(ProgramTest, BadCommandLinesStopWithAMessage) {
    struct Case {
        std::vector<std::string> args;
        const char* message;
    };
    const Case cases[] = {
        {{"--fly"}, "unknown option \"--fly\""},
        {{"--frames"}, "--frames needs a value"},
        {{"--frames", "-1"}, "--frames expects"},
        {{"--frames", "ten"}, "--frames expects"},
        {{"--fixed-dt", "0"}, "--fixed-dt expects"},
        {{"--seed", "1.5"}, "--seed expects"},
        {{"--data-dir"}, "--data-dir needs a value"},
        {{"--clock", "2026-02-30 10:00:00"}, "--clock expects a local time"},
        {{"--clock", "tomorrow"}, "--clock expects a local time"},
        {{"--headless", "--assets", "/nonexistent/assets", "--frames", "1"}, "no asset folder at /nonexistent/assets"},
        {{"--headless", "--frames", "1", "--script", "/nonexistent/script.txt"}, "script.txt"},
        {{"--headless", "--frames", "1", "--script", "/tmp"}, "is a folder"},
        {{"--headless", "--frames", "1", "--script", "/dev/zero"}, "larger than"},
        {{"--bot", "nan"}, "--bot expects"},
        {{"--bot", "inf"}, "--bot expects"},
        {{"--bot", "1.5"}, "--bot expects"},
        {{"--headless", "--bot-follow-hint"}, "give --bot SKILL too"},
        {{"--headless", "--frames", "1", "--report-memory"}, "--report-memory adds to the report"},
        {{"--headless", "--canvas", "640"}, "--canvas expects a size as WxH"},
        {{"--headless", "--canvas", "0x960"}, "--canvas expects a size as WxH"},
        {{"--headless", "--canvas", "640x960x2"}, "--canvas expects a size as WxH"},
        {{"--canvas", "640x960"}, "--canvas lays out a run without a window"},
        {{"--headless", "--canvas", "640x960", "--record", "/tmp/x.json"}, "--canvas is not kept in recordings"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args.front());
        const auto r = Swish(c.args);
        EXPECT_EQ(r.exitCode, 2);
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
    }
}

// A normal run says nothing unless something is wrong: no version or check-in text, no line per
// swipe, no failed statistics connection (statistics are off unless asked for); SWISH_DEBUG
// brings the debugging lines back.
TEST_F(ProgramTest, ANormalRunPrintsNothingButRealProblems) {
    const std::vector<std::string> args{"--headless", "--seed", "3", "--fixed-dt", "0.02", "--frames", "400",
                                        "--bot", "0.9", "--data-dir", data.string()};
    const std::string program = SWISH_BINARY_DIR "/swish";
    const auto quiet = test::RunProgram(program, args,
                                        {{"XDG_DATA_HOME", (dir / "xdg").string()}, {"SWISH_STATS_URL", ""}, {"SWISH_DEBUG", ""}});
    ASSERT_EQ(quiet.exitCode, 0) << quiet.err;
    EXPECT_EQ(quiet.err, "");
    const auto debug = test::RunProgram(program, args,
                                        {{"XDG_DATA_HOME", (dir / "xdg").string()}, {"SWISH_STATS_URL", ""}, {"SWISH_DEBUG", "1"}});
    ASSERT_EQ(debug.exitCode, 0) << debug.err;
    EXPECT_NE(debug.err.find("drag dis = "), std::string::npos) << debug.err;
}

// The ways to play with a computer hand say nothing either: the guides finishing, the computer's
// choice of shot and the championship's rounds are debugging lines.
TEST_F(ProgramTest, BotRunsOfEveryWayToPlayPrintNothing) {
    const std::string program = SWISH_BINARY_DIR "/swish";
    for (const std::string mode : {"level", "versus", "championship"}) {
        SCOPED_TRACE(mode);
        auto args = [&](const std::string& data) {
            return std::vector<std::string>{"--headless", "--mode", mode, "--seed", "3", "--fixed-dt", "0.02", "--frames", "5000",
                                            "--bot", "0.8", "--data-dir", (dir / data).string()};
        };
        const auto quiet = test::RunProgram(program, args("quiet-" + mode),
                                            {{"XDG_DATA_HOME", (dir / "xdg").string()}, {"SWISH_STATS_URL", ""}, {"SWISH_DEBUG", ""}});
        ASSERT_EQ(quiet.exitCode, 0) << quiet.err;
        EXPECT_EQ(quiet.err, "");
        const auto debug = test::RunProgram(program, args("debug-" + mode),
                                            {{"XDG_DATA_HOME", (dir / "xdg").string()}, {"SWISH_STATS_URL", ""}, {"SWISH_DEBUG", "1"}});
        EXPECT_NE(debug.err.find("drag dis = "), std::string::npos) << debug.err.substr(0, 400);
    }
}

// The level that teaches bank shots, its guide included, passed by a hand that banks only the way
// the hint on the screen shows: every one of its swipes went along the hint.
TEST_F(ProgramTest, TheBankShotStageIsPassedByAHandFollowingTheHint) {
    const auto r = Swish({"--headless", "--mode", "level", "--level", "3", "--bot", "0.8", "--bot-follow-hint", "--seed", "2",
                          "--fixed-dt", "0.0166666667", "--frames", "2400", "--data-dir", data.string(), "--report",
                          (dir / "report.json").string()});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const nlohmann::json report = Report(dir / "report.json");
    ASSERT_TRUE(report.contains("bot")) << report.dump().substr(0, 400);
    EXPECT_EQ(report["bot"]["followHint"], true);
    EXPECT_GT(report["bot"]["swipes"].get<int>(), 1);
    EXPECT_EQ(report["bot"]["hintSwipes"], report["bot"]["swipes"]);
    // Passed and stored: the run went back to the map with the level's stars kept.
    EXPECT_EQ(report["prefs"]["Level_3"], 1) << report["prefs"].dump().substr(0, 600);
    EXPECT_GE(report["prefs"]["Level_Star_3"].get<int>(), 1);
}

// A start that sends nothing does not even load the transfer library (and the thirty libraries
// under it), nor one without a window the window library (and the display and sound-server
// libraries under that); the first request loads the transfer library and goes out. A game in a
// window loads it ahead, on the side once its first screens are up, before anything is sent. The dynamic loader's own account
// says which files a run mapped.
TEST_F(ProgramTest, TheTransferAndWindowLibrariesAreLoadedOnlyByARunThatUsesThem) {
    const std::vector<std::string> args{"--headless", "--seed", "1", "--fixed-dt", "0.0166667", "--frames", "2",
                                        "--bot", "0.9", "--mode", "versus", "--data-dir", data.string()};
    const auto offline = test::RunProgram(SWISH_BINARY_DIR "/swish", args,
                                          {{"XDG_DATA_HOME", (dir / "xdg").string()}, {"SWISH_STATS_URL", ""}, {"LD_DEBUG", "files"}});
    ASSERT_EQ(offline.exitCode, 0) << offline.err.substr(0, 2000);
    ASSERT_NE(offline.err.find("libBulletDynamics"), std::string::npos) << "the loader's account is missing";
    EXPECT_EQ(offline.err.find("libcurl"), std::string::npos);
    // (Only SDL itself is looked for: a build that links the GL dispatch library maps the X client
    // library through that, window or not.)
    EXPECT_EQ(offline.err.find("libSDL2"), std::string::npos);

    std::vector<std::string> sending = args;
    sending.insert(sending.end(), {"--stats-url", "http://127.0.0.1:1/"});
    const auto online = test::RunProgram(SWISH_BINARY_DIR "/swish", sending,
                                         {{"XDG_DATA_HOME", (dir / "xdg").string()}, {"LD_DEBUG", "files"}});
    ASSERT_EQ(online.exitCode, 0) << online.err.substr(0, 2000);
    EXPECT_NE(online.err.find("libcurl.so.4"), std::string::npos) << "the statistics post loads it";
    EXPECT_EQ(online.err.find("network: cannot load"), std::string::npos);

    const auto windowed = [&](const char* frames) {
        return test::RunProgram(SWISH_BINARY_DIR "/swish", {"--fixed-dt", "0.05", "--frames", frames, "--data-dir", data.string()},
                                {{"XDG_DATA_HOME", (dir / "xdg").string()}, {"SWISH_STATS_URL", ""},
                                 {"SDL_VIDEODRIVER", "offscreen"}, {"LD_DEBUG", "files"}});
    };
    const auto firstScreens = windowed("20");  // one second
    ASSERT_EQ(firstScreens.exitCode, 0) << firstScreens.err.substr(0, 2000);
    EXPECT_NE(firstScreens.err.find("libSDL2"), std::string::npos);
    EXPECT_EQ(firstScreens.err.find("libcurl"), std::string::npos) << "the first screens do not wait for it";
    const auto later = windowed("100");  // five seconds
    ASSERT_EQ(later.exitCode, 0) << later.err.substr(0, 2000);
    EXPECT_NE(later.err.find("libcurl.so.4"), std::string::npos) << "a windowed game loads it ahead";
}

// Without a display the game does not run invisibly: one line says so and how to run without a
// window, and it fails. Only a driver asked for by name draws nowhere.
TEST_F(ProgramTest, WithoutADisplayItSaysSoInOneLineAndFails) {
    const auto r = test::RunProgram(SWISH_BINARY_DIR "/swish", {"--frames", "5", "--data-dir", data.string()},
                                    {{"XDG_DATA_HOME", (dir / "xdg").string()}, {"DISPLAY", ""}, {"WAYLAND_DISPLAY", ""},
                                     {"SDL_VIDEODRIVER", ""}, {"SWISH_STATS_URL", ""}});
    EXPECT_NE(r.exitCode, 0);
    EXPECT_NE(r.err.find("no display was found"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("--headless"), std::string::npos) << r.err;
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
}

TEST_F(ProgramTest, AHeadlessScriptedRunReportsItsState) {
    WriteFile(dir / "script.txt", "0.10 down 320 100\n0.20 move 320 400\n0.30 up 320 520\n0.50 back\n");
    const auto r = Swish({"--headless", "--mode", "training", "--seed", "7", "--fixed-dt", "0.02", "--frames", "50", "--data-dir",
                          data.string(), "--script", (dir / "script.txt").string(), "--report",
                          (dir / "report.json").string()});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const nlohmann::json report = Report(dir / "report.json");
    ASSERT_TRUE(report.is_object());
    EXPECT_EQ(report["frames"], 50);
    // The back key at half a second paused the match: the game's time stood still from then on.
    EXPECT_NEAR(report["simulatedSeconds"].get<double>(), 0.52, 0.03);
    EXPECT_EQ(report["training"]["paused"], true);
    EXPECT_TRUE(report["scene"].is_string());
    EXPECT_EQ(report["prefsPath"], (data / "prefs.db").string());
    EXPECT_TRUE(report["prefs"].is_object());
    EXPECT_FALSE(report.contains("memory")) << "measured memory only when asked for, so seeded runs compare whole";
    EXPECT_TRUE(std::filesystem::exists(data / "prefs.db"));
    EXPECT_FALSE(std::filesystem::exists(dir / "xdg" / "swish")) << "--data-dir replaces the default folder";
}

TEST_F(ProgramTest, AGivenWallClockRunsWithTheFramesInLocalTime) {
    struct Case {
        const char* start;
        const char* frames;  // of half a second each
        const char* end;
    };
    const Case cases[] = {
        {"2026-03-29 01:59:30", "120", "2026-03-29 03:00:30"},  // the spring change in Berlin
        {"2026-12-31 23:59:59", "4", "2027-01-01 00:00:01"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.start);
        const auto r = test::RunProgram(SWISH_BINARY_DIR "/swish",
                                        {"--headless", "--fixed-dt", "0.5", "--frames", c.frames, "--clock", c.start,
                                         "--data-dir", data.string(), "--report", (dir / "report.json").string()},
                                        {{"XDG_DATA_HOME", (dir / "xdg").string()}, {"TZ", "Europe/Berlin"}});
        ASSERT_EQ(r.exitCode, 0) << r.err;
        const nlohmann::json report = Report(dir / "report.json");
        EXPECT_EQ(report["clock"], c.end);
        EXPECT_DOUBLE_EQ(report["simulatedSeconds"].get<double>(), 0.5 * std::stoi(c.frames)) << "frames are not cut short";
    }
}

TEST_F(ProgramTest, WithoutADataDirTheStoreLivesInTheUsersDataFolder) {
    const auto r = Swish({"--headless", "--frames", "2", "--report", (dir / "report.json").string()});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(Report(dir / "report.json")["prefsPath"], (dir / "xdg" / "swish" / "prefs.db").string());
    EXPECT_TRUE(std::filesystem::exists(dir / "xdg" / "swish" / "prefs.db"));
}

TEST_F(ProgramTest, SavedValuesPersistBetweenRunsAndAreAllReported) {
    {
        std::filesystem::create_directories(data);
        PrefStore store(data / "prefs.db");
        store.SetInt("Coin_Count", 1250);
        store.SetFloat("Swipe_Sensitivity", 0.1f);
        store.SetString("PlayerName", "Mia \"the hook\"");
    }
    const nlohmann::json expected = {{"Coin_Count", 1250}, {"PlayerName", "Mia \"the hook\""}, {"Swipe_Sensitivity", 0.1}};
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE("run " + std::to_string(run));
        const auto r = Swish({"--headless", "--fixed-dt", "0.02", "--frames", "5", "--data-dir", data.string(),
                              "--report", (dir / "report.json").string()});
        ASSERT_EQ(r.exitCode, 0) << r.err;
        const nlohmann::json prefs = Report(dir / "report.json")["prefs"];
        for (const auto& [key, value] : expected.items()) EXPECT_EQ(prefs[key], value) << key;
    }
    PrefStore store(data / "prefs.db");
    EXPECT_EQ(store.GetInt("Coin_Count"), 1250);
    EXPECT_EQ(store.GetString("PlayerName"), "Mia \"the hook\"");
}

TEST_F(ProgramTest, ADamagedStoreIsMovedAsideAndTheGameStillStarts) {
    WriteFile(data / "prefs.db", "definitely not a database");
    const auto r = Swish({"--headless", "--frames", "3", "--data-dir", data.string(), "--report",
                          (dir / "report.json").string()});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_NE(r.err.find("moved aside"), std::string::npos) << r.err;
    // A fresh store: only what a first start writes (the free ball, owned and equipped).
    EXPECT_EQ(Report(dir / "report.json")["prefs"], nlohmann::json::parse(R"({"Ball_Equipped":"ball_1","Ball_ball_1":1})"));
    int aside = 0;
    for (const auto& e : std::filesystem::directory_iterator(data))
        if (e.path().filename().string().rfind("prefs.db.broken-", 0) == 0) ++aside;
    EXPECT_EQ(aside, 1);
}

TEST_F(ProgramTest, BrokenConfigurationStopsStartUpNamingFileAndField) {
    struct Case {
        const char* name;
        std::string l10n;
        const char* message;
    };
    const Case cases[] = {
        {"not JSON", "{\"Text/A\": ", "l10n/en.json: expected JSON"},
        {"wrong kind of value", "{\"Text/A\": 12}", "l10n/en.json: /Text~1A: expected a text"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto assets = dir / "assets" / c.name;
        WriteFile(assets / "l10n" / "en.json", c.l10n);
        const auto r = Swish({"--headless", "--frames", "1", "--data-dir", data.string(), "--assets", assets.string(),
                              "--report", (dir / "report.json").string()});
        EXPECT_EQ(r.exitCode, 3);
        EXPECT_NE(r.err.find("broken configuration"), std::string::npos) << r.err;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
        EXPECT_FALSE(std::filesystem::exists(dir / "report.json")) << "no report from a run that never started";
    }
}

TEST_F(ProgramTest, FindsTheAssetsOfAnInstalledOrCopiedGame) {
    // Each layout gets a table that fails to load, so the error shows which folder was chosen
    // (the source tree's own assets would load fine).
    struct Case {
        const char* name;
        std::string program;  // relative to the case's folder
        std::string assets;
    };
    const Case cases[] = {
        {"installed", "bin/swish", "share/swish/assets"},
        {"copied with its assets", "game/swish", "game/assets"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto root = dir / "layouts" / c.name;
        std::filesystem::create_directories((root / c.program).parent_path());
        std::filesystem::copy_file(SWISH_BINARY_DIR "/swish", root / c.program);
        WriteFile(root / c.assets / "l10n" / "en.json", "[]");
        const auto r = test::RunProgram((root / c.program).string(), {"--headless", "--frames", "1", "--data-dir", data.string()},
                                        {{"XDG_DATA_HOME", (dir / "xdg").string()}, {"SWISH_ASSETS", ""}});
        EXPECT_EQ(r.exitCode, 3);
        EXPECT_NE(r.err.find((root / c.assets / "l10n" / "en.json").string()), std::string::npos) << r.err;
    }
    const auto fromBuild = test::RunProgram(SWISH_BINARY_DIR "/swish", {"--headless", "--frames", "1", "--data-dir", data.string()},
                                            {{"XDG_DATA_HOME", (dir / "xdg").string()}, {"SWISH_ASSETS", ""}});
    EXPECT_EQ(fromBuild.exitCode, 0) << "a build finds the source tree's assets: " << fromBuild.err;
}

// A headless run stopped by SIGINT or SIGTERM ends like a closed window: the report is written and
// the store is closed properly (its write-ahead log folded back and removed).
TEST_F(ProgramTest, AStopSignalEndsAHeadlessRunWithItsReportAndAClosedStore) {
    for (const int signal : {SIGTERM, SIGINT}) {
        SCOPED_TRACE(signal);
        const std::filesystem::path report = dir / ("report-" + std::to_string(signal) + ".json");
        std::filesystem::remove_all(data);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            execl(SWISH_BINARY_DIR "/swish", "swish", "--headless", "--fixed-dt", "0.02", "--data-dir", data.c_str(),
                  "--native-host", "offline", "--report", report.c_str(), static_cast<char*>(nullptr));
            _exit(127);
        }
        // The run is under way once its store exists; wait for that (bounded), then stop it.
        for (int i = 0; i < 2000 && !std::filesystem::exists(data / "prefs.db"); ++i) usleep(5000);
        usleep(200000);
        kill(child, signal);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status)) << "killed instead of stopping";
        EXPECT_EQ(WEXITSTATUS(status), 128 + signal);
        std::ifstream in(report);
        ASSERT_TRUE(in) << "no report";
        const auto json = nlohmann::json::parse(in);
        EXPECT_GE(json["frames"].get<long>(), 0);
        EXPECT_FALSE(std::filesystem::exists(data / "prefs.db-wal"));
    }
}

TEST_F(ProgramTest, AReportThatCannotBeWrittenFailsTheRun) {
    const auto r = Swish({"--headless", "--frames", "1", "--data-dir", data.string(), "--report",
                          (dir / "missing-folder" / "report.json").string()});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.err.find("cannot write the report"), std::string::npos) << r.err;
}

TEST_F(ProgramTest, AHeadlessBotRunWithoutFramesEndsShortlyAfterItsResultWithTheReport) {
    // A time attack lasts a minute: the run ends on its own, a couple of seconds after the result.
    const auto r = Swish({"--headless", "--seed", "3", "--fixed-dt", "0.0166667", "--bot", "1", "--mode", "single",
                          "--single", "TIME_ATTACK", "--data-dir", data.string(), "--report", (dir / "report.json").string()});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const nlohmann::json report = Report(dir / "report.json");
    ASSERT_TRUE(report.is_object());
    EXPECT_TRUE(report["single"]["result"].is_string()) << report["single"].dump();
    const double seconds = report["simulatedSeconds"].get<double>();
    EXPECT_GT(seconds, 60.0);
    EXPECT_LT(seconds, 75.0);
    // The result screen's controls are what the report lists.
    ASSERT_TRUE(report["ui"]["controls"].is_array());
    EXPECT_FALSE(report["ui"]["controls"].empty());
    for (const auto& c : report["ui"]["controls"]) {
        for (const char* key : {"name", "text", "x", "y", "w", "h", "interactable"}) EXPECT_TRUE(c.contains(key)) << key;
        EXPECT_GE(c["x"].get<double>(), 0.0);
        EXPECT_LE(c["x"].get<double>() + c["w"].get<double>(), 640.0 + 1e-3);
    }

    // --frames still decides alone.
    const auto capped = Swish({"--headless", "--fixed-dt", "0.0166667", "--bot", "1", "--frames", "30", "--mode", "single",
                               "--data-dir", data.string(), "--report", (dir / "short.json").string()});
    ASSERT_EQ(capped.exitCode, 0) << capped.err;
    EXPECT_EQ(Report(dir / "short.json")["frames"], 30);
}

}  // namespace
}  // namespace swish
