// Files put where the game keeps its own, by mistake or on purpose: a FIFO, a link, a device, a
// file where the folder should be. The game waits on none of them, writes through none of them,
// and a run that could therefore save nothing says so and ends with its own status.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "support/RunProgram.h"
#include "support/TempDir.h"

namespace swish {
namespace {

test::ProgramResult Swish(const std::vector<std::string>& more) {
    std::vector<std::string> args = {"--headless", "--native-host", "desktop", "--fixed-dt", "0.02"};
    args.insert(args.end(), more.begin(), more.end());
    return test::RunProgram(SWISH_BINARY_DIR "/swish", args);
}

std::string Read(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::string text;
    std::getline(in, text);
    return text;
}

// The save or the analytics log as a FIFO: the run neither hangs nor writes into it; a FIFO for
// the save means nothing is saved, which the exit says.
TEST(Reliability, AFifoInPlaceOfTheSaveOrTheLogIsNeverWaitedOn) {
    test::TempDir dir;
    const auto data = dir / "data";
    std::filesystem::create_directories(data);
    ASSERT_EQ(mkfifo((data / "analytics.jsonl").c_str(), 0644), 0);
    const auto logFifo = Swish({"--data-dir", data.string(), "--mode", "level", "--level", "1", "--bot", "1", "--frames", "200"});
    EXPECT_EQ(logFifo.exitCode, 0) << logFifo.err;
    std::filesystem::remove(data / "analytics.jsonl");
    std::filesystem::remove(data / "prefs.db");
    ASSERT_EQ(mkfifo((data / "prefs.db").c_str(), 0644), 0);
    const auto saveFifo = Swish({"--data-dir", data.string(), "--mode", "level", "--level", "1", "--bot", "1", "--frames", "200"});
    EXPECT_EQ(saveFifo.exitCode, 5) << saveFifo.err;
    EXPECT_NE(saveFifo.err.find("could not be saved"), std::string::npos) << saveFifo.err;
    struct stat info {};
    ASSERT_EQ(lstat((data / "prefs.db").c_str(), &info), 0);
    EXPECT_TRUE(S_ISFIFO(info.st_mode)) << "the FIFO was replaced";
}

// A link where the save or a recording goes is not written through nor replaced; neither is a
// device named as the recording.
TEST(Reliability, ALinkOrADeviceIsNeverWrittenThroughOrReplaced) {
    test::TempDir dir;
    const auto target = dir / "elsewhere";
    std::ofstream(target) << "keep";
    const auto data = dir / "data";
    std::filesystem::create_directories(data);
    std::filesystem::create_symlink(target, data / "prefs.db");
    const auto linkedSave = Swish({"--data-dir", data.string(), "--frames", "5"});
    EXPECT_EQ(linkedSave.exitCode, 5) << linkedSave.err;
    EXPECT_EQ(Read(target), "keep");
    EXPECT_TRUE(std::filesystem::is_symlink(data / "prefs.db"));

    const auto link = dir / "recording.json";
    std::filesystem::create_symlink(target, link);
    const auto record = Swish({"--data-dir", (dir / "d2").string(), "--frames", "5", "--record", link.string()});
    EXPECT_EQ(record.exitCode, 2) << record.err;
    EXPECT_NE(record.err.find("not a regular file"), std::string::npos) << record.err;
    EXPECT_TRUE(std::filesystem::is_symlink(link)) << "the link became a file";
    EXPECT_EQ(Read(target), "keep");
    const auto device = Swish({"--data-dir", (dir / "d2").string(), "--frames", "5", "--record", "/dev/full"});
    EXPECT_EQ(device.exitCode, 2) << device.err;
    EXPECT_TRUE(std::filesystem::is_character_file("/dev/full"));
}

// Nothing can be saved: a file where the folder should be, a loop of links. The game plays from
// memory and its exit says the progress is lost.
TEST(Reliability, ARunThatCouldSaveNothingSaysSoAndFails) {
    test::TempDir dir;
    std::ofstream(dir / "file") << "x";
    std::filesystem::create_symlink(dir / "loop-b", dir / "loop-a");
    std::filesystem::create_symlink(dir / "loop-a", dir / "loop-b");
    for (const auto& folder : {dir / "file", dir / "loop-a"}) {
        SCOPED_TRACE(folder.string());
        const auto r = Swish({"--data-dir", folder.string(), "--mode", "level", "--level", "1", "--bot", "1", "--frames", "300"});
        EXPECT_EQ(r.exitCode, 5) << r.err;
        EXPECT_NE(r.err.find("could not be saved"), std::string::npos) << r.err;
    }
}

}  // namespace
}  // namespace swish
