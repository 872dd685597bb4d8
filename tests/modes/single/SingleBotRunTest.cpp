// The game itself, headless, with the computer's hand: every single mode, a few missions and the
// tutorial are played to their result screens by the bot, through the same pointer a player uses.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "support/RunProgram.h"
#include "support/TempDir.h"

namespace swish {
namespace {

// One parameter of the suite. The args follow the fixed flags that RunToResult passes, and the
// name generator of the suite reads args[2] and args[3], so the mode or mission option and its
// value have to keep those two places.
struct BotRun {
    std::vector<std::string> args;
    std::vector<std::string> results;  // what the run may end with
};

class SingleBotRun : public ::testing::TestWithParam<BotRun> {};

// Plays one run with a fixed time step and seed and returns the report it wrote. A bad exit code
// is only recorded as a failure, so the caller still gets a value and has to check it with
// is_object() before reading from it. The store lies under dir: two calls with the same dir
// continue the same player, a new dir starts a new one.
nlohmann::json RunToResult(const std::vector<std::string>& modeArgs, const test::TempDir& dir) {
    std::vector<std::string> args = {"--headless", "--fixed-dt", "0.0166667", "--seed", "3", "--bot", "0.9",
                                     "--data-dir", (dir / "data").string(), "--report", (dir / "report.json").string()};
    args.insert(args.end(), modeArgs.begin(), modeArgs.end());
    const auto r = test::RunProgram(SWISH_BINARY_DIR "/swish", args, {{"XDG_DATA_HOME", (dir / "xdg").string()}});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    std::ifstream in(dir / "report.json");
    // With exceptions turned off, a missing or broken report gives a discarded value, for which
    // is_object() is false.
    return nlohmann::json::parse(in, nullptr, false);
}

// The coins a new player starts with.
int StartingCoins() {
    // A directory of its own, so the count comes from an untouched store and not from the one the
    // calling test has just played in.
    test::TempDir dir;
    const std::vector<std::string> args = {"--headless", "--frames", "1", "--mode", "single", "--data-dir",
                                           (dir / "data").string(), "--report", (dir / "report.json").string()};
    test::RunProgram(SWISH_BINARY_DIR "/swish", args, {{"XDG_DATA_HOME", (dir / "xdg").string()}});
    std::ifstream in(dir / "report.json");
    const nlohmann::json report = nlohmann::json::parse(in, nullptr, false);
    // A store without the key counts as 0 coins, while -1 marks a report that could not be read.
    return report.is_object() ? report["prefs"].value("Coin_Count", 0) : -1;
}

TEST_P(SingleBotRun, PlaysToItsResultByItself) {
    test::TempDir dir;
    const nlohmann::json report = RunToResult(GetParam().args, dir);
    ASSERT_TRUE(report.is_object());
    const nlohmann::json& s = report["single"];
    ASSERT_TRUE(s.is_object());
    // Reading a null as a string would throw. The empty string is in no list of allowed results,
    // so a run without a result fails the next check with a readable message.
    const std::string result = s["result"].is_string() ? s["result"].get<std::string>() : "";
    EXPECT_NE(std::find(GetParam().results.begin(), GetParam().results.end(), result), GetParam().results.end())
        << "ended with \"" << result << "\"";
    EXPECT_GT(s["shots"].get<int>(), 0);
    // A null mission marks a plain match, which keeps a record and pays coins. A mission is
    // checked for its finished flag instead.
    if (s["mission"].is_null()) {
        // What the report says was earned is what the store holds.
        EXPECT_GE(s["record"].get<int>(), s["score"].get<int>());
        EXPECT_GT(s["coins"].get<int>(), 0);
        // The test's directory was new before the run, so the stored coins are the starting amount
        // plus this one match.
        EXPECT_EQ(report["prefs"]["Coin_Count"].get<int>(), StartingCoins() + s["coins"].get<int>());
    } else {
        EXPECT_EQ(s["mission"]["finished"].get<bool>(), result == "pass");
    }
}

INSTANTIATE_TEST_SUITE_P(
    EveryMode, SingleBotRun,
    ::testing::Values(BotRun{{"--mode", "single", "--single", "CHALLENGE"}, {"pass", "fail"}},
                      BotRun{{"--mode", "single", "--single", "ARCADE"}, {"win", "lose"}},
                      BotRun{{"--mode", "single", "--single", "TIME_ATTACK"}, {"win", "lose"}},
                      BotRun{{"--mode", "single", "--single", "NOT_MISS"}, {"win", "lose"}},
                      BotRun{{"--mode", "single", "--single", "FREE_THROW"}, {"win", "lose"}},
                      BotRun{{"--mode", "single", "--single", "THREE_POINT"}, {"win", "lose"}},
                      BotRun{{"--mode", "single", "--mission", "3"}, {"pass", "fail"}},
                      BotRun{{"--mode", "single", "--mission", "12"}, {"pass", "fail"}}),
    [](const ::testing::TestParamInfo<BotRun>& info) {
        // Test names may not hold dashes, so the two leading ones are cut: "--single" with
        // "ARCADE" becomes "single_ARCADE", and "--mission" with "12" becomes "mission_12".
        std::string name = info.param.args[2].substr(2) + "_" + info.param.args[3];
        return name;
    });

// Besides the tutorial's own state, the stored New_Guide value has to be 0 once the run is over.
TEST(TutorialBotRun, FollowsTheGuidedTapsAndSwipesToTheReward) {
    test::TempDir dir;
    const nlohmann::json report = RunToResult({"--mode", "tutorial"}, dir);
    ASSERT_TRUE(report.is_object());
    EXPECT_EQ(report["tutorial"]["step"], 6);
    EXPECT_EQ(report["tutorial"]["finished"], true);
    EXPECT_EQ(report["tutorial"]["skipped"], false);
    EXPECT_EQ(report["prefs"]["New_Guide"], 0);
}

// The shots of each match by court cell, in the report and in the store across two runs.
TEST(ShotChartBotRun, EachMatchsShotsAreKeptByCellAcrossRuns) {
    // One directory for both runs: the second has to find the matches the first has stored.
    test::TempDir dir;
    // Adds up the made and missed shots of a list of cells, and checks on the way that each cell
    // lies on the grid of 9 by 5.
    const auto totals = [](const nlohmann::json& cells) {
        int made = 0, missed = 0;
        for (const nlohmann::json& c : cells) {
            EXPECT_GE(c["x"].get<int>(), 0);
            EXPECT_LT(c["x"].get<int>(), 9);
            EXPECT_GE(c["y"].get<int>(), 0);
            EXPECT_LT(c["y"].get<int>(), 5);
            EXPECT_GT(c["made"].get<int>() + c["missed"].get<int>(), 0) << "only cells with shots";
            made += c["made"].get<int>();
            missed += c["missed"].get<int>();
        }
        return std::make_pair(made, missed);
    };
    // What the store held after the previous run, zero before the first. If run one stores 10
    // shots and run two plays 8, the second check expects 18.
    int madeBefore = 0, shotsBefore = 0;
    for (int run = 1; run <= 2; ++run) {
        const nlohmann::json report = RunToResult({"--mode", "single", "--single", run == 1 ? "TIME_ATTACK" : "NOT_MISS"}, dir);
        ASSERT_TRUE(report.is_object());
        const nlohmann::json& chart = report["shotChart"];
        ASSERT_TRUE(chart.is_object()) << report.dump();
        EXPECT_EQ(chart["version"], 1);
        EXPECT_EQ(chart["grid"]["columns"], 9);
        EXPECT_EQ(chart["grid"]["rows"], 5);
        EXPECT_EQ(chart["sessions"], run);
        const nlohmann::json& s = report["single"];
        const auto [made, missed] = totals(chart["lastSession"]);
        EXPECT_EQ(made, s["goals"].get<int>()) << "every goal of the match";
        // A ball still in the air when the match ends has no outcome and is not counted.
        EXPECT_LE(made + missed, s["shots"].get<int>());
        // One ball at most may be without an outcome, so 20 shots must give 19 or 20 counted ones.
        EXPECT_GE(made + missed, s["shots"].get<int>() - 1);
        const auto [allMade, allMissed] = totals(chart["cells"]);
        EXPECT_EQ(allMade, madeBefore + made) << "the stored matches add up";
        EXPECT_EQ(allMade + allMissed, shotsBefore + made + missed);
        madeBefore = allMade;
        shotsBefore = allMade + allMissed;
    }
}

TEST(SingleModeArguments, AnUnknownModeOrMissionIsRefusedWithTheChoices) {
    test::TempDir dir;
    // Each row pairs the arguments with a piece of the error text that has to name the valid
    // choices. "3x" is there because a lenient number parser would read it as mission 3.
    const struct {
        std::vector<std::string> args;
        std::string says;
    } cases[] = {
        {{"--mode", "single", "--single", "HORSE"}, "TIME_ATTACK"},
        {{"--mode", "single", "--mission", "999"}, "missions 1 to"},
        {{"--mode", "single", "--mission", "3x"}, "missions 1 to"},
        {{"--mode", "single", "--single", "ARCADE", "--mission", "3"}, "is played in TIME_ATTACK"},
    };
    for (const auto& c : cases) {
        std::vector<std::string> args = {"--headless", "--frames", "1", "--data-dir", (dir / "data").string()};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const auto r = test::RunProgram(SWISH_BINARY_DIR "/swish", args, {{"XDG_DATA_HOME", (dir / "xdg").string()}});
        // The last argument is the refused value in the first three rows, which tells the rows
        // apart when one fails.
        EXPECT_EQ(r.exitCode, 2) << c.args.back();
        EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
    }
}

}  // namespace
}  // namespace swish
