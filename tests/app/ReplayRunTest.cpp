// Recorded runs played again by the real program: a bot's match in every way to play, recorded
// and replayed on a fresh data folder, ends in the same report; recordings that cannot be played
// here are refused in one line before anything plays.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "app/ReplayFile.h"
#include "platform/assets/Config.h"
#include "platform/prefs/PlayerPrefs.h"
#include "support/RunProgram.h"
#include "support/TempDir.h"

namespace swish {
namespace {

// The report without what the wall clock or the data folder decide.
nlohmann::ordered_json GameState(const std::filesystem::path& report) {
    std::ifstream in(report);
    // With exceptions off, a missing or broken report parses to a discarded value, not a throw. It
    // is no object, so the callers' is_object() assertions catch it.
    nlohmann::ordered_json j = nlohmann::ordered_json::parse(in, nullptr, false);
    if (j.is_object()) {
        j.erase("prefsPath");
        j.erase("frameTimes");
        // A windowed recording is compared with its headless replay, so what the report says of
        // the window cannot be part of the comparison.
        j.erase("window");
    }
    return j;
}

// Runs the program in numbered data folders inside one temporary directory per test. Record and
// Replay each make one run through Swish and return its trimmed report, so a test can compare the
// two as text.
class ReplayRunTest : public ::testing::Test {
protected:
    test::TempDir dir;
    // Runs started so far, and so the number of the next run's folder. Tests read it before a call
    // to name files or to prepare that folder.
    int runs = 0;

    test::ProgramResult Swish(std::vector<std::string> args, const std::map<std::string, std::string>& env = {}) {
        // The first run gets run0, the next run1. A recording and its replay therefore share no
        // stored settings unless a test puts them there.
        const std::string name = "run" + std::to_string(runs++);
        args.insert(args.end(), {"--data-dir", (dir / name).string(), "--stats-url", "http://127.0.0.1:1/"});
        std::map<std::string, std::string> all = {{"XDG_DATA_HOME", (dir / "xdg").string()}};
        // insert() keeps keys that are already present, so `env` can add variables but cannot
        // replace XDG_DATA_HOME.
        all.insert(env.begin(), env.end());
        return test::RunProgram(SWISH_BINARY_DIR "/swish", args, all);
    }

    // A bot's headless run of `play`, recorded into `file`; its report.
    nlohmann::ordered_json Record(const std::vector<std::string>& play, int frames, const std::filesystem::path& file) {
        // Must be built before Swish raises the counter: the report of the run in run0 is
        // recorded0.json.
        const std::filesystem::path report = dir / ("recorded" + std::to_string(runs) + ".json");
        // Fixed frame length and seed make the run independent of the machine's speed. At 1/60 s a
        // frame, 1500 frames are about 25 seconds of play.
        std::vector<std::string> args = {"--headless", "--fixed-dt", "0.0166667", "--seed", "5", "--bot", "0.9",
                                         "--frames", std::to_string(frames), "--record", file.string(), "--report",
                                         report.string()};
        args.insert(args.end(), play.begin(), play.end());
        const test::ProgramResult r = Swish(args);
        EXPECT_EQ(r.exitCode, 0) << r.err;
        return GameState(report);
    }

