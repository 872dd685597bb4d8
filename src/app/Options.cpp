/*
 * Turns the command line into one Options value and supplies the texts for --help and --version.
 * ParseOptions walks the arguments once from left to right, and each branch checks its value as
 * far as it can and stores it in the same local Options. Rules that involve two options are tested
 * only after that walk, so the order on the command line does not matter to them. The first
 * failure puts a message in the caller's `error` and returns no Options at all, so a half-filled
 * one never gets out. Names and paths, such as scenes, modes and files, are stored as given
 * without being looked up.
 */
#include "app/Options.h"

#include <charconv>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "platform/assets/Config.h"
#include "platform/clock/Clock.h"
#include "platform/prefs/PlayerPrefs.h"
#include "shooting/SwipeSensitivity.h"

namespace swish {

// The text is one raw string literal, so line breaks and quotes print exactly as typed, and a
// closing parenthesis directly followed by a double quote would end it early. The pointer stays
// valid for the whole run. Limits and defaults are typed in by hand here: when a range in
// ParseOptions changes, the matching line has to be changed with it.
const char* UsageText() {
    return R"(Usage: swish [options]

A 3D basketball shooting game: press on the ball, drag up and let go.

Options:
  --help                 show this text and exit
  --version              print the game's version and exit
  --data-dir DIR         keep saved data in DIR
                         (default: $XDG_DATA_HOME/swish, else ~/.local/share/swish)
  --assets DIR           use the asset folder DIR
  --headless             no window and no sound device
  --windowed             play in a window (the default)
  --canvas WxH           with --headless: lay the screens out as a window of W x H pixels
                         would (default 640x960)
  --fullscreen           play full screen
  --window WxH           open the window at this size (default: the largest of the game's
                         shape that fits the screen, or the size and place it had last time)
  --antialiasing on|off  smooth the court's edges (multisampling), or not on a slow machine;
                         the choice is kept for later runs (default: on)
  --seed N               seed the random numbers, for a repeatable run
  --fixed-dt S           every frame advances exactly S seconds
  --frames N             stop after N frames
  --script FILE          timed input: "TIME down|move|up X Y", "TIME back" or "TIME key NAME"
                         per line (NAME: Tab, Shift+Tab, Return, Space, Escape, Up, Down, Left,
                         Right, Pause)
  --report FILE          on exit, write the game's state as JSON to FILE
  --report-memory        with --report: also give the memory the game holds at its last frame
                         (resident and peak resident KiB, heap in use), for watching long runs
  --record FILE          keep this run's seed, clock, way to play, the save it started from
                         and every pointer and key event in FILE, so --replay plays it again
                         exactly
  --replay FILE          play a run recorded with --record, headless or in a window; it decides
                         the seed, clock, frame length and way to play, so it takes none of
                         those options, nor --bot, --script or --sensitivity (it plays at the
                         sensitivity it was recorded at). It plays against a copy of the save
                         the recording started from (kept in the recording) and never changes
                         the player's save. A recording made with other game data, by a newer
                         game or damaged is refused
  --drive                with --headless: let another program step the game. It sends
                         commands on standard input, one a line, and gets one answer line
                         for each on standard output (nothing else is printed there):
                           frames N          play N frames
                           tap NAME          press and release (over two frames) at the centre
                                             of the control NAME, the top-most reachable one
                                             with that name, else with that text
                           tap X Y           the same at the point X Y
                           down|move|up X Y  the pointer's event, in one frame
                           back              the back key, in one frame
                           bot SKILL|off     the computer swipes and taps the marked controls
                                             from now on, or stops (no frame played)
                           until result N    play until a result screen shows, at most N frames
                           report [SECTION ...]  the --report JSON, or only the named sections,
                                             as one line (no frame played)
                           quit              end the run (--report and --record are written)
                         Answers: "ok FRAMES" once the command's frames are played (FRAMES:
                         played so far; "until result" adds "result MODE" or "no-result"),
                         "error WHY" for a command that did nothing, the report's line, and
                         "ended FRAMES" as the last line when the game quit by itself or
                         --frames ran out. The end of the input ends the run like quit. With
                         --seed, --fixed-dt and --clock a driven run repeats exactly
  --clock "DATE TIME"    start the wall clock at this local time ("2026-12-22 18:00:00")
                         and move it on with the frames, for repeatable days and refills;
                         from 1970 to 9998 (later dates could not be stored)
  --scene NAME           start in the scene NAME
  --mode NAME            start a way to play (for example: training)
  --bot SKILL            let the computer play the swipes, SKILL from 0 to 1: its swipe length
                         is off by a normal error of 25 % x (1 - SKILL) of the exact length, its
                         direction by 10 degrees x (1 - SKILL), the same in every mode
  --bot-follow-hint      with --bot: bank shots the way a person makes them, without the bot's
                         worked-out bank plan: the usual swipe for the ring from that spot,
                         turned towards the mark the bank-shot hint shows on the board
  --sensitivity X        play this run at swipe sensitivity X, from 0.6 to 1.6 in steps of
                         0.1, without storing it (default: the player's setting; with --bot
                         or --script 1.0, so their swipes do not depend on a stored setting)
  --level N              with --mode level: play journey level N
  --court NAME           with --mode versus or championship: play on court NAME (S1..S5)
  --single TYPE          with --mode single: CHALLENGE, ARCADE, TIME_ATTACK, NOT_MISS,
                         FREE_THROW or THREE_POINT
  --mission ID           with --mode single: play mission ID
  --page NAME            with --scene StartScene: open the menu page NAME (STORE, EQUIP, ...)
  --screenshot FILE      write a PNG of the last frame to FILE
  --native-host NAME     desktop (default), offline
  --stats-url URL        post usage statistics to URL (default: $SWISH_STATS_URL; without
                         either, statistics are off)

Only one copy of the game plays on a data folder at a time: a second start on the same folder
says that the game is already running there and ends at once.

Exit status: 0 after a normal run, 1 when the report cannot be written, 2 for a bad
command line, script or folder, 3 for a broken configuration file in the assets, 4 when the
game is already running on the data folder, 5 when the run's progress could not be saved (the
data folder or its save cannot be written: the run played from memory, and a line says why).
)";
}

