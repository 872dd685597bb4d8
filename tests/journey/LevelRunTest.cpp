/*
 * Runs the built game as a separate process and judges it from outside, by its exit code, error
 * text and the JSON report it writes. RunLevel plays one level with the computer hand and returns
 * the parsed report, in which the tests compare the level's result with the stored progress. A
 * further launch, made without the helper, covers a level number that must be refused.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "support/RunProgram.h"
#include "support/TempDir.h"

namespace swish {
namespace {

// The real program, headless, with the computer hand: from the level's start screen (and its
// guided first play) through the match to the result screen, every press through the pointer.
nlohmann::ordered_json RunLevel(const test::TempDir& dir, const std::string& level, const std::string& data) {
    // The data name picks both the report file and the data directory, so runs that share a
    // TempDir need different names.
    const std::filesystem::path report = dir / (data + ".json");
    std::vector<std::string> args = {"--headless", "--mode", "level", "--fixed-dt", "0.0166667", "--seed", "1",
                                     "--bot", "0.9", "--clock", "2026-12-22 18:00:00", "--data-dir",
                                     (dir / data).string(), "--stats-url", "http://127.0.0.1:1/", "--report",
                                     report.string()};
    if (!level.empty()) {
        args.push_back("--level");
        args.push_back(level);
    }
    const test::ProgramResult r =
        test::RunProgram(SWISH_BINARY_DIR "/swish", args, {{"XDG_DATA_HOME", (dir / "xdg").string()}});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    std::ifstream in(report);
    // With exceptions turned off, a missing or broken report gives a discarded value, for which
    // is_object() and contains() are false, so the caller's checks fail cleanly.
    return nlohmann::ordered_json::parse(in, nullptr, false);
}

TEST(LevelRun, TheBotPlaysTheGuidedFirstLevelToItsResult) {
    test::TempDir dir;
    const nlohmann::ordered_json j = RunLevel(dir, "1", "first");
    ASSERT_TRUE(j.is_object());
    ASSERT_TRUE(j.contains("level")) << j.dump();
    const auto& level = j["level"];
    EXPECT_EQ(level["id"], 1);
    ASSERT_EQ(level["result"], "pass") << level.dump();
    EXPECT_GE(level["stars"].get<int>(), 1);
    EXPECT_TRUE(level["targets"][0]["finished"].get<bool>());
    EXPECT_EQ(level["rewards"][0]["type"], "CHIP");
    // The stored progress shows the pass and the guide is done.
    EXPECT_EQ(j["prefs"]["Level_1"], 1);
    EXPECT_EQ(j["prefs"]["Level_Star_1"], level["stars"]);
    EXPECT_EQ(j["prefs"]["Guide_1"], 1);
    // The balance before the reward is taken as 500, so a reward of 120 coins must leave 620.
    EXPECT_EQ(j["prefs"]["Coin_Count"].get<int>(), 500 + level["rewards"][0]["amount"].get<int>());
}

TEST(LevelRun, WithoutALevelTheCurrentStagePlaysAndAnUnknownOneIsRefused) {
    test::TempDir dir;
    const nlohmann::ordered_json j = RunLevel(dir, "", "current");
    ASSERT_TRUE(j.contains("level")) << j.dump();
    EXPECT_EQ(j["level"]["id"], 1);
    // This holds only while the shipped journey has no level 61; adding one means choosing a
    // higher number here.
    const test::ProgramResult bad = test::RunProgram(
        SWISH_BINARY_DIR "/swish", {"--headless", "--mode", "level", "--level", "61", "--frames", "2", "--data-dir",
                                    (dir / "bad").string()});
    EXPECT_NE(bad.exitCode, 0);
    EXPECT_NE(bad.err.find("no level 61"), std::string::npos) << bad.err;
}

}  // namespace
}  // namespace swish