    // Passes no seed, frame length, mode or bot: all of that has to come out of the recording,
    // which is what the comparisons test.
    nlohmann::ordered_json Replay(const std::filesystem::path& file, const std::vector<std::string>& more = {}) {
        const std::filesystem::path report = dir / ("replayed" + std::to_string(runs) + ".json");
        std::vector<std::string> args = {"--replay", file.string(), "--headless", "--report", report.string()};
        args.insert(args.end(), more.begin(), more.end());
        const test::ProgramResult r = Swish(args);
        EXPECT_EQ(r.exitCode, 0) << r.err;
        return GameState(report);
    }
};

// One row of kPlays: the options that start a way to play, and where its report proves that
// something happened.
struct Play {
    const char* name;
    std::vector<std::string> args;
    int frames;
    const char* section;  // the report section that shows play happened
    // Null where no count is checked; then the presence of the section is the whole proof.
    const char* shots;    // its count of shots taken
};

// Matches are cut short by frames: long enough for shots, goals and (for the short ones) the result.
const Play kPlays[] = {
    {"training", {"--mode", "training"}, 1500, "player", "shots"},
    {"level", {"--mode", "level", "--level", "1"}, 1200, "level", nullptr},
    {"time attack", {"--mode", "single", "--single", "TIME_ATTACK"}, 1500, "single", "shots"},
    {"free throw", {"--mode", "single", "--single", "FREE_THROW"}, 1500, "single", "shots"},
    {"mission", {"--mode", "single", "--mission", "3"}, 1500, "single", "shots"},
    {"tutorial", {"--mode", "tutorial"}, 1800, "player", "shots"},
    {"versus", {"--mode", "versus", "--court", "S1"}, 3600, "versus", nullptr},
    {"championship", {"--mode", "championship", "--court", "S1"}, 3000, "championship", nullptr},
    {"arcade", {"--mode", "arcade"}, 1500, "arcade", "shots"},
};

TEST_F(ReplayRunTest, EveryWayToPlayReplaysToTheSameReport) {
    for (const Play& play : kPlays) {
        SCOPED_TRACE(play.name);
        // Each pass makes two runs, so the files are replay0.json, replay2.json, replay4.json and
        // so on, and no pass overwrites another's recording.
        const std::filesystem::path file = dir / (std::string("replay") + std::to_string(runs) + ".json");
        const nlohmann::ordered_json recorded = Record(play.args, play.frames, file);
        // Both assertions guard the indexing below. A failure ends the whole test, leaving the
        // remaining ways to play untried.
        ASSERT_TRUE(recorded.is_object());
        ASSERT_TRUE(recorded.contains(play.section)) << recorded.dump().substr(0, 2000);
        if (play.shots) {
            // Without a few shots, two runs in which nothing happened would also compare equal.
            EXPECT_GT(recorded[play.section][play.shots].get<int>(), 2) << recorded[play.section].dump();
        }

        const nlohmann::ordered_json replayed = Replay(file);
        // Indented dumps put one value on each line, so a mismatch shows as a short line-by-line
        // difference. Ordered JSON makes the order of keys count too.
        EXPECT_EQ(recorded.dump(2), replayed.dump(2));
    }
}

// A window's frames take their real time, which the recording keeps frame by frame; the replay
// runs headless on those lengths and still lands on the same state.
TEST_F(ReplayRunTest, AWindowedRunReplaysHeadlessOnItsRecordedFrameLengths) {
    const std::filesystem::path file = dir / "windowed.json";
    const std::filesystem::path report = dir / "windowed-report.json";
    // Does not use Record, which would add --headless and --fixed-dt; this run needs a window and
    // real frame times.
    const test::ProgramResult r = Swish({"--mode", "training", "--seed", "2", "--bot", "1", "--frames", "420",
                                         "--record", file.string(), "--report", report.string()},
                                        {{"SDL_VIDEODRIVER", "offscreen"}});
    // Only this failure skips the test; any other non-zero exit fails at the assertion below.
    if (r.exitCode == 1 && r.err.find("cannot open the window") != std::string::npos)
        GTEST_SKIP() << "no OpenGL context on this machine: " << r.err;
    ASSERT_EQ(r.exitCode, 0) << r.err;
    std::string error;
    const std::optional<ReplayFile> recording = ReplayFile::Load(file, error);
    ASSERT_TRUE(recording) << error;
    // Zero stands for no common frame length; the lengths are then listed one per frame, hence 420
    // entries for 420 frames.
    EXPECT_EQ(recording->fixedDt, 0.0);
    ASSERT_EQ(recording->input.frameDts.size(), 420u);
    // No script is given, so these events are the bot's own input, kept in the recording for the
    // replay to use.
    EXPECT_FALSE(recording->input.events.empty());

    const nlohmann::ordered_json recorded = GameState(report);
    ASSERT_GT(recorded["player"]["shots"].get<int>(), 0) << recorded["player"].dump();
    EXPECT_EQ(recorded.dump(2), Replay(file).dump(2));
}

// The refusals: each fails with status 2, one line naming the problem, and no play (no report).
TEST_F(ReplayRunTest, RecordingsThatCannotPlayHereAreRefusedInOneLine) {
    const std::filesystem::path good = dir / "good.json";
    // About 3.3 seconds of play: the valid recording that the cases below spoil one way each.
    Record({"--mode", "training"}, 200, good);
    std::ifstream in(good);
    std::stringstream text;
    text << in.rdbuf();
    const nlohmann::json original = nlohmann::json::parse(text.str());

    // Works on a fresh copy each time, so every case differs from the good recording by its own
    // change alone.
    const auto edited = [&](const std::function<void(nlohmann::json&)>& change) {
        nlohmann::json j = original;
        change(j);
        return j.dump();
    };
    // `message` is a fragment that the error line must contain, so a case cannot pass by being
    // refused for another reason that lacks it.
    struct Case {
        const char* name;
        std::string content;
        const char* message;
    };
    // The raw text, for the case that cuts the file: half of it has lost its closing brackets and
    // is no longer valid JSON.
    const std::string whole = text.str();
    // The bad values are chosen to stay bad: k_Version + 1 is newer whatever the current format
    // is, and 1LL << 40 (1,099,511,627,776) is beyond a 32-bit integer.
    const Case cases[] = {
        {"other catalogues", edited([](nlohmann::json& j) { j["catalogue"] = "0123456789abcdef"; }), "other game data"},
        {"a newer format", edited([](nlohmann::json& j) { j["version"] = ReplayFile::k_Version + 1; }),
         "newer version of the game"},
        {"a saved value of no type", edited([](nlohmann::json& j) { j["save"] = {{"Coin_Count", "x", 1}}; }), "save[0]"},
        {"a saved number too large", edited([](nlohmann::json& j) { j["save"] = {{"Coin_Count", "i", 1LL << 40}}; }),
         "save[0]"},
        {"cut short", whole.substr(0, whole.size() / 2), "damaged"},
        {"not a recording", "TIME down 1 2\n", "not a replay file"},
        {"an unknown event", edited([](nlohmann::json& j) { j["events"][0][1] = "jump"; }), "events[0]"},
        {"an unknown key", edited([](nlohmann::json& j) { j["events"][0][1] = "key:F13"; }), "events[0]"},
        {"events out of order", edited([](nlohmann::json& j) { j["events"].push_back({0, "down", 1.0, 2.0}); }), "out of order"},
        {"a position off the screen", edited([](nlohmann::json& j) { j["events"][0][2] = 1e300; }), "position"},
        {"a frame length missing", edited([](nlohmann::json& j) { j.erase("fixedDt"); }), "frameDts"},
        {"a seed that is no number", edited([](nlohmann::json& j) { j["seed"] = "five"; }), "seed"},
        {"a sensitivity out of range", edited([](nlohmann::json& j) { j["sensitivity"] = 4.0; }), "sensitivity"},
        {"a setting no way to play reads", edited([](nlohmann::json& j) { j["args"]["assets"] = "/etc"; }), "args"},
    };
    // The edits above touch events[0]. On an empty array nlohmann's operator[] would have made
    // that entry up, and the cases would not be spoiling a real event.
    ASSERT_FALSE(original["events"].empty());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::filesystem::path file = dir / "bad.json";
        // The unnamed stream closes at the end of the statement, so the content is on disk before
        // the program starts.
        std::ofstream(file, std::ios::binary | std::ios::trunc) << c.content;
        const std::filesystem::path report = dir / "bad-report.json";
        // The path is shared by all cases; a report left by an earlier one would make the check
        // for no report fail here too. Removing a file that does not exist is no error.
        std::filesystem::remove(report);
        // Not headless, yet status 2 is expected: the refusal has to come before a window that
        // cannot open could end the run with status 1.
        const test::ProgramResult r = Swish({"--replay", file.string(), "--report", report.string()});
        EXPECT_EQ(r.exitCode, 2) << r.err;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
        // Exactly one newline: neither silence nor a second line of explanation passes.
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
        EXPECT_FALSE(std::filesystem::exists(report)) << "nothing played";
    }