// Besides the version, this lists the folders for the given options, so --data-dir and --assets
// show up in it. A folder given there is made absolute against the current directory: with
// /home/me as the current directory, "saves" prints as /home/me/saves. Without one, the default
// comes from DataDirectoryPath or Assets::Root.
std::string VersionText(const Options& o) {
    // Passing an error_code picks the overload of std::filesystem::absolute that reports failure
    // through it instead of throwing. The returned path is then empty, and the text is still
    // built.
    std::error_code ec;
    const std::filesystem::path data =
        o.dataDir.empty() ? DataDirectoryPath() : std::filesystem::absolute(o.dataDir, ec);
    const std::filesystem::path assets = o.assetsDir.empty() ? Assets::Root() : std::filesystem::absolute(o.assetsDir, ec);
    // The chain has to start with a std::string, because two string literals cannot be joined with
    // +. Evaluated from the left, every later + then has a string on its left side.
    return std::string("swish ") + SWISH_VERSION + "\n" + "data:   " + data.string() + "\n" +
           "cache:  " + CacheDirectoryPath().string() + "\n" + "assets: " + assets.string() + "\n";
}

namespace {
// Reads the whole text as one number of T's type, independent of the locale. Leading spaces, a
// leading plus sign and empty text are refused, and so is a number too large for T. `out` may
// already be overwritten when this returns false: "12px" sets it to 12 and still fails. Callers
// therefore have to test the result before using the value.
template <typename T>
bool ParseNumber(const char* text, T& out) {
    const char* end = text + std::strlen(text);
    auto [p, ec] = std::from_chars(text, end, out);
    // from_chars stops without an error at the first character that does not fit, so the position
    // needs its own test. For "1e3" read as an int, `p` stands at the "e" and the text is refused
    // instead of counting as 1.
    return ec == std::errc() && p == end;
}
}  // namespace

