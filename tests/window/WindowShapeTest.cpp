// The window's shape reaches the screens: on a virtual display shaped like a 9 : 16 phone the
// full-screen game lays its menu out on a canvas as wide as the layout and taller, and a click in
// the window where the report puts the journey entry (scaled to the window) opens the journey map.
// Skipped where the X tools are missing.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>

#include "platform/prefs/PlayerPrefs.h"
#include "support/RunProgram.h"
#include "support/TempDir.h"

namespace swish {
namespace {

bool HaveTool(const char* name) {
    const std::string probe = std::string("command -v ") + name + " >/dev/null 2>&1";
    return std::system(probe.c_str()) == 0;
}

// Starts the menu full screen, and when CLICK is "X Y" clicks there (window pixels, origin
// top-left) once the menu shows. Every outside wait has a limit.
constexpr const char* kScript = R"(
timeout 120 "$SWISH" --fullscreen --scene StartScene --clock "2026-12-24 10:00:00" --data-dir "$DATA" --seed 1 --frames "$FRAMES" --report "$REPORT" > "$DATA/out.txt" 2>&1 &
game=$!
if [ -n "$CLICK" ]; then
    win=$(timeout 60 xdotool search --sync --name '^Swish$' | head -1)
    if [ -z "$win" ]; then echo "no Swish window within 60 s" >&2; kill $game 2>/dev/null; exit 3; fi
    timeout 60 xdotool sleep 4 mousemove --window "$win" $CLICK sleep 0.3 mousedown 1 sleep 0.3 mouseup 1 ||
        { echo "xdotool could not click within 60 s" >&2; kill $game 2>/dev/null; exit 4; }
fi
wait $game
status=$?
if [ $status -eq 124 ]; then echo "the game did not end within 120 s" >&2; exit 5; fi
exit $status
)";

TEST(WindowShape, APhoneShapedScreenGetsATallCanvasAndAClickLandsWhereTheReportSays) {
    if (!HaveTool("xvfb-run") || !HaveTool("xdotool")) GTEST_SKIP() << "needs xvfb-run and xdotool";
    test::TempDir dir;
    const std::filesystem::path data = dir / "data";
    std::filesystem::create_directories(data);
    {
        // Past the tutorial and the first guide, today's reward taken: the main page with nothing over it.
        PrefStore store(data / "prefs.db");
        store.SetInt("New_Guide", 0);
        store.SetInt("Guide_1", 1);
        store.SetInt("Event_1", 1);
        store.SetString("DR_NextTime", "2026-12-25 00:00:00");
        store.Flush();
    }
    const std::filesystem::path script = dir / "menu.sh";
    std::ofstream(script) << kScript;
    const auto run = [&](const std::string& frames, const std::string& click, const std::filesystem::path& report) {
        return test::RunProgram("/bin/sh", {"-c", "timeout 200 xvfb-run -a -s '-screen 0 540x960x24' sh " + script.string()},
                                {{"SWISH", SWISH_BINARY_DIR "/swish"}, {"DATA", data.string()}, {"REPORT", report.string()},
                                 {"FRAMES", frames}, {"CLICK", click}, {"XDG_DATA_HOME", (dir / "xdg").string()}});
    };
    const auto read = [](const std::filesystem::path& file) {
        std::ifstream in(file);
        return nlohmann::json::parse(in, nullptr, false);
    };

    const test::ProgramResult first = run("180", "", dir / "menu.json");
    ASSERT_NE(first.exitCode, 124) << "the window run did not end within 200 s\n" << first.err;
    ASSERT_EQ(first.exitCode, 0) << first.err;
    const nlohmann::json menu = read(dir / "menu.json");
    ASSERT_FALSE(menu.is_discarded()) << "no report";
    ASSERT_EQ(menu["ui"]["screen"], "MAIN") << menu["ui"].dump();
    // 540 x 960 is 9 : 16: the layout keeps its width and grows to 1137 high.
    EXPECT_EQ(menu["ui"]["canvas"]["w"], 640.0);
    EXPECT_EQ(menu["ui"]["canvas"]["h"], 1137.0);
    const nlohmann::json* journey = nullptr;
    for (const auto& c : menu["ui"]["controls"])
        if (c["name"] == "Journey") journey = &c;
    ASSERT_NE(journey, nullptr) << menu["ui"].dump();

    // The canvas fills the window: a design pixel is 540 / 640 window pixels, rows counted from the top.
    const double scale = 540.0 / 640.0;
    const double cx = ((*journey)["x"].get<double>() + (*journey)["w"].get<double>() / 2) * scale;
    const double cy = 960.0 - ((*journey)["y"].get<double>() + (*journey)["h"].get<double>() / 2) * scale;
    const std::string click = std::to_string(std::lround(cx)) + " " + std::to_string(std::lround(cy));
    const test::ProgramResult second = run("600", click, dir / "after.json");
    ASSERT_NE(second.exitCode, 124) << "the window run did not end within 200 s\n" << second.err;
    ASSERT_EQ(second.exitCode, 0) << second.err;
    const nlohmann::json after = read(dir / "after.json");
    ASSERT_FALSE(after.is_discarded()) << "no report";
    EXPECT_EQ(after["scene"], "LevelSelectScene") << "clicked at " << click << "\n" << after["ui"].dump();
}

}  // namespace
}  // namespace swish
