// The window fits the screen it opens on: the largest window of the game's shape that the display
// has room for, never past its edges; it comes back at the size and place it had; and a window
// opened landscape gets a landscape canvas, so the court and the screens use its width.
// Skipped where the X tools are missing.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>

#include "app/Display.h"
#include "platform/prefs/PlayerPrefs.h"
#include "support/RunProgram.h"
#include "support/TempDir.h"

namespace swish {
namespace {

bool HaveTool(const char* name) {
    const std::string probe = std::string("command -v ") + name + " >/dev/null 2>&1";
    return std::system(probe.c_str()) == 0;
}

class WindowFitTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!HaveTool("xvfb-run")) GTEST_SKIP() << "needs xvfb-run";
        std::filesystem::create_directories(data);
        PrefStore store(data / "prefs.db");
        store.SetInt("New_Guide", 0);
        store.SetInt("Guide_1", 1);
        store.SetInt("Event_1", 1);
        store.SetString("DR_NextTime", "2026-12-25 00:00:00");
        store.Flush();
    }
    // The menu for a few frames on a virtual screen of `screen` ("WxH"); the run's report.
    nlohmann::json Run(const std::string& screen, const std::vector<std::string>& extra = {}) {
        std::string args;
        for (const std::string& a : extra) args += " " + a;
        const std::filesystem::path report = dir / "report.json";
        std::filesystem::remove(report);
        const std::string command = "timeout 200 xvfb-run -a -s '-screen 0 " + screen + "x24' timeout 120 \"" SWISH_BINARY_DIR
                                    "/swish\" --scene StartScene --clock '2026-12-24 10:00:00' --seed 1 --frames 60 --data-dir \"" +
                                    data.string() + "\" --report \"" + report.string() + "\"" + args;
        const test::ProgramResult r = test::RunProgram("/bin/sh", {"-c", command}, {{"XDG_DATA_HOME", (dir / "xdg").string()}});
        EXPECT_EQ(r.exitCode, 0) << r.err;
        std::ifstream in(report);
        return nlohmann::json::parse(in, nullptr, false);
    }
    std::string Settings() {
        std::ifstream in(data / DisplaySession::k_SettingsFile);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    void SetSettings(const std::string& text) { std::ofstream(data / DisplaySession::k_SettingsFile) << text; }

    test::TempDir dir;
    std::filesystem::path data = dir / "data";
};

TEST_F(WindowFitTest, OpensAtTheLargestSizeOfTheGamesShapeThatFitsTheScreenAndComesBackWhereItWas) {
    const struct {
        const char* screen;
        int x, y, w, h;
    } cases[] = {
        {"540x960", 0, 75, 540, 810},   // as wide as the screen, nothing cut off at the bottom
        {"1280x720", 400, 0, 480, 720},  // as high as the screen, its top on it
    };
    for (const auto& c : cases) {
        std::filesystem::remove(data / DisplaySession::k_SettingsFile);
        const nlohmann::json report = Run(c.screen);
        ASSERT_FALSE(report.is_discarded()) << c.screen;
        const nlohmann::json& w = report["window"];
        EXPECT_EQ(w["w"], c.w) << c.screen << " " << w.dump();
        EXPECT_EQ(w["h"], c.h) << c.screen << " " << w.dump();
        EXPECT_EQ(w["x"], c.x) << c.screen << " " << w.dump();
        EXPECT_EQ(w["y"], c.y) << c.screen << " " << w.dump();
        // The layout keeps its width and grows to the window's shape, 2 : 3 here.
        EXPECT_EQ(report["ui"]["canvas"]["w"], 640.0) << c.screen;
        EXPECT_EQ(report["ui"]["canvas"]["h"], 960.0) << c.screen;
        EXPECT_EQ(Settings(), "placement " + std::to_string(c.x) + " " + std::to_string(c.y) + " " + std::to_string(c.w) + " " +
                                  std::to_string(c.h) + "\nantialiasing on\n");
    }

    // Where the player left it (a smaller window, moved aside) is where it opens next time.
    SetSettings("placement 20 30 400 600\n");
    const nlohmann::json again = Run("1280x720");
    ASSERT_FALSE(again.is_discarded());
    EXPECT_EQ(again["window"], nlohmann::json::parse(R"({"w":400,"h":600,"samples":4,"x":20,"y":30})")) << again["window"].dump();

    // A place on a screen that is no longer there comes back onto this one; a line it cannot
    // read leaves its default.
    SetSettings("placement 3000 2000 400 600\nantialiasing maybe\n");
    const nlohmann::json back = Run("1280x720");
    EXPECT_EQ(back["window"]["x"], 400);
    EXPECT_EQ(back["window"]["samples"], 4);
}

TEST_F(WindowFitTest, ALandscapeWindowGetsALandscapeCanvasAndEdgesCanBeLeftRough) {
    const nlohmann::json wide = Run("1280x720", {"--window", "1280x720", "--antialiasing", "off"});
    ASSERT_FALSE(wide.is_discarded());
    EXPECT_EQ(wide["window"]["w"], 1280);
    EXPECT_EQ(wide["window"]["samples"], 0);
    // As high as the layout and as wide as the window's shape: no portrait strip between bars.
    EXPECT_EQ(wide["ui"]["canvas"]["w"], 1706.0);
    EXPECT_EQ(wide["ui"]["canvas"]["h"], 960.0);
    // The choice is kept for the next run.
    EXPECT_NE(Settings().find("antialiasing off\n"), std::string::npos) << Settings();
    EXPECT_EQ(Run("1280x720")["window"]["samples"], 0);
    EXPECT_EQ(Run("1280x720", {"--antialiasing", "on"})["window"]["samples"], 4);
}

}  // namespace
}  // namespace swish
