// The game with a window, from the outside: a run under SDL's offscreen video driver draws frames
// and writes the screenshot asked for; a headless run refuses a screenshot rather than silently
// writing none.
#include <gtest/gtest.h>

#include <fstream>
#include <sys/resource.h>

#include "support/RunProgram.h"
#include "support/TempDir.h"

namespace swish {
namespace {

TEST(WindowRunTest, ScreenshotOfTheLastFrame) {
    test::TempDir dir;
    const auto shot = dir / "court.png";
    const auto r = test::RunProgram(SWISH_BINARY_DIR "/swish",
                                    {"--scene", "court-demo-S2", "--frames", "3", "--fixed-dt", "0.02", "--data-dir",
                                     (dir / "data").string(), "--screenshot", shot.string()},
                                    {{"SDL_VIDEODRIVER", "offscreen"}, {"XDG_DATA_HOME", (dir / "xdg").string()}});
    if (r.exitCode == 1 && r.err.find("cannot open the window") != std::string::npos)
        GTEST_SKIP() << "no OpenGL context on this machine: " << r.err;
    ASSERT_EQ(r.exitCode, 0) << r.err;
    std::ifstream png(shot, std::ios::binary);
    char magic[8] = {};
    png.read(magic, 8);
    EXPECT_EQ(std::string(magic + 1, 3), "PNG");
    EXPECT_GT(std::filesystem::file_size(shot), 20000u) << "a picture of a court, not a blank frame";
}

// Frames drawn under the offscreen driver leave nothing behind: a run of 400 frames peaks no
// higher than one of 80 (apart from noise). Each frame once kept about 400 KB of released buffers.
TEST(WindowRunTest, OffscreenFramesDoNotAccumulateMemory) {
    test::TempDir dir;
    const auto peakAfter = [&](int frames) {
        const auto r = test::RunProgram(SWISH_BINARY_DIR "/swish",
                                        {"--frames", std::to_string(frames), "--fixed-dt", "0.0166667", "--native-host",
                                         "offline", "--data-dir", (dir / "data").string()},
                                        {{"SDL_VIDEODRIVER", "offscreen"}, {"XDG_DATA_HOME", (dir / "xdg").string()}});
        rusage usage{};
        getrusage(RUSAGE_CHILDREN, &usage);  // the largest child so far, in KiB
        return std::make_pair(r, static_cast<long>(usage.ru_maxrss));
    };
    const auto [shortRun, shortPeak] = peakAfter(80);
    if (shortRun.exitCode == 1 && shortRun.err.find("cannot open the window") != std::string::npos)
        GTEST_SKIP() << "no OpenGL context on this machine";
    ASSERT_EQ(shortRun.exitCode, 0) << shortRun.err;
    const auto [longRun, longPeak] = peakAfter(400);
    ASSERT_EQ(longRun.exitCode, 0) << longRun.err;
    EXPECT_LT(longPeak - shortPeak, 40 * 1024) << shortPeak << " KiB after 80 frames, " << longPeak << " KiB after 400";
}

TEST(WindowRunTest, HeadlessRunsRefuseScreenshots) {
    test::TempDir dir;
    const auto r = test::RunProgram(SWISH_BINARY_DIR "/swish",
                                    {"--headless", "--frames", "1", "--data-dir", (dir / "data").string(), "--screenshot",
                                     (dir / "x.png").string()},
                                    {{"XDG_DATA_HOME", (dir / "xdg").string()}});
    EXPECT_NE(r.exitCode, 0);
    EXPECT_NE(r.err.find("--screenshot needs a window"), std::string::npos) << r.err;
    EXPECT_FALSE(std::filesystem::exists(dir / "x.png"));
}

}  // namespace
}  // namespace swish
