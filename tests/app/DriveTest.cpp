// `swish --headless --drive`: the command lines it takes, and a driven run from the outside: one
// answer a command and nothing else on standard output, taps through the real pointer, the same
// answers on every run of one seed and clock, a recording that replays to the same state, and the
// way a run ends.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <nlohmann/json.hpp>

#include "app/Drive.h"
#include "platform/prefs/PlayerPrefs.h"
#include "support/RunProgram.h"
#include "support/TempDir.h"

namespace swish {
namespace {

// Parse has three outcomes, and the blocks below take them in turn: a command, no command with a
// reason in the error text, and no command with an empty error text for lines that ask for
// nothing.
TEST(DriveCommandTest, LinesParseOrSayWhy) {
    using K = DriveCommand::Kind;
    // Fields a command does not use must keep their defaults, a count of 0 and an empty name. That
    // is also how the two forms of tap differ: "tap Journey" fills the name, while "tap 320.5 480"
    // leaves it empty and gives a point, which is checked after the loop.
    struct Good {
        const char* line;
        K kind;
        long count;
        const char* name;
    } good[] = {
        {"frames 120", K::Frames, 120, ""},
        {"  frames 0  ", K::Frames, 0, ""},
        {"tap Journey", K::Tap, 0, "Journey"},
        {"tap Daily Reward Panel ", K::Tap, 0, "Daily Reward Panel"},
        {"tap 320.5 480", K::Tap, 0, ""},
        {"down 10 20", K::Pointer, 0, ""},
        {"back", K::Back, 0, ""},
        {"key Shift+Tab", K::Key, 0, ""},
        {"key Escape", K::Back, 0, ""},
        {"bot 0.8", K::Bot, 0, ""},
        {"bot off", K::Bot, 0, ""},
        {"until result 3600", K::UntilResult, 3600, ""},
        {"report", K::Report, 0, ""},
        {"report ui user", K::Report, 0, ""},
        {"quit", K::Quit, 0, ""},
    };
    for (const Good& g : good) {
        SCOPED_TRACE(g.line);
        std::string error;
        const auto c = DriveChannel::Parse(g.line, error);
        ASSERT_TRUE(c) << error;
        EXPECT_EQ(c->kind, g.kind);
        EXPECT_EQ(c->count, g.count);
        EXPECT_EQ(c->name, g.name);
    }
    // These check the parts of a command that the table has no column for: the point, the pointer
    // action, the key, the skill and the report sections.
    std::string error;
    EXPECT_EQ(DriveChannel::Parse("tap 320.5 480", error)->at, glm::vec2(320.5f, 480.0f));
    EXPECT_EQ(DriveChannel::Parse("up 1 2", error)->pointer, InputEvent::Kind::Up);
    EXPECT_EQ(DriveChannel::Parse("key Return", error)->key, NavKey::Return);
    // The command itself is there; it is the skill inside it that is empty. An empty skill means
    // off, which keeps "bot off" distinct from any number.
    EXPECT_FALSE(DriveChannel::Parse("bot off", error)->skill);
    EXPECT_EQ(DriveChannel::Parse("bot 0.25", error)->skill, 0.25f);
    EXPECT_EQ(DriveChannel::Parse("report ui user", error)->sections, (std::vector<std::string>{"ui", "user"}));

    // The text in why is only a fragment looked for in the message, so the rest of the wording may
    // change. The rows cover a missing value, a value out of range, a number in the wrong form and
    // words left over: "back now" is refused rather than taken as "back".
    struct Bad {
        const char* line;
        const char* why;
    } bad[] = {
        {"frames", "frames expects"},
        {"frames -3", "frames expects"},
        {"frames 1e3", "frames expects"},
        {"frames 999999999999", "frames expects"},
        {"tap", "tap expects"},
        {"down 10", "down expects X Y"},
        {"move 10 nan", "move expects X Y"},
        {"back now", "back takes nothing"},
        {"key", "key expects"},
        {"key Enter", "key expects"},
        {"key Tab Tab", "key expects"},
        {"bot 1.5", "bot expects"},
        {"bot", "bot expects"},
        {"until 30", "until expects"},
        {"until scene 30", "until expects"},
        {"jump 3", "unknown command \"jump\""},
    };
    for (const Bad& b : bad) {
        SCOPED_TRACE(b.line);
        EXPECT_FALSE(DriveChannel::Parse(b.line, error));
        EXPECT_NE(error.find(b.why), std::string::npos) << error;
    }
    // An overlong line must be refused for its length, not reported as an unknown command with the
    // whole text quoted back.
    EXPECT_FALSE(DriveChannel::Parse(std::string(5000, 'x'), error));
    EXPECT_NE(error.find("at most"), std::string::npos);
    // Nothing to do, and nothing to complain about.
    for (const char* quiet : {"", "   ", "# a comment"}) {
        // The error text still holds the message about the length when this loop starts, so the
        // first round also shows that Parse clears an old message.
        EXPECT_FALSE(DriveChannel::Parse(quiet, error));
        EXPECT_EQ(error, "") << quiet;
    }
}

class DriveProgramTest : public ::testing::Test {
protected:
    test::TempDir dir;
    // Numbers the folders that Save makes (data1, data2 and so on), so that two runs in one test
    // start from equal saves and not from what the earlier run left behind.
    int runs = 0;

