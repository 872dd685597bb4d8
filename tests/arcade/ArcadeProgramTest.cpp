/*
 * Runs the game binary as a child process, with no window and a bot at the controls, then judges
 * the arcade run by its exit code and the JSON report it leaves in a temporary directory.
 */
#include <gtest/gtest.h>

#include <fstream>

#include <nlohmann/json.hpp>

#include "support/RunProgram.h"
#include "support/TempDir.h"

using namespace swish;

TEST(ArcadeProgram, AHeadlessBotPlaysARunToItsEndAndReportsIt) {
    test::TempDir dir;
    const auto r = test::RunProgram(SWISH_BINARY_DIR "/swish",
                                    {"--headless", "--seed", "4", "--fixed-dt", "0.0166667", "--bot", "0", "--mode", "arcade",
                                     "--data-dir", (dir / "data").string(), "--report", (dir / "report.json").string()},
                                    {{"XDG_DATA_HOME", (dir / "xdg").string()}});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    std::ifstream in(dir / "report.json");
    // With exceptions off, a missing or broken report parses to a discarded value, which the
    // object check stops before a key is read.
    const nlohmann::json report = nlohmann::json::parse(in, nullptr, false);
    ASSERT_TRUE(report.is_object());
    const nlohmann::json& arcade = report["arcade"];
    for (const char* key : {"stage", "score", "result", "accuracy", "prizes", "relives"}) EXPECT_TRUE(arcade.contains(key)) << key;
    EXPECT_EQ(arcade["result"], "over") << arcade.dump();
    EXPECT_GE(arcade["stage"].get<int>(), 1);
    EXPECT_LE(arcade["relives"].get<int>(), 1);
    ASSERT_FALSE(arcade["prizes"].empty());
    EXPECT_EQ(arcade["prizes"][0]["type"], "Coin");
    // The prize grows by 500 coins a stage: a run that ended in stage 3 must report 1500.
    EXPECT_EQ(arcade["prizes"][0]["amount"].get<int>(), 500 * arcade["stage"].get<int>());
    // The run ended with its end screen, not at the safety cap.
    EXPECT_LT(report["simulatedSeconds"].get<double>(), 30.0 * 60.0);
}
