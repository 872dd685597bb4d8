// The real program from the logo through the menu, the journey map and level 1's start screen into
// its court and back to the menu, tapping (as a finger would, through the input script) where the
// report's "ui" section says each control is.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "platform/prefs/PlayerPrefs.h"
#include "support/RunProgram.h"
#include "support/TempDir.h"

namespace swish {
namespace {

constexpr double kDt = 0.02;

class MenuRun : public ::testing::Test {
protected:
    test::TempDir dir;
    std::filesystem::path data = dir / "data";
    std::string script;  // the taps so far

    void SetUp() override {
        std::filesystem::create_directories(data);
        // A player past the tutorial and the first guide, who has had today's daily reward.
        PrefStore store(data / "prefs.db");
        store.SetInt("New_Guide", 0);
        store.SetInt("Guide_1", 1);
        store.SetInt("Event_1", 1);
        store.SetString("DR_NextTime", "2026-12-25 00:00:00");
        store.Flush();
    }

    // Runs the game from its start for `seconds` with the taps so far.
    nlohmann::json RunFor(double seconds) {
        std::ofstream(dir / "script.txt") << script;
        const auto frames = std::to_string(static_cast<long>(seconds / kDt));
        const auto r = test::RunProgram(SWISH_BINARY_DIR "/swish",
                                        {"--headless", "--seed", "5", "--fixed-dt", "0.02", "--frames", frames, "--clock",
                                         "2026-12-24 10:00:00", "--data-dir", data.string(), "--script",
                                         (dir / "script.txt").string(), "--report", (dir / "report.json").string()},
                                        {{"XDG_DATA_HOME", (dir / "xdg").string()}});
        EXPECT_EQ(r.exitCode, 0) << r.err;
        std::ifstream in(dir / "report.json");
        return nlohmann::json::parse(in, nullptr, false);
    }
    // Adds a tap at the centre of the control `name` as the report lists it, at `at` seconds.
    bool TapAt(const nlohmann::json& report, const std::string& name, double at) {
        for (const auto& c : report["ui"]["controls"]) {
            if (c["name"] != name) continue;
            EXPECT_TRUE(c["interactable"].get<bool>()) << name;
            const double x = c["x"].get<double>() + c["w"].get<double>() / 2, y = c["y"].get<double>() + c["h"].get<double>() / 2;
            std::ostringstream line;
            line << at << " down " << x << " " << y << "\n" << at + 0.05 << " up " << x << " " << y << "\n";
            script += line.str();
            return true;
        }
        ADD_FAILURE() << "no control named " << name << " in " << report["ui"].dump();
        return false;
    }
    static bool Interactable(const nlohmann::json& report, const std::string& name) {
        for (const auto& c : report["ui"]["controls"])
            if (c["name"] == name) return c["interactable"].get<bool>();
        return false;
    }
    static std::vector<std::string> Names(const nlohmann::json& report) {
        std::vector<std::string> names;
        for (const auto& c : report["ui"]["controls"]) names.push_back(c["name"]);
        return names;
    }
};

TEST_F(MenuRun, FromTheLogoToLevelOnesCourtAndBackToTheMenu) {
    nlohmann::json r = RunFor(0.5);
    EXPECT_EQ(r["scene"], "Logo");
    r = RunFor(3.0);
    ASSERT_EQ(r["scene"], "StartScene");
    EXPECT_EQ(r["ui"]["screen"], "MAIN");
    EXPECT_TRUE(r["ui"]["dialogs"].empty()) << r["ui"].dump();
    for (const char* entry : {"Journey", "Versus", "MiniGames", "Store", "Missions", "FreeCash", "Profile"}) {
        const auto names = Names(r);
        EXPECT_NE(std::find(names.begin(), names.end(), entry), names.end()) << entry;
    }

    ASSERT_TRUE(TapAt(r, "Journey", 3.1));
    r = RunFor(4.5);
    ASSERT_EQ(r["scene"], "LevelSelectScene");
    EXPECT_EQ(r["ui"]["screen"], "JourneyPanel");

    ASSERT_TRUE(TapAt(r, "Level_1", 4.6));
    r = RunFor(5.5);
    EXPECT_EQ(r["ui"]["screen"], "LevelDisplayPanel");
    const int energy = r["prefs"].value("Prop_ENERGY", 30);

    ASSERT_TRUE(TapAt(r, "Play", 5.6));
    r = RunFor(10.0);  // the energy's flight, the loading scene's count to 100 %, the court
    EXPECT_EQ(r["scene"], "LevelCourt");
    EXPECT_EQ(r["prefs"].value("Prop_ENERGY", -1), energy - 5) << "the start screen took five energy";

    // The pause screen's menu leads back to the page the level came from, the main menu. The
    // match pauses once its countdown is over.
    r = RunFor(14.0);
    ASSERT_TRUE(Interactable(r, "PauseButton")) << r["ui"].dump();
    ASSERT_TRUE(TapAt(r, "PauseButton", 14.1));
    r = RunFor(15.0);
    EXPECT_TRUE(r["level"]["paused"]) << r["level"].dump();
    // The pause asks for its advert, which the desktop's stand-in does not show in the first
    // minutes of play.
    EXPECT_FALSE(r["nativeHost"]["interstitial"]["visible"]) << r["nativeHost"].dump();
    EXPECT_EQ(r["nativeHost"]["interstitial"]["capped"], 1) << r["nativeHost"].dump();
    r = RunFor(16.0);
    const auto names = Names(r);
    ASSERT_NE(std::find(names.begin(), names.end(), "Menu"), names.end()) << r["ui"].dump();
    ASSERT_TRUE(TapAt(r, "Menu", 16.1));
    r = RunFor(18.0);
    EXPECT_EQ(r["scene"], "StartScene");
    EXPECT_EQ(r["ui"]["screen"], "MAIN");
}

// A challenge started from the mini-games page, paused and left from its pause screen, comes back
// to the mini-games page; the match's clock stood still while its pause screen showed.
TEST_F(MenuRun, LeavingASingleMatchFromItsPauseReturnsToThePageItCameFrom) {
    {
        // Far enough along for the mini games, with their guides seen.
        PrefStore store(data / "prefs.db");
        store.SetInt("User_Level", 8);
        for (int id : {5, 11, 12}) {
            store.SetInt("Guide_" + std::to_string(id), 1);
            store.SetInt("Event_" + std::to_string(id), 1);
        }
        store.Flush();
    }
    nlohmann::json r = RunFor(3.0);
    ASSERT_EQ(r["ui"]["screen"], "MAIN");
    ASSERT_TRUE(TapAt(r, "MiniGames", 3.1));
    r = RunFor(4.0);
    ASSERT_EQ(r["ui"]["screen"], "MINI_GAMES");
    ASSERT_TRUE(TapAt(r, "Single_TIME_ATTACK", 4.1));
    r = RunFor(12.0);  // the loading scene, the court, the countdown
    ASSERT_EQ(r["ui"]["screen"], "SingleMainMenu") << r["ui"].dump();
    ASSERT_TRUE(TapAt(r, "Pause", 12.1));
    r = RunFor(13.0);
    EXPECT_TRUE(r["single"]["paused"]);
    const int left = r["single"]["leftTime"];
    // No advert this early in the run: the pause screen at once.
    r = RunFor(15.0);
    EXPECT_EQ(r["ui"]["screen"], "SinglePause");
    EXPECT_EQ(r["single"]["leftTime"], left);
    ASSERT_TRUE(TapAt(r, "Home", 15.1));
    r = RunFor(17.0);
    EXPECT_EQ(r["scene"], "StartScene");
    EXPECT_EQ(r["ui"]["screen"], "MINI_GAMES");
}

TEST_F(MenuRun, APageNamedOnTheCommandLineOpensAndAnUnknownOneIsRefused) {
    const auto r = test::RunProgram(SWISH_BINARY_DIR "/swish",
                                    {"--headless", "--fixed-dt", "0.02", "--frames", "30", "--scene", "StartScene", "--page",
                                     "MINI_GAMES", "--data-dir", data.string(), "--report", (dir / "report.json").string()},
                                    {{"XDG_DATA_HOME", (dir / "xdg").string()}});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    std::ifstream in(dir / "report.json");
    const nlohmann::json report = nlohmann::json::parse(in, nullptr, false);
    EXPECT_EQ(report["ui"]["screen"], "MINI_GAMES");
    const auto names = Names(report);
    for (const char* entry : {"Training", "Arcade", "LuckySpin", "Single_TIME_ATTACK", "Back"})
        EXPECT_NE(std::find(names.begin(), names.end(), entry), names.end()) << entry;

    const auto bad = test::RunProgram(SWISH_BINARY_DIR "/swish",
                                      {"--headless", "--frames", "1", "--scene", "StartScene", "--page", "NOPE", "--data-dir",
                                       data.string()},
                                      {{"XDG_DATA_HOME", (dir / "xdg").string()}});
    EXPECT_EQ(bad.exitCode, 2);
    EXPECT_NE(bad.err.find("MINI_GAMES"), std::string::npos) << bad.err;
}

// The menus by keys alone: Tab shows the focus where the main page puts it and moves it on in
// reading order, Return presses it, Escape goes back. The report names the focused control.
TEST_F(MenuRun, TabAndReturnAloneLeaveTheMainPageForTheJourneyMap) {
    nlohmann::json r = RunFor(3.0);
    ASSERT_EQ(r["ui"]["screen"], "MAIN");
    EXPECT_TRUE(r["ui"]["focus"].is_null()) << "no focus shown before a key";

    script = "3.0 key Tab\n";
    r = RunFor(3.1);
    EXPECT_EQ(r["ui"]["focus"], "Journey") << "the page's first entry";
    script += "3.1 key Tab\n3.2 key Tab\n";
    r = RunFor(3.3);
    EXPECT_EQ(r["ui"]["focus"], "Championship") << "Journey, then Versus and Championship side by side";
    script += "3.3 key Shift+Tab\n3.4 key Shift+Tab\n";
    r = RunFor(3.5);
    ASSERT_EQ(r["ui"]["focus"], "Journey");
    EXPECT_EQ(r["scene"], "StartScene") << "moving the focus presses nothing";

    script += "3.5 key Return\n";
    r = RunFor(5.0);
    ASSERT_EQ(r["scene"], "LevelSelectScene");
    EXPECT_EQ(r["ui"]["screen"], "JourneyPanel");
    EXPECT_FALSE(r["ui"]["focus"].is_null()) << "the focus stays shown on the new screen: " << r["ui"].dump();

    script += "5.0 key Escape\n";
    r = RunFor(6.5);
    EXPECT_EQ(r["scene"], "StartScene");
    EXPECT_EQ(r["ui"]["screen"], "MAIN");
}

}  // namespace
}  // namespace swish
