// The real window: under a virtual X display, xdotool presses on the ball of the running game,
// drags up and lets go, and the run's report shows the shot with the swipe's full length. Skipped
// where the X tools are missing. (Whether that shot scores is left to the headless tests: here the
// frames the drag spans depend on the machine's speed.)
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>

#include "support/RunProgram.h"
#include "support/TempDir.h"

namespace swish {
namespace {

bool HaveTool(const char* name) {
    const std::string probe = std::string("command -v ") + name + " >/dev/null 2>&1";
    return std::system(probe.c_str()) == 0;
}

// Starts the game in a 640 x 960 window, waits for it, then drags from the ball (in window
// pixels, origin top-left) straight up by `drag` pixels. The game quits by itself after its
// frames. The pauses give the running game frames to see each step: the ball must be ready
// before the press, and a press and a release in one frame would not be a swipe. The game runs on
// real time, so on a slow machine its clock still keeps pace with the pauses. Every wait on
// something outside the script has a limit, so a window that never shows or a game that never
// ends fails the test with a message instead of hanging the run.
constexpr const char* kDragScript = R"(
timeout 120 "$SWISH" --window 640x960 --mode training --data-dir "$DATA" --seed 1 --frames 600 --report "$REPORT" > "$DATA/out.txt" 2>&1 &
game=$!
win=$(timeout 60 xdotool search --sync --name '^Swish$' | head -1)
if [ -z "$win" ]; then
    echo "no Swish window within 60 s" >&2
    kill $game 2>/dev/null
    exit 3
fi
top=$((765 - DRAG))
timeout 60 xdotool mousemove --window "$win" 320 765 sleep 4 mousedown 1 sleep 0.4 \
        mousemove --window "$win" 320 700 sleep 0.4 mousemove --window "$win" 320 $top sleep 0.4 mouseup 1 ||
    { echo "xdotool could not drag within 60 s" >&2; kill $game 2>/dev/null; exit 4; }
wait $game
status=$?
if [ $status -eq 124 ]; then echo "the game did not end within 120 s" >&2; exit 5; fi
exit $status
)";

TEST(WindowSwipe, AnXdotoolDragOnTheRunningGameShoots) {
    if (!HaveTool("xvfb-run") || !HaveTool("xdotool")) GTEST_SKIP() << "needs xvfb-run and xdotool";
    test::TempDir dir;
    const std::filesystem::path data = dir / "data";
    std::filesystem::create_directories(data);
    const std::filesystem::path report = dir / "report.json";
    const std::filesystem::path script = dir / "drag.sh";
    // The exact swipe for the first ball of a new player (power 40): 0.4 x 728 - 40 x 0.9.
    const int drag = 255;
    {
        std::string body = kDragScript;
        body.replace(body.find("DRAG"), 4, std::to_string(drag));
        std::ofstream(script) << body;
    }
    const test::ProgramResult run = test::RunProgram(
        "/bin/sh", {"-c", "timeout 200 xvfb-run -a -s '-screen 0 1280x1024x24' sh " + script.string()},
        {{"SWISH", SWISH_BINARY_DIR "/swish"}, {"DATA", data.string()}, {"REPORT", report.string()},
         {"XDG_DATA_HOME", (dir / "xdg").string()}});
    ASSERT_NE(run.exitCode, 124) << "the window run did not end within 200 s\n" << run.err;
    ASSERT_EQ(run.exitCode, 0) << run.err;

    std::ifstream in(report);
    const nlohmann::json r = nlohmann::json::parse(in, nullptr, false);
    ASSERT_FALSE(r.is_discarded()) << "no report";
    EXPECT_EQ(r["scene"], "S6");
    ASSERT_EQ(r["player"]["shots"], 1) << r.dump();
    EXPECT_NEAR(r["training"]["lastShot"]["drag"].get<double>(), drag, 1.0);
}

}  // namespace
}  // namespace swish
