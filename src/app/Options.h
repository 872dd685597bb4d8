// The command line of `swish`.
#pragma once

#include <cstdint>
#include <ctime>
#include <map>
#include <optional>
#include <string>
#include <utility>

namespace swish {

struct Options {
    bool help = false;
    bool version = false;
    bool headless = false;
    bool fullscreen = false;
    std::optional<std::pair<int, int>> windowSize;  // --window WxH: open the window at this size
    std::optional<bool> antialiasing;  // --antialiasing on|off: smooth edges (stored for later runs)
    std::string dataDir;           // --data-dir
    std::string assetsDir;         // --assets
    std::uint64_t seed = 0;        // --seed
    bool seedGiven = false;
    double fixedDt = 0.0;          // --fixed-dt: every frame advances exactly this many seconds
    long frames = -1;              // --frames: stop after this many frames (-1: run until quit)
    std::string script;            // --script
    std::string report;            // --report
    bool reportMemory = false;     // --report-memory: the report also gives the memory held at the end
    std::string scene;             // --scene: start in this scene
    std::string mode;              // --mode: start this way to play
    std::optional<float> bot;      // --bot SKILL
    bool botFollowHint = false;    // --bot-follow-hint: the bot banks at the hint's mark, without its bank plan
    std::optional<float> sensitivity;  // --sensitivity X: the swipe sensitivity of this run
    // What a way to play reads: --level N, --court NAME, --single TYPE, --mission ID, --page NAME.
    std::map<std::string, std::string> playArgs;
    std::string screenshot;        // --screenshot
    std::optional<std::pair<int, int>> canvas;  // --canvas WxH: headless, lay out as a window of that size
    std::string nativeHost;        // --native-host
    std::string statsUrl;          // --stats-url
    std::optional<std::time_t> clock;  // --clock: the wall clock starts here and runs with the frames
    std::string record;            // --record FILE: keep the run's input for --replay
    std::string replay;            // --replay FILE: play a recorded run again
    bool drive = false;            // --drive: frames and input come from commands on standard input
};

// Parses argv; on a bad argument returns nothing and sets `error`.
std::optional<Options> ParseOptions(int argc, const char* const* argv, std::string& error);
const char* UsageText();
// "swish VERSION" and where the game finds its assets and keeps its data and cache.
std::string VersionText(const Options& o);

}  // namespace swish