    // A returning player with every guide done: the main page opens with the day's reward.
    std::filesystem::path Save() {
        const std::filesystem::path data = dir / ("data" + std::to_string(++runs));
        std::filesystem::create_directories(data);
        PrefStore store(data / "prefs.db");
        store.SetInt("New_Guide", 0);
        for (int id = 1; id <= 13; ++id) store.SetInt("Guide_" + std::to_string(id), 1);
        // The store is a local, so it is closed when Save returns, before the game opens the same
        // file.
        store.Checkpoint();
        return data;
    }
    // Runs the program to its end with all the commands given up front as its input. Seed, frame
    // step and clock are fixed, so the answers depend only on the save, the commands and the extra
    // options.
    test::ProgramResult Drive(const std::filesystem::path& data, const std::string& commands,
                              std::vector<std::string> extra = {}) {
        std::vector<std::string> args = {"--headless", "--drive", "--data-dir", data.string(), "--seed", "7",
                                         "--fixed-dt", "0.0166667", "--clock", "2026-03-02 10:00:00"};
        args.insert(args.end(), extra.begin(), extra.end());
        return test::RunProgram(SWISH_BINARY_DIR "/swish", args, {{"XDG_DATA_HOME", (dir / "xdg").string()}}, commands);
    }
    // A closing newline adds no empty last entry, so the size of the list is the number of
    // answers.
    static std::vector<std::string> Lines(const std::string& text) {
        std::vector<std::string> lines;
        std::istringstream in(text);
        for (std::string l; std::getline(in, l);) lines.push_back(l);
        return lines;
    }
    // A report line without the wall clock's fields, which differ between any two runs.
    static nlohmann::json Simulated(const std::string& line) {
        // Text that is not JSON gives a value that is no object instead of throwing, and the
        // callers' checks then fail with a message.
        nlohmann::json j = nlohmann::json::parse(line, nullptr, false);
        if (j.is_object()) {
            j.erase("frameTimes");
            // The path differs for another reason than the clock: each run has its own data
            // folder.
            j.erase("prefsPath");
        }
        return j;
    }
};

TEST_F(DriveProgramTest, EachCommandGetsOneAnswerAndATapGoesThroughThePointer) {
    const std::string commands =
        "frames 300\n"
        "report ui user\n"
        "tap Receive\n"
        "frames 60\n"
        "report ui user\n"
        "# the reward is in: the unknown and the impossible play no frame\n"
        "fly away\n"
        "tap No Such Control\n"
        "frames 0\n"
        "quit\n"
        "frames 100\n";
    const auto r = Drive(Save(), commands);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const auto lines = Lines(r.out);
    // Eleven lines go in and nine answers come out: the comment line gets none, and neither does
    // the command after quit.
    ASSERT_EQ(lines.size(), 9u) << r.out;
    EXPECT_EQ(lines[0], "ok 300");
    const nlohmann::json before = nlohmann::json::parse(lines[1], nullptr, false);
    ASSERT_TRUE(before.is_object()) << lines[1];
    EXPECT_EQ(before.size(), 2u) << "only the sections asked for";
    EXPECT_EQ(before["ui"]["dialogs"][0], "Daily Reward Panel") << lines[1];
    EXPECT_EQ(lines[2], "ok 302") << "a tap is a press and, a frame later, a release";
    // 300 frames, 2 for the tap and 60 more make 362. The count runs over the whole run, not over
    // one command.
    EXPECT_EQ(lines[3], "ok 362");
    const nlohmann::json after = nlohmann::json::parse(lines[4], nullptr, false);
    ASSERT_TRUE(after.is_object()) << lines[4];
    // Only a rise is asked for, so the size of the reward can change without breaking the test.
    EXPECT_GT(after["user"]["coin"].get<int>(), before["user"]["coin"].get<int>()) << "the day's reward was collected";
    EXPECT_EQ(after["ui"]["dialogs"][0], "Dialog_ShowItem") << lines[4];
    EXPECT_EQ(lines[5].rfind("error unknown command \"fly\"", 0), 0u) << lines[5];
    EXPECT_EQ(lines[6], "error no control named \"No Such Control\" to tap");
    // "frames 0" plays nothing and answers with the current count, which makes it a way to ask
    // where the run stands.
    EXPECT_EQ(lines[7], "ok 362") << "errors played no frame";
    EXPECT_EQ(lines[8], "ok 362") << "quit ends the run; what follows is not read";
}

// The menu keys drive the focus a frame each: the day's reward dialog takes it, Tab walks its
// controls, Return collects.
TEST_F(DriveProgramTest, KeysMoveTheFocusAndPressIt) {
    const auto r = Drive(Save(), "frames 300\nreport user\nkey Tab\nreport ui\nkey Tab\nframes 2\nreport ui\n"
                                 "key Return\nframes 60\nreport user\nkey Enter\nquit\n");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const auto lines = Lines(r.out);
    // One answer for each of the twelve commands, so the indexes below follow their order: 3 and 6
    // are the reports of the focus, 1 and 9 the coins before and after.
    ASSERT_EQ(lines.size(), 12u) << r.out;
    EXPECT_EQ(lines[2], "ok 301") << "a key is one frame";
    const nlohmann::json first = nlohmann::json::parse(lines[3], nullptr, false);
    const nlohmann::json second = nlohmann::json::parse(lines[6], nullptr, false);
    ASSERT_TRUE(first.is_object() && second.is_object()) << r.out;
    EXPECT_EQ(first["ui"]["dialogs"][0], "Daily Reward Panel");
    EXPECT_EQ(first["ui"]["focus"], "Close") << "the dialog's first control, top right";
    EXPECT_EQ(second["ui"]["focus"], "Receive");
    const int before = nlohmann::json::parse(lines[1])["user"]["coin"], after = nlohmann::json::parse(lines[9])["user"]["coin"];
    EXPECT_GT(after, before) << "Return collected the day's reward";
    // The key is called Return here, and Enter is refused. The refusal does not end the run: quit
    // still gets its answer.
    EXPECT_EQ(lines[10].rfind("error key expects", 0), 0u) << lines[10];
}

TEST_F(DriveProgramTest, ADrivenRunRepeatsAndItsRecordingReplaysToTheSameState) {
    const std::string commands =
        "frames 240\n"
        "tap Receive\n"
        "frames 30\n"
        "tap Collect\n"
        "frames 30\n"
        "back\n"
        "down 320 200\n"
        "move 330 400\n"
        "up 330 400\n"
        "frames 60\n"
        "report\n";
    const std::filesystem::path recording = dir / "driven.json", replayed = dir / "replayed.json";
    // Only the first run records, so equal answers also show that recording does not disturb the
    // game.
    const auto first = Drive(Save(), commands, {"--record", recording.string()});
    const auto second = Drive(Save(), commands);
    ASSERT_EQ(first.exitCode, 0) << first.err;
    ASSERT_EQ(second.exitCode, 0) << second.err;
    const auto a = Lines(first.out), b = Lines(second.out);
    ASSERT_EQ(a.size(), 11u) << first.out;
    ASSERT_EQ(b.size(), a.size());
    // The last answer is left out because it is the full report, whose wall clock fields and path
    // differ; it is compared below through Simulated.
    for (std::size_t i = 0; i + 1 < a.size(); ++i) EXPECT_EQ(a[i], b[i]) << i;
    const nlohmann::json report = Simulated(a.back());
    ASSERT_TRUE(report.is_object());
    EXPECT_EQ(report, Simulated(b.back()));
    // The frames commands make 360 and the two taps 4; back, down, move and up account for the
    // other 4.
    EXPECT_EQ(report["frames"], 368);

    // The end of the input ends the run like quit, so the recording is kept; it holds the
    // driver's events and plays back to the same state.
    const auto replay = test::RunProgram(SWISH_BINARY_DIR "/swish",
                                         {"--headless", "--data-dir", Save().string(), "--replay", recording.string(),
                                          "--report", replayed.string()},
                                         {{"XDG_DATA_HOME", (dir / "xdg").string()}});
    ASSERT_EQ(replay.exitCode, 0) << replay.err;
    // A replay is not driven, so its report comes from a file. If that file were missing, the text
    // would be empty and the comparison below would fail.
    std::ifstream in(replayed);
    std::ostringstream text;
    text << in.rdbuf();
    // The replay was given no seed, frame step or clock on its command line, and must still reach
    // the same state.
    EXPECT_EQ(Simulated(text.str()), report);
}

TEST_F(DriveProgramTest, TheGameEndingMidCommandSaysSoAndADriverNeedsNoWindow) {
    const auto capped = Drive(Save(), "frames 50\nframes 500\nframes 3\n", {"--frames", "120"});
    ASSERT_EQ(capped.exitCode, 0) << capped.err;
    // The second command would run to frame 550, but the cap ends the game at 120. "ended" takes
    // the place of its "ok", and the third command gets no answer.
    EXPECT_EQ(capped.out, "ok 50\nended 120\n");

    // The computer plays the tutorial to its result; the command stops on that frame.
    std::filesystem::path fresh = dir / "fresh";
    // This folder does not come from Save, so no guide is marked as done.
    const auto played = Drive(fresh, "bot 1\nuntil result 30000\nreport tutorial\n", {"--mode", "tutorial"});
    ASSERT_EQ(played.exitCode, 0) << played.err;
    const auto lines = Lines(played.out);
    ASSERT_EQ(lines.size(), 3u) << played.out;
    // Setting the bot plays no frame.
    EXPECT_EQ(lines[0], "ok 0");
    EXPECT_NE(lines[1].find(" result tutorial"), std::string::npos) << lines[1];
    EXPECT_TRUE(nlohmann::json::parse(lines[2])["tutorial"]["finished"].get<bool>()) << lines[2];
    // Without a bot, ten frames bring no result. Reaching the limit is a normal answer, not an
    // error.
    const auto bounded = Drive(fresh, "until result 10\n", {"--mode", "training"});
    EXPECT_EQ(bounded.out, "ok 10 no-result\n");

    // Started directly because Drive always passes --headless, the very option that has to be
    // absent here.
    const auto windowed = test::RunProgram(SWISH_BINARY_DIR "/swish", {"--drive", "--data-dir", fresh.string()},
                                           {{"XDG_DATA_HOME", (dir / "xdg").string()}});
    EXPECT_EQ(windowed.exitCode, 2);
    EXPECT_NE(windowed.err.find("--drive steps the game frame by frame: give --headless too"), std::string::npos)
        << windowed.err;
    const auto help = test::RunProgram(SWISH_BINARY_DIR "/swish", {"--help"});
    for (const char* command : {"--drive", "frames N", "tap NAME", "until result N", "report [SECTION ...]"})
        EXPECT_NE(help.out.find(command), std::string::npos) << command;
}

}  // namespace
}  // namespace swish
