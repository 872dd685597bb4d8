// The training court played by the bot in the real program: a run is repeatable from its seed,
// so a change that should not alter play can be checked against the report of the same seed.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <nlohmann/json.hpp>

#include "platform/prefs/PlayerPrefs.h"
#include "support/RunProgram.h"
#include "support/TempDir.h"

namespace swish {
namespace {

class TrainingRunTest : public ::testing::Test {
protected:
    test::TempDir dir;
    int runs = 0;

    // A bot's training run of `frames` on a fixed clock, each run with a fresh data folder and no
    // statistics server; the report without the data folder's path, which differs by design.
    nlohmann::ordered_json Run(int seed, int frames = 3000) {
        const std::string name = "run" + std::to_string(runs++);
        const std::filesystem::path data = dir / name;
        const std::filesystem::path report = dir / (name + ".json");
        const test::ProgramResult r = test::RunProgram(
            SWISH_BINARY_DIR "/swish",
            {"--headless", "--mode", "training", "--fixed-dt", "0.0166667", "--seed", std::to_string(seed),
             "--frames", std::to_string(frames), "--bot", "0.9", "--clock", "2026-12-22 18:00:00", "--data-dir",
             data.string(), "--stats-url", "http://127.0.0.1:1/", "--report", report.string()},
            {{"XDG_DATA_HOME", (dir / "xdg").string()}});
        EXPECT_EQ(r.exitCode, 0) << r.err;
        std::ifstream in(report);
        nlohmann::ordered_json j = nlohmann::ordered_json::parse(in, nullptr, false);
        if (j.is_object()) j.erase("prefsPath");
        if (j.is_object()) j.erase("frameTimes");  // the wall clock's, not the game's
        return j;
    }
};

TEST_F(TrainingRunTest, TheSameSeedPlaysTheSameMatch) {
    const nlohmann::ordered_json first = Run(1);
    ASSERT_TRUE(first.is_object());
    ASSERT_TRUE(first.contains("player"));
    ASSERT_TRUE(first.contains("training"));
    // Enough play that the comparison means something: shots, goals and misses.
    const auto& player = first["player"];
    EXPECT_GE(player["shots"].get<int>(), 10) << player.dump();
    EXPECT_GT(player["goals"].get<int>(), 0) << player.dump();
    EXPECT_LT(player["goals"].get<int>(), player["shots"].get<int>()) << player.dump();

    const nlohmann::ordered_json second = Run(1);
    EXPECT_EQ(first.dump(2), second.dump(2));

    // And the seed is what decides it: another seed plays other spots.
    const nlohmann::ordered_json other = Run(2);
    EXPECT_NE(first["training"].dump(), other["training"].dump());
}

// The pause's Menu leaves the court for the main page, as every match's pause does, rather than
// starting the training over on the same court.
TEST_F(TrainingRunTest, MenuOnThePauseScreenGoesToTheMainPage) {
    const std::filesystem::path data = dir / "menu";
    {
        std::filesystem::create_directories(data);
        PrefStore store(data / "prefs.db");
        store.SetInt("New_Guide", 0);
        for (int id = 1; id <= 13; ++id) store.SetInt("Guide_" + std::to_string(id), 1);
    }
    // Into training from the mini-games page, as a player goes.
    const test::ProgramResult r = test::RunProgram(
        SWISH_BINARY_DIR "/swish",
        {"--headless", "--drive", "--scene", "StartScene", "--page", "MINI_GAMES", "--fixed-dt", "0.0166667", "--seed",
         "3", "--clock", "2026-12-22 18:00:00", "--data-dir", data.string()},
        {{"XDG_DATA_HOME", (dir / "xdg").string()}},
        "frames 120\ntap Training\nframes 300\ntap PauseButton\nframes 60\nreport scene ui\ntap Menu\nframes 400\n"
        "report scene\n");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    std::istringstream lines(r.out);
    std::vector<nlohmann::json> reports;
    for (std::string line; std::getline(lines, line);)
        if (line.rfind("{", 0) == 0) reports.push_back(nlohmann::json::parse(line));
    ASSERT_EQ(reports.size(), 2u) << r.out;
    ASSERT_EQ(reports[0]["scene"], "S6");
    ASSERT_NE(reports[0]["ui"].dump().find("\"Menu\""), std::string::npos) << "the pause screen shows: " << reports[0].dump();
    EXPECT_EQ(reports[1]["scene"], "StartScene");
}

}  // namespace
}  // namespace swish
