// The swipe sensitivity in the real program: --sensitivity on the command line, the stored setting
// after a restart, and the computer hand and scripts playing at 1.0 whatever is stored.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "platform/prefs/PlayerPrefs.h"
#include "support/RunProgram.h"
#include "support/TempDir.h"

namespace swish {
namespace {

class SensitivityProgramTest : public ::testing::Test {
protected:
    test::TempDir dir;
    int runs = 0;

    // A data folder past the tutorial, with `stored` as the player's setting when given.
    std::filesystem::path Data(std::optional<float> stored) {
        const std::filesystem::path data = dir / ("data" + std::to_string(runs++));
        std::filesystem::create_directories(data);
        PrefStore store(data / "prefs.db");
        store.SetInt("New_Guide", 0);
        if (stored) store.SetFloat("Swipe_Sensitivity", *stored);
        return data;
    }

    // A headless run; its report, or null when the run failed.
    nlohmann::json Run(const std::filesystem::path& data, std::vector<std::string> args, int expectExit = 0) {
        const std::filesystem::path report = dir / ("report" + std::to_string(runs++) + ".json");
        std::vector<std::string> all = {"--headless", "--fixed-dt", "0.0166667", "--seed", "1", "--clock",
                                        "2026-12-22 18:00:00", "--stats-url", "http://127.0.0.1:1/",
                                        "--data-dir", data.string(), "--report", report.string()};
        all.insert(all.end(), args.begin(), args.end());
        last = test::RunProgram(SWISH_BINARY_DIR "/swish", all, {{"XDG_DATA_HOME", (dir / "xdg").string()}});
        EXPECT_EQ(last.exitCode, expectExit) << last.err;
        std::ifstream in(report);
        return nlohmann::json::parse(in, nullptr, false);
    }

    // A control of the report's screen by name, or null.
    static nlohmann::json Control(const nlohmann::json& report, const std::string& name) {
        for (const auto& c : report["ui"]["controls"])
            if (c["name"] == name) return c;
        return nullptr;
    }
    // The settings page's value as the report's controls show it.
    static std::string ShownValue(const nlohmann::json& report) {
        const nlohmann::json c = Control(report, "SensitivityValue");
        return c.is_null() ? "(not shown)" : c["text"].get<std::string>();
    }
    // A script that taps the middle of `control` a few seconds in.
    std::filesystem::path TapScript(const nlohmann::json& control) {
        const std::filesystem::path file = dir / ("tap" + std::to_string(runs++) + ".txt");
        const double x = control["x"].get<double>() + control["w"].get<double>() / 2.0;
        const double y = control["y"].get<double>() + control["h"].get<double>() / 2.0;
        std::ofstream(file) << "4 down " << x << " " << y << "\n4.1 up " << x << " " << y << "\n";
        return file;
    }

    test::ProgramResult last;
};

TEST_F(SensitivityProgramTest, TheCommandLineSetsTheRunsValueWithoutStoringIt) {
    const auto data = Data(std::nullopt);
    const std::vector<std::string> profile = {"--scene", "StartScene", "--page", "USER_PROFILE", "--frames", "360",
                                              "--sensitivity", "1.3"};
    const nlohmann::json first = Run(data, profile);
    ASSERT_TRUE(first.is_object());
    const nlohmann::json tab = Control(first, "SettingsTab");
    ASSERT_FALSE(tab.is_null()) << first["ui"].dump();
    // Through the settings tab, as a player gets there.
    std::vector<std::string> tapped = profile;
    tapped.insert(tapped.end(), {"--script", TapScript(tab).string()});
    const nlohmann::json r = Run(data, tapped);
    ASSERT_TRUE(r.is_object());
    EXPECT_EQ(r["ui"]["screen"], "USER_PROFILE");
    EXPECT_EQ(ShownValue(r), "1.3\xc3\x97") << r["ui"].dump();
    EXPECT_EQ(r["sensitivity"]["current"], 1.3);
    EXPECT_EQ(r["sensitivity"]["stored"], 1.0);
    EXPECT_FALSE(r["prefs"].contains("Swipe_Sensitivity"));

    for (const char* bad : {"0.5", "1.7", "fast", "nan", ""}) {
        SCOPED_TRACE(bad);
        Run(data, {"--frames", "1", "--sensitivity", bad}, 2);
        EXPECT_NE(last.err.find("--sensitivity expects a value from 0.6 to 1.6"), std::string::npos) << last.err;
    }
    const auto help = test::RunProgram(SWISH_BINARY_DIR "/swish", {"--help"});
    EXPECT_NE(help.out.find("--sensitivity X"), std::string::npos);
}

TEST_F(SensitivityProgramTest, TheStoredSettingPlaysAfterARestartExceptForTheBotAndScripts) {
    const auto data = Data(1.6f);
    const std::filesystem::path script = dir / "taps.txt";
    std::ofstream(script) << "0.5 down 10 10\n0.6 up 10 10\n";
    struct Case {
        const char* name;
        std::vector<std::string> args;
        double current;
    } cases[] = {
        {"the player", {}, 1.6},
        {"the bot", {"--bot", "0.9"}, 1.0},
        {"a script", {"--script", script.string()}, 1.0},
        {"the bot when asked", {"--bot", "0.9", "--sensitivity", "0.8"}, 0.8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> args = {"--scene", "StartScene", "--page", "USER_PROFILE", "--frames", "300"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const nlohmann::json r = Run(data, args);
        ASSERT_TRUE(r.is_object());
        EXPECT_EQ(r["sensitivity"]["current"], c.current);
        EXPECT_EQ(r["sensitivity"]["stored"], 1.6);
    }
}

TEST_F(SensitivityProgramTest, ABotMatchPlaysTheSameWhateverTheStoredSetting) {
    const std::vector<std::string> args = {"--mode", "training", "--bot", "0.9", "--frames", "1800"};
    const nlohmann::json plain = Run(Data(std::nullopt), args);
    const nlohmann::json tuned = Run(Data(0.6f), args);
    ASSERT_TRUE(plain.is_object());
    ASSERT_TRUE(tuned.is_object());
    EXPECT_GE(plain["player"]["shots"].get<int>(), 10) << plain["player"].dump();
    EXPECT_EQ(plain["player"].dump(), tuned["player"].dump());
    EXPECT_EQ(plain["training"].dump(), tuned["training"].dump());
    // The hand ran the calibration on the way: ten shots, its swipes about exact, and took it.
    const auto& cal = plain["training"]["calibration"];
    EXPECT_EQ(cal["shots"], 10) << cal.dump();
    EXPECT_NEAR(cal["medianRatio"].get<double>(), 1.0, 0.1) << cal.dump();
    EXPECT_EQ(cal["result"], "used") << cal.dump();
    EXPECT_EQ(plain["prefs"]["Swipe_Sensitivity"], cal["proposed"]);
}

}  // namespace
}  // namespace swish