    // A file too large to be a recording is refused before it is read.
    const std::filesystem::path huge = dir / "huge.json";
    std::ofstream(huge) << " ";
    // Growing the file fills it with zero bytes without writing them from here. One byte over the
    // limit is the smallest size that must be refused.
    std::filesystem::resize_file(huge, ReplayFile::k_MaxBytes + 1);
    const test::ProgramResult big = Swish({"--replay", huge.string(), "--headless"});
    EXPECT_EQ(big.exitCode, 2);
    EXPECT_NE(big.err.find("too large"), std::string::npos) << big.err;

    // The recording decides how its run is made: other say is refused, not half obeyed.
    const test::ProgramResult clash = Swish({"--replay", good.string(), "--bot", "0.5", "--headless"});
    // This recording is a good one, and the message must name the option, so the refusal is about
    // the clash and not the file.
    EXPECT_EQ(clash.exitCode, 2);
    EXPECT_NE(clash.err.find("--bot"), std::string::npos) << clash.err;
    // The sensitivity is part of the recording as well, so giving it again is refused like the
    // bot, even though 1.2 is within the accepted range.
    const test::ProgramResult tuned = Swish({"--replay", good.string(), "--sensitivity", "1.2", "--headless"});
    EXPECT_EQ(tuned.exitCode, 2);
    EXPECT_NE(tuned.err.find("--sensitivity"), std::string::npos) << tuned.err;
}

TEST_F(ReplayRunTest, AReplayPlaysAtTheSensitivityItWasRecordedAtWhateverIsStored) {
    const std::filesystem::path file = dir / "tuned.json";
    const nlohmann::ordered_json recorded = Record({"--mode", "training", "--sensitivity", "1.3"}, 900, file);
    ASSERT_TRUE(recorded.is_object());
    // Compared as a double, so the report must hold 1.3 itself; the float 1.3f widened to double
    // would be 1.2999999523 and fail.
    EXPECT_EQ(recorded["sensitivity"]["current"], 1.3);
    EXPECT_GT(recorded["player"]["shots"].get<int>(), 2) << recorded["player"].dump();
    // The replay's own folder holds another setting: the recorded one still decides.
    const std::string name = "run" + std::to_string(runs);
    // Record used run0, so Replay will use run1. The name is taken from the counter before that
    // call, and the folder must exist before the store opens its file.
    std::filesystem::create_directories(dir / name);
    {
        // The inner scope ends the store before the program opens the same prefs.db.
        PrefStore store(dir / name / "prefs.db");
        store.SetFloat("Swipe_Sensitivity", 0.7f);
    }
    const nlohmann::ordered_json replayed = Replay(file);
    ASSERT_TRUE(replayed.is_object());
    EXPECT_EQ(replayed["sensitivity"]["current"], 1.3);
    // Only the sections about play are compared: the stored setting differs between the two
    // folders on purpose, so the full reports cannot match.
    EXPECT_EQ(recorded["player"].dump(), replayed["player"].dump());
    EXPECT_EQ(recorded["training"].dump(), replayed["training"].dump());
}

// Keys are part of a recording: a walk through the menus by Tab, the arrows, Return and Escape
// (scripted, as a keyboard would give them) replays to the same screen with the same focus.
TEST_F(ReplayRunTest, AMenuWalkByKeysReplaysToTheSameScreenAndFocus) {
    // A player past the tutorial and the first guide, in both runs' folders.
    for (int run : {runs, runs + 1}) {
        // The recording will run in the folder numbered `runs` and its replay in the next. Both
        // need the same starting preferences, or their menus could differ before the first key.
        const std::filesystem::path data = dir / ("run" + std::to_string(run));
        std::filesystem::create_directories(data);
        PrefStore store(data / "prefs.db");
        store.SetInt("New_Guide", 0);
        store.SetInt("Guide_1", 1);
        store.SetInt("Event_1", 1);
        // Fourteen hours after the --clock given below, so still ahead during the whole
        // seven-second run.
        store.SetString("DR_NextTime", "2026-12-25 00:00:00");
        store.Flush();
    }
    const std::filesystem::path script = dir / "keys.txt";
    // Times are seconds into the run. The last key, at 6.5, falls near frame 325 of 350 at 0.02 s
    // each, so it is handled before the run ends.
    std::ofstream(script) << "3.0 key Tab\n3.1 key Down\n3.2 key Right\n3.3 key Up\n3.4 key Return\n"
                             "5.0 key Tab\n5.1 key Escape\n6.5 key Shift+Tab\n";
    const std::filesystem::path file = dir / "keys.json", report = dir / "keys-report.json";
    // Calls Swish directly because Record would add a bot, whose input would mix with the scripted
    // keys.
    const test::ProgramResult r = Swish({"--headless", "--fixed-dt", "0.02", "--frames", "350", "--clock", "2026-12-24 10:00:00",
                                         "--script", script.string(), "--record", file.string(), "--report", report.string()});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const nlohmann::ordered_json recorded = GameState(report);
    ASSERT_TRUE(recorded.is_object());
    EXPECT_EQ(recorded["ui"]["screen"], "MAIN") << "to the map and back";
    // Guards the final comparison: two reports with no focus at all would agree without showing
    // anything about keys.
    EXPECT_FALSE(recorded["ui"]["focus"].is_null());
    std::ifstream in(file);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Looks in the raw file, quotes included, to check that the modifier is recorded with the key;
    // a plain Tab would move the focus the other way.
    EXPECT_NE(text.find("\"key:Shift+Tab\""), std::string::npos);

    EXPECT_EQ(recorded.dump(2), Replay(file).dump(2));
}

// Fills a recording with awkward values, saves it, loads it and compares field by field, without
// running the program.
TEST(ReplayFileTest, SavedAndLoadedAlike) {
    test::TempDir dir;
    ReplayFile f;
    f.catalogue = "00ff00ff00ff00ff";
    f.seed = 0xfedcba9876543210ULL;  // beyond a signed 64-bit number
    f.clockStart = 1797962400;
    f.mode = "single";
    f.args = {{"single", "FREE_THROW"}};
    f.bot = 0.7f;
    f.sensitivity = 1.3f;
    f.input.frames = 3;
    // One length for each of the 3 frames. 0.1f / 3.0f has no short decimal form, so a writer that
    // rounds would return a different float.
    f.input.frameDts = {0.016f, 0.1f / 3.0f, 0.25f};
    // Covers touches, back and a key, a negative and a very small coordinate, both values of the
    // between-frames flag, and two events in one frame. Frame numbers do not decrease, since Load
    // refuses events out of order.
    f.input.events = {{0, true, InputEvent::Kind::Down, {1.1f, 2.2f}}, {1, false, InputEvent::Kind::Move, {-3.0f, 1e-7f}},
                      {2, false, InputEvent::Kind::Back, {0.0f, 0.0f}}, {2, false, InputEvent::Kind::Key, {5.0f, 6.0f}, NavKey::Right}};
    std::string error;
    ASSERT_TRUE(f.Save(dir / "f.json", error)) << error;
    const std::optional<ReplayFile> g = ReplayFile::Load(dir / "f.json", error);
    ASSERT_TRUE(g) << error;
    EXPECT_EQ(g->seed, f.seed);
    EXPECT_EQ(g->clockStart, f.clockStart);
    EXPECT_EQ(g->args, f.args);
    EXPECT_EQ(g->bot, f.bot);
    EXPECT_EQ(g->sensitivity, f.sensitivity);
    EXPECT_EQ(g->input.frameDts, f.input.frameDts);  // bit for bit, or a windowed replay drifts
    // Must stop the test on a mismatch, because the loop indexes four entries.
    ASSERT_EQ(g->input.events.size(), 4u);
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(g->input.events[i].frame, f.input.events[i].frame);
        EXPECT_EQ(g->input.events[i].betweenFrames, f.input.events[i].betweenFrames);
        EXPECT_EQ(g->input.events[i].kind, f.input.events[i].kind);
        EXPECT_EQ(g->input.events[i].position, f.input.events[i].position);
        EXPECT_EQ(g->input.events[i].key, f.input.events[i].key);
    }
    // A successful save leaves no .part file beside the finished one.
    EXPECT_FALSE(std::filesystem::exists(dir / "f.json.part"));
}