// argv[0], the program's name, is skipped. When an option is repeated, the last one wins. --help
// and --version only set flags and do not stop the walk, so "--help --bogus" still fails on the
// second argument. `error` is written only on failure and is not cleared on success, so the
// returned optional is what tells the two apart.
std::optional<Options> ParseOptions(int argc, const char* const* argv, std::string& error) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // Fetches the argument after the current option. It writes the message itself when there
        // is none, so a branch only has to return. Whatever comes next is taken as the value, even
        // if it looks like an option: "--report --headless" names a report file "--headless" and
        // does not turn headless on.
        auto value = [&](const char*& out) {
            if (i + 1 >= argc) {
                error = arg + " needs a value";
                return false;
            }
            // Moving the loop's own index past the value keeps the next round from reading it as
            // an option.
            out = argv[++i];
            return true;
        };
        const char* v = nullptr;
        if (arg == "--help" || arg == "-h") {
            o.help = true;
        } else if (arg == "--version") {
            o.version = true;
        } else if (arg == "--headless") {
            o.headless = true;
        } else if (arg == "--fullscreen") {
            o.fullscreen = true;
        } else if (arg == "--windowed") {
            // Shares its field with --fullscreen, so whichever of the two comes last decides.
            o.fullscreen = false;
        } else if (arg == "--window") {
            if (!value(v)) return std::nullopt;
            const std::string text = v;
            const auto x = text.find('x');
            int w = 0, h = 0;
            // "800x600" splits at index 3 into "800" and "600". The test for a missing x must come
            // first: npos + 1 wraps to 0, so a plain "800" would otherwise be read as both halves
            // and pass as 800x800. A second x, as in "800x600x2", fails because ParseNumber wants
            // the rest of the text to be a number.
            if (x == std::string::npos || !ParseNumber(text.substr(0, x).c_str(), w) ||
                !ParseNumber(text.substr(x + 1).c_str(), h) || w < 160 || h < 160 || w > 16384 || h > 16384) {
                error = "--window expects a size as WIDTHxHEIGHT from 160 to 16384 pixels, got \"" + text + "\"";
                return std::nullopt;
            }
            o.windowSize = std::make_pair(w, h);
        } else if (arg == "--antialiasing") {
            if (!value(v)) return std::nullopt;
            const std::string text = v;
            if (text != "on" && text != "off") {
                error = "--antialiasing expects on or off, got \"" + text + "\"";
                return std::nullopt;
            }
            o.antialiasing = text == "on";
        } else if (arg == "--data-dir") {
            if (!value(v)) return std::nullopt;
            o.dataDir = v;
        } else if (arg == "--assets") {
            if (!value(v)) return std::nullopt;
            o.assetsDir = v;
        } else if (arg == "--seed") {
            if (!value(v)) return std::nullopt;
            if (!ParseNumber(v, o.seed)) {
                error = "--seed expects a whole number, got \"" + std::string(v) + "\"";
                return std::nullopt;
            }
            // The replay check below needs to know that a seed was given, whatever its value,
            // which the number alone cannot tell.
            o.seedGiven = true;
        } else if (arg == "--fixed-dt") {
            if (!value(v)) return std::nullopt;
            // Written as "not greater than 0" because from_chars also accepts "nan", for which
            // every comparison is false. 0 is refused and 1 is allowed. The replay check below
            // relies on a given step being above 0.
            if (!ParseNumber(v, o.fixedDt) || !(o.fixedDt > 0.0) || o.fixedDt > 1.0) {
                error = "--fixed-dt expects seconds between 0 and 1, got \"" + std::string(v) + "\"";
                return std::nullopt;
            }
        } else if (arg == "--frames") {
            if (!value(v)) return std::nullopt;
            if (!ParseNumber(v, o.frames) || o.frames < 0) {
                error = "--frames expects a whole number of frames, got \"" + std::string(v) + "\"";
                return std::nullopt;
            }
        } else if (arg == "--script") {
            if (!value(v)) return std::nullopt;
            o.script = v;
        } else if (arg == "--report") {
            if (!value(v)) return std::nullopt;
            o.report = v;
        } else if (arg == "--report-memory") {
            o.reportMemory = true;
        } else if (arg == "--record") {
            if (!value(v)) return std::nullopt;
            o.record = v;
        } else if (arg == "--drive") {
            o.drive = true;
        } else if (arg == "--replay") {
            if (!value(v)) return std::nullopt;
            o.replay = v;
        } else if (arg == "--scene") {
            if (!value(v)) return std::nullopt;
            o.scene = v;
        } else if (arg == "--mode") {
            if (!value(v)) return std::nullopt;
            o.mode = v;
        } else if (arg == "--bot") {
            if (!value(v)) return std::nullopt;
            float skill = 0;
            if (!ParseNumber(v, skill) || !(skill >= 0.0f && skill <= 1.0f)) {  // NaN fails both
                error = "--bot expects a skill from 0 to 1, got \"" + std::string(v) + "\"";
                return std::nullopt;
            }
            o.bot = skill;
        } else if (arg == "--bot-follow-hint") {
            o.botFollowHint = true;
        } else if (arg == "--sensitivity") {
            if (!value(v)) return std::nullopt;
            float x = 0;
            // The range is tested before Clamp sees the value, so a number outside it ends in a
            // message and not in a silently changed sensitivity.
            if (!ParseNumber(v, x) || !SwipeSensitivity::InRange(x)) {
                error = "--sensitivity expects a value from 0.6 to 1.6, got \"" + std::string(v) + "\"";
                return std::nullopt;
            }
            o.sensitivity = SwipeSensitivity::Clamp(x);
        } else if (arg == "--level" || arg == "--court" || arg == "--single" || arg == "--mission" || arg == "--page") {
            if (!value(v)) return std::nullopt;
            // The key is the option without its two dashes, so "--level 12" is stored as "12"
            // under "level". The values stay text and are not checked here, nor is whether the
            // chosen mode uses them.
            o.playArgs[arg.substr(2)] = v;
        } else if (arg == "--canvas") {
            if (!value(v)) return std::nullopt;
            const std::string text = v;
            const auto x = text.find('x');
            int w = 0, h = 0;
            // Split in the same way as --window, with the same need to test for the missing x
            // first, but the smallest side is 64 instead of 160.
            if (x == std::string::npos || !ParseNumber(text.substr(0, x).c_str(), w) ||
                !ParseNumber(text.substr(x + 1).c_str(), h) || w < 64 || h < 64 || w > 16384 || h > 16384) {
                error = "--canvas expects a size as WxH (64 to 16384 pixels each side), got \"" + text + "\"";
                return std::nullopt;
            }
            o.canvas = std::make_pair(w, h);
        } else if (arg == "--screenshot") {
            if (!value(v)) return std::nullopt;
            o.screenshot = v;
        } else if (arg == "--native-host") {
            if (!value(v)) return std::nullopt;
            o.nativeHost = v;
        } else if (arg == "--clock") {
            if (!value(v)) return std::nullopt;
            o.clock = DateText::Parse(v);
            if (!o.clock) {
                error = "--clock expects a local time as \"YYYY-MM-DD HH:MM:SS\", got \"" + std::string(v) + "\"";
                return std::nullopt;
            }
            // The game's clock keeps to the years whose deadlines it can still store.
            const int year = std::atoi(std::string(v, 4).c_str());
            // The year is the first four characters of the text, so "2026-12-22 18:00:00" gives
            // 2026. Both limits are allowed. This comes after the parse test, so text that is no
            // date gets the message about the format instead of this one.
            if (year < 1970 || year > 9998) {
                error = "--clock \"" + std::string(v) + "\" is outside the years the game keeps (1970 to 9998)";
                return std::nullopt;
            }
        } else if (arg == "--stats-url") {
            if (!value(v)) return std::nullopt;
            o.statsUrl = v;
        } else {
            // Plain words end up here too, and so does "--seed=5": an option and its value have to
            // be two separate arguments.
            error = "unknown option \"" + arg + "\" (see --help)";
            return std::nullopt;
        }
    }
    // From here on the options are checked against each other, once all of them are known, so
    // "--report-memory --report out.json" is as good as the other way round.
    if (o.reportMemory && o.report.empty()) {
        error = "--report-memory adds to the report: give --report FILE too";
        return std::nullopt;
    }
    if (o.drive && !o.headless) {
        error = "--drive steps the game frame by frame: give --headless too";
        return std::nullopt;
    }
    if (o.drive && !o.replay.empty()) {
        error = "--replay plays the recorded input; it cannot be driven too (drop --drive)";
        return std::nullopt;
    }
    if (o.canvas && !o.headless) {
        error = "--canvas lays out a run without a window: give --headless too (a window takes its own size)";
        return std::nullopt;
    }
    // A recording does not carry the canvas size, so a replay could not know which layout the
    // recorded pointer positions belonged to. The check before this one has already refused a
    // canvas without --headless.
    if (o.canvas && (!o.record.empty() || !o.replay.empty())) {
        error = "--canvas is not kept in recordings: drop it, or drop --record and --replay";
        return std::nullopt;
    }
    if (o.botFollowHint && !o.bot) {
        error = "--bot-follow-hint says how the bot banks: give --bot SKILL too";
        return std::nullopt;
    }
    // The chain names one clash at a time, in its own fixed order and not that of the command
    // line: with both --seed and --bot given, --bot is reported first. An option that sets
    // something a recording decides belongs in this chain. Those left out, such as --frames,
    // --report or --fullscreen, can be combined with --replay.
    if (!o.replay.empty()) {
        // The recording says how its run was made; a second say would only make it play otherwise.
        const char* clash = o.bot ? "--bot" : o.sensitivity ? "--sensitivity" : !o.script.empty() ? "--script" : !o.mode.empty() ? "--mode"
                          : !o.scene.empty() ? "--scene" : !o.playArgs.empty() ? "--level, --court, --single, --mission or --page"
                          : o.seedGiven ? "--seed" : o.clock ? "--clock" : o.fixedDt > 0.0 ? "--fixed-dt" : nullptr;
        // Null means that nothing clashed. The play arguments share one entry that lists all five
        // names, since the chain only tests whether any of them was given.
        if (clash) {
            error = std::string("--replay plays the run as it was recorded; drop ") + clash;
            return std::nullopt;
        }
    }
    return o;
}

}  // namespace swish
