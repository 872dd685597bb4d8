// The game with a window, from the outside: a run under SDL's offscreen video driver draws frames
// and writes the screenshot asked for; a headless run refuses a screenshot rather than silently
// writing none.
#include <gtest/gtest.h>

#include <fstream>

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
