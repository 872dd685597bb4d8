// Training's shots reach the shot chart and its report section, though training starts straight
// on its court without the menus' services.
#include <gtest/gtest.h>

#include <fstream>

#include <nlohmann/json.hpp>

#include "support/RunProgram.h"
#include "support/TempDir.h"

namespace swish {
namespace {

// Runs the built game headless with a fixed seed and a bot for 1200 frames of 1/60 s, about 20
// seconds of play, then checks the report's per-cell tallies against the player's own totals.
TEST(TrainingChartRun, TheBotsTrainingShotsAreCountedByCell) {
    test::TempDir dir;
    const auto r = test::RunProgram(SWISH_BINARY_DIR "/swish",
                                    {"--headless", "--fixed-dt", "0.0166667", "--seed", "4", "--bot", "0.8", "--mode", "training",
                                     "--frames", "1200", "--data-dir", (dir / "data").string(), "--report",
                                     (dir / "report.json").string()},
                                    {{"XDG_DATA_HOME", (dir / "xdg").string()}});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    std::ifstream in(dir / "report.json");
    // With exceptions turned off, a missing or malformed report parses to a discarded value, which
    // the object check below rejects.
    const nlohmann::json report = nlohmann::json::parse(in, nullptr, false);
    ASSERT_TRUE(report.is_object());
    const nlohmann::json& chart = report["shotChart"];
    ASSERT_TRUE(chart.is_object()) << report.dump();
    EXPECT_EQ(chart["sessions"], 1);
    int made = 0, shots = 0;
    for (const nlohmann::json& c : chart["lastSession"]) {
        made += c["made"].get<int>();
        shots += c["made"].get<int>() + c["missed"].get<int>();
    }
    const int launched = report["player"]["shots"].get<int>();
    // At least three launches are needed, so the comparisons below cannot pass on an empty chart.
    ASSERT_GT(launched, 2);
    EXPECT_EQ(made, report["player"]["goals"].get<int>());
    // With 8 launched, 7 or 8 charted shots pass; 6 or 9 fail.
    EXPECT_GE(shots, launched - 1) << "all but a ball still in the air";
    EXPECT_LE(shots, launched);
}

}  // namespace
}  // namespace swish
