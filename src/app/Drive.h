// `--drive`: the game stepped by another program (the screen crawler, a season simulator). Commands
// come one a line on standard input and each gets exactly one answer line on standard output;
// frames run only when a command asks for them, so a driven run repeats exactly with its seed,
// clock and frame length. Pointer, back and key events go in through Input like every other
// source, so a recording (--record) sees them all.
#pragma once

#include <cstdio>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "core/Event.h"
#include "platform/input/InputEvent.h"

namespace swish {

struct DriveCommand {
    enum class Kind { Frames, Tap, Pointer, Back, Key, Bot, UntilResult, Report, Quit };
    Kind kind = Kind::Frames;
    long count = 0;                 // frames, or the most frames `until result` plays
    std::optional<glm::vec2> at;    // tap or pointer: the point
    std::string name;               // tap: the control's name (or its text), when no point
    InputEvent::Kind pointer = InputEvent::Kind::Down;  // pointer: down, move or up
    NavKey key = NavKey::Tab;       // key: the menu key
    std::optional<float> skill;     // bot: the skill, nothing for "bot off"
    std::vector<std::string> sections;  // report: only these sections (all when empty)
};

class DriveChannel {
public:
    // The most frames one command may ask for: a day of play at 60 frames a second.
    static constexpr long k_MaxFrames = 60L * 60 * 60 * 24;

    // Keeps standard output for the answers alone: from now on whatever else writes there (a
    // library, a stray line) reaches standard error. The answers' stream, or nullptr.
    static std::FILE* TakeStandardOutput();

    // One line; nothing (with `error`) for a line that is no command. Blank lines and lines
    // starting with # are no command either, with an empty `error`.
    static std::optional<DriveCommand> Parse(const std::string& line, std::string& error);

    // `report` gives the run's report as one JSON line, `sections` keeping only those keys.
    using ReportText = std::function<std::string(const std::vector<std::string>& sections)>;
    DriveChannel(std::FILE* in, std::FILE* out, ReportText report);
    ~DriveChannel();
    DriveChannel(const DriveChannel&) = delete;
    DriveChannel& operator=(const DriveChannel&) = delete;

    // Before each frame: reads and answers commands until one asks for frames (true) or the input
    // ends or says quit (false: end the run). `frames` is the frames played so far.
    bool BeforeFrame(long frames);
    // In the frame's input phase, after Input::BeginFrame: this frame's pointer or back event.
    void FeedInput();
    // After each frame: answers the command whose frames are done.
    void AfterFrame(long frames);
    // The run stopped other than by quit or the end of the input (the game quit by itself, or
    // --frames ran out): the last line, "ended FRAME", answering the command that was playing or
    // the next one sent.
    void Ended(long frames);

private:
    void Answer(const std::string& line);
    // Starts `c`; true when it asks for frames.
    bool Start(const DriveCommand& c, long frames);
    bool SetBot(const std::optional<float>& skill, std::string& error);

    struct Step {
        std::optional<InputEvent> event;
    };
    std::FILE* _in;
    std::FILE* _out;
    ReportText _report;
    std::vector<Step> _steps;  // this command's frames still to play, the next one last
    bool _untilResult = false;
    std::string _result;        // the way to play whose result screen showed during the command
    EventHandle _resultHandle = 0;
    bool _running = false;      // a command's frames are playing
    bool _quit = false;         // the driver asked to end, or went away
};

}  // namespace swish
