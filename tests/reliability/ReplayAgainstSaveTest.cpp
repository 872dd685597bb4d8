// A replay is the player's own run played again, not a run of its own: it starts from the save its
// recording started from and leaves the save on disk as it found it, however often it is played.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "platform/prefs/PlayerPrefs.h"
#include "player/UserData.h"
#include "support/RunProgram.h"
#include "support/TempDir.h"

namespace swish {
namespace {

// The report without what the wall clock or the data folder decide.
nlohmann::ordered_json GameState(const std::filesystem::path& report) {
    std::ifstream in(report);
    nlohmann::ordered_json j = nlohmann::ordered_json::parse(in, nullptr, false);
    if (j.is_object()) {
        j.erase("prefsPath");
        j.erase("frameTimes");
    }
    return j;
}

// A replay plays against the save its run started from, carried in the recording, and leaves the
// player's own save as it is: replayed on the folder the run changed (whose save is no longer the
// one it started from), twice, it still ends in the run's state, and the folder's save is untouched.
TEST(Reliability, AReplayPlaysAgainstTheSaveItStartedFromAndNeverTouchesThePlayersSave) {
    test::TempDir dir;
    const std::filesystem::path data = dir / "player";
    {
        PrefStore save(data / "prefs.db");
        save.SetInt(UserData::k_Coins, 1000);
        save.SetInt(UserData::k_Cashes, 5);
    }
    const std::filesystem::path file = dir / "level.json";
    const std::filesystem::path report = dir / "level-report.json";
    const auto run = test::RunProgram(SWISH_BINARY_DIR "/swish",
                                      {"--headless", "--mode", "level", "--level", "1", "--bot", "0.9", "--seed", "4",
                                       "--fixed-dt", "0.0166667", "--frames", "1300", "--clock", "2028-06-01 10:00:00",
                                       "--data-dir", data.string(), "--record", file.string(), "--report",
                                       report.string()});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const nlohmann::ordered_json recorded = GameState(report);
    const auto afterRun = PrefStore::ReadFile(data / "prefs.db");
    ASSERT_TRUE(afterRun);
    ASSERT_NE(afterRun->at(UserData::k_Coins), PrefValue(1000)) << "the run earned nothing, so the save did not move";
    std::error_code ec;
    const auto analyticsSize = std::filesystem::file_size(data / "analytics.jsonl", ec);
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE("replay " + std::to_string(i + 1));
        const std::filesystem::path replayed = dir / ("level-replayed" + std::to_string(i) + ".json");
        const auto r = test::RunProgram(SWISH_BINARY_DIR "/swish", {"--replay", file.string(), "--headless", "--data-dir",
                                                                    data.string(), "--report", replayed.string()});
        ASSERT_EQ(r.exitCode, 0) << r.err;
        EXPECT_EQ(recorded.dump(2), GameState(replayed).dump(2));
        EXPECT_EQ(PrefStore::ReadFile(data / "prefs.db"), afterRun) << "the replay changed the player's save";
        EXPECT_EQ(std::filesystem::file_size(data / "analytics.jsonl", ec), analyticsSize) << "its analytics were logged again";
    }
}

}  // namespace
}  // namespace swish