// Changes a small configuration folder step by step and checks which changes give a new version,
// the value by which a replay detects other game data.
TEST(CatalogueVersionTest, FollowsTheConfigurationFilesOnly) {
    test::TempDir dir;
    std::filesystem::create_directories(dir / "config");
    std::ofstream(dir / "config" / "a.json") << R"({"x": 1})";
    std::ofstream(dir / "config" / "b.json") << R"({"y": 2})";
    // The asset root is shared by the whole process. It is put back at the end, and the checks
    // between are EXPECTs, which do not return early and skip that.
    const std::filesystem::path before = Assets::Root();
    Assets::SetRoot(dir.path());
    const std::string first = Assets::CatalogueVersion();
    EXPECT_EQ(first.size(), 16u);
    std::ofstream(dir / "config" / "README.md") << "notes";
    EXPECT_EQ(Assets::CatalogueVersion(), first) << "notes beside the catalogues change nothing";
    // Same file name and same length, with one digit changed from 2 to 3: the version has to
    // depend on the contents, and be worked out anew on this call.
    std::ofstream(dir / "config" / "b.json") << R"({"y": 3})";
    const std::string changed = Assets::CatalogueVersion();
    EXPECT_NE(changed, first);
    // Contents stay as they were, so only the name can make the difference. The result is compared
    // with `changed`, since `first` already differs through the edit.
    std::filesystem::rename(dir / "config" / "b.json", dir / "config" / "c.json");
    EXPECT_NE(Assets::CatalogueVersion(), changed) << "a renamed catalogue is another catalogue";
    Assets::SetRoot(before);
}

}  // namespace
}  // namespace swish
