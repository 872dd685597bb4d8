/*
 * Plays the game from text commands, one a line, and writes the answers to a stream kept apart
 * from ordinary output. Parse turns a line into a command, and Start turns that into steps, one
 * for each frame to play, or answers at once when no frame is needed. Around each frame
 * BeforeFrame, FeedInput and AfterFrame must run in that order: the first blocks until a command
 * needs frames, the second feeds the current step's input, the third drops that step and answers
 * after the last. The steps are stored last-first, so the current one is at the back.
 */
#include "app/Drive.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <sstream>
#include <unistd.h>

#include "platform/input/Input.h"
#include "platform/runtime/Engine.h"
#include "platform/runtime/GameObject.h"
#include "platform/ui/UiSystem.h"
#include "session/PlayOutcome.h"
#include "shooting/SwipeBot.h"

namespace swish {

namespace {

// A command line is typed or generated; anything longer is not one.
constexpr std::size_t kMaxLine = 4096;

// True only when the whole word is a number: "12x" fails because reading stops at the x, and a
// value too large for T fails through ec. A failed call may still have written to out, so use it
// only on true.
template <typename T>
bool Number(const std::string& text, T& out) {
    const char* end = text.data() + text.size();
    auto [p, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && p == end;
}

// Exactly two words must follow, so "tap 10 20" is a point but "tap 10 20 30" is not. The finite
// check is needed because from_chars also reads "inf" and "nan".
bool Point(const std::vector<std::string>& words, std::size_t from, glm::vec2& out) {
    if (words.size() != from + 2) return false;
    return Number(words[from], out.x) && Number(words[from + 1], out.y) && std::isfinite(out.x) && std::isfinite(out.y);
}

// The rest of the line after the command word, as typed (a control's name may hold spaces).
std::string Rest(const std::string& line, const std::string& word) {
    // Only white space can stand before the command word, so the first match is the word itself.
    // "tap  Play Again " gives "Play Again".
    const std::size_t at = line.find(word) + word.size();
    const std::size_t from = line.find_first_not_of(" \t", at);
    if (from == std::string::npos) return {};
    const std::size_t to = line.find_last_not_of(" \t\r");
    return line.substr(from, to + 1 - from);
}

// The control a tap by name means: the top-most reachable one of that name, else of that text.
std::optional<glm::vec2> ControlCentre(const std::string& name) {
    const std::vector<UiControlInfo> controls = UiSystem::Controls();
    for (const bool byText : {false, true})
        for (const UiControlInfo& c : controls)
            if ((byText ? c.text : c.gameObject->name) == name) return c.rect.min + c.rect.size * 0.5f;
    return std::nullopt;
}

}  // namespace

// Keeps a copy of the real standard output for the answers and points descriptor 1 at standard
// error, so whatever the game prints later cannot mix with them. The flush comes first so that
// text already buffered still goes to the old place.
std::FILE* DriveChannel::TakeStandardOutput() {
    std::fflush(stdout);
    const int kept = dup(STDOUT_FILENO);
    if (kept < 0) return nullptr;
    if (dup2(STDERR_FILENO, STDOUT_FILENO) < 0) {
        close(kept);
        return nullptr;
    }
    std::FILE* answers = fdopen(kept, "w");
    if (!answers) close(kept);
    return answers;
}

// No command comes back in two cases that the caller tells apart by error: a blank line or one
// starting with # leaves it empty and gets no answer, while a bad line fills it.
std::optional<DriveCommand> DriveChannel::Parse(const std::string& line, std::string& error) {
    error.clear();
    if (line.size() > kMaxLine) {
        error = "a command of at most " + std::to_string(kMaxLine) + " characters";
        return std::nullopt;
    }
    std::vector<std::string> words;
    std::istringstream in(line);
    for (std::string w; in >> w;) words.push_back(w);
    if (words.empty() || words[0][0] == '#') return std::nullopt;
    const std::string& verb = words[0];
    DriveCommand c;
    auto fail = [&](const std::string& why) -> std::optional<DriveCommand> {
        error = why;
        return std::nullopt;
    };
    auto frameCount = [&](const std::string& text, long& out) {
        return Number(text, out) && out >= 0 && out <= k_MaxFrames;
    };
    if (verb == "frames") {
        c.kind = DriveCommand::Kind::Frames;
        if (words.size() != 2 || !frameCount(words[1], c.count))
            return fail("frames expects a number of frames from 0 to " + std::to_string(k_MaxFrames));
    } else if (verb == "tap") {
        c.kind = DriveCommand::Kind::Tap;
        // Two numbers make a point and anything else is a name, so "tap 5" looks for a control
        // called "5".
        glm::vec2 p{0.0f};
        if (Point(words, 1, p)) c.at = p;
        else c.name = Rest(line, verb);
        if (!c.at && c.name.empty()) return fail("tap expects a control's name or X Y");
    } else if (verb == "down" || verb == "move" || verb == "up") {
        c.kind = DriveCommand::Kind::Pointer;
        c.pointer = verb == "down" ? InputEvent::Kind::Down : verb == "move" ? InputEvent::Kind::Move : InputEvent::Kind::Up;
        glm::vec2 p{0.0f};
        if (!Point(words, 1, p)) return fail(verb + " expects X Y");
        c.at = p;
    } else if (verb == "back") {
        c.kind = DriveCommand::Kind::Back;
        if (words.size() != 1) return fail("back takes nothing more");
    } else if (verb == "key") {
        // Escape is the back key; the others are the menu keys.
        c.kind = DriveCommand::Kind::Key;
        if (words.size() == 2 && words[1] == "Escape")
            c.kind = DriveCommand::Kind::Back;
        else if (const auto key = words.size() == 2 ? NavKeyFromName(words[1]) : std::nullopt)
            c.key = *key;
        else
            return fail("key expects one of Tab, Shift+Tab, Return, Space, Escape, Up, Down, Left, Right, Pause");
    } else if (verb == "bot") {
        c.kind = DriveCommand::Kind::Bot;
        float skill = 0.0f;
        // Off leaves the skill unset, which is how SetBot knows to switch the bot off.
        if (words.size() == 2 && words[1] == "off") {
        } else if (words.size() == 2 && Number(words[1], skill) && skill >= 0.0f && skill <= 1.0f) {
            c.skill = skill;
        } else {
            return fail("bot expects a skill from 0 to 1, or off");
        }
    } else if (verb == "until") {
        c.kind = DriveCommand::Kind::UntilResult;
        if (words.size() != 3 || words[1] != "result" || !frameCount(words[2], c.count))
            return fail("until expects \"result\" and the most frames to play, up to " + std::to_string(k_MaxFrames));
    } else if (verb == "report") {
        c.kind = DriveCommand::Kind::Report;
        c.sections.assign(words.begin() + 1, words.end());
    } else if (verb == "quit") {
        c.kind = DriveCommand::Kind::Quit;
        if (words.size() != 1) return fail("quit takes nothing more");
    } else {
        // The quoted word is cut to 40 characters, since it may be nearly as long as the longest
        // line accepted.
        return fail("unknown command \"" + verb.substr(0, 40) + "\" (frames, tap, down, move, up, back, key, bot, until, report, quit)");
    }
    return c;
}

DriveChannel::DriveChannel(std::FILE* in, std::FILE* out, ReportText report)
    : _in(in), _out(out), _report(std::move(report)) {
    // Keeps the first result shown while a command runs; one shown between commands is ignored.
    // The handler holds this object's address, so the destructor has to remove it.
    _resultHandle = PlayOutcome::resultShown.Add([this](const std::string& mode) {
        if (_running && _result.empty()) _result = mode;
    });
}

DriveChannel::~DriveChannel() { PlayOutcome::resultShown.Remove(_resultHandle); }

// Flushed each time, because a pipe is buffered in blocks and a driver waiting for the answer
// would otherwise not see it.
void DriveChannel::Answer(const std::string& line) {
    std::fputs(line.c_str(), _out);
    std::fputc('\n', _out);
    std::fflush(_out);
}

// Returns true when a frame should be played and false when the run should end. Commands that need
// no frame are answered inside the loop, so several can be handled between two frames.
bool DriveChannel::BeforeFrame(long frames) {
    if (_running) return true;
    std::string line;
    for (;;) {
        line.clear();
        int ch = 0;
        bool any = false;
        while ((ch = std::fgetc(_in)) != EOF) {
            any = true;
            if (ch == '\n') break;
            // Stores at most one character over the limit, enough for Parse to refuse the line,
            // and reads the rest away so it is not taken for another command.
            if (line.size() <= kMaxLine) line.push_back(static_cast<char>(ch));
        }
        if (!any) {  // the driver is gone: the run ends as after quit
            _quit = true;
            return false;
        }
        std::string error;
        const std::optional<DriveCommand> c = Parse(line, error);
        if (!c) {
            if (!error.empty()) Answer("error " + error);
            continue;
        }
        if (c->kind == DriveCommand::Kind::Quit) {
            _quit = true;
            Answer("ok " + std::to_string(frames));
            return false;
        }
        if (Start(*c, frames)) return true;
    }
}

bool DriveChannel::Start(const DriveCommand& c, long frames) {
    _steps.clear();
    _untilResult = false;
    _result.clear();
    auto event = [](InputEvent::Kind kind, glm::vec2 at) {
        InputEvent e;
        e.kind = kind;
        e.position = at;
        return Step{e};
    };
    switch (c.kind) {
        case DriveCommand::Kind::Frames: _steps.assign(static_cast<std::size_t>(c.count), Step{}); break;
        case DriveCommand::Kind::UntilResult:
            _steps.assign(static_cast<std::size_t>(c.count), Step{});
            _untilResult = true;
            break;
        case DriveCommand::Kind::Tap: {
            const std::optional<glm::vec2> at = c.at ? c.at : ControlCentre(c.name);
            if (!at) {
                Answer("error no control named \"" + c.name + "\" to tap");
                return false;
            }
            // Pressed in one frame and released in the next, like a finger; kept last-first.
            _steps = {event(InputEvent::Kind::Up, *at), event(InputEvent::Kind::Down, *at)};
            break;
        }
        case DriveCommand::Kind::Pointer: _steps = {event(c.pointer, *c.at)}; break;
        case DriveCommand::Kind::Back: {
            InputEvent e;
            e.kind = InputEvent::Kind::Back;
            _steps = {Step{e}};
            break;
        }
        case DriveCommand::Kind::Key: {
            InputEvent e;
            e.kind = InputEvent::Kind::Key;
            e.key = c.key;
            _steps = {Step{e}};
            break;
        }
        case DriveCommand::Kind::Bot: {
            std::string error;
            Answer(SetBot(c.skill, error) ? "ok " + std::to_string(frames) : "error " + error);
            return false;
        }
        case DriveCommand::Kind::Report: Answer(_report(c.sections)); return false;
        case DriveCommand::Kind::Quit: return false;
    }
    // "frames 0" and "until result 0" have no step for AfterFrame to finish, so they are answered
    // here.
    if (_steps.empty()) {
        Answer(_untilResult ? "ok " + std::to_string(frames) + " no-result" : "ok " + std::to_string(frames));
        return false;
    }
    _running = true;
    return true;
}

bool DriveChannel::SetBot(const std::optional<float>& skill, std::string& error) {
    Engine* engine = Engine::current();
    if (!engine) {
        error = "no game is running";
        return false;
    }
    SwipeBot* bot = engine->FindObjectOfType<SwipeBot>();
    // Switching off succeeds even when there is no bot, and creates none.
    if (!skill) {
        if (bot) bot->SetEnabled(false);
        return true;
    }
    if (!bot) {
        GameObject* holder = GameObject::Create("Bot");
        GameObject::DontDestroyOnLoad(holder);
        bot = holder->AddComponent<SwipeBot>();
    }
    bot->skill = *skill;
    bot->SetEnabled(true);
    return true;
}

// Only looks at the current step; AfterFrame removes it. A step without an event is a frame played
// with no input.
void DriveChannel::FeedInput() {
    if (!_running || _steps.empty()) return;
    const std::optional<InputEvent>& e = _steps.back().event;
    if (!e) return;
    switch (e->kind) {
        case InputEvent::Kind::Down: Input::FeedPointerDown(e->position); break;
        case InputEvent::Kind::Move: Input::FeedPointerMove(e->position); break;
        case InputEvent::Kind::Up: Input::FeedPointerUp(e->position); break;
        case InputEvent::Kind::Back: Input::FeedBack(); break;
        case InputEvent::Kind::Key: Input::FeedKey(e->key); break;
    }
}

void DriveChannel::AfterFrame(long frames) {
    if (!_running) return;
    if (!_steps.empty()) _steps.pop_back();
    // Checked after the step is dropped, so a result shown in the very last frame still counts.
    // With "until result 600" and a result in the 42nd frame, the other 558 steps are cleared and
    // the answer goes out at once.
    const bool resulted = _untilResult && !_result.empty();
    if (!_steps.empty() && !resulted) return;
    _running = false;
    std::string answer = "ok " + std::to_string(frames);
    if (_untilResult) answer += resulted ? " result " + _result : " no-result";
    _steps.clear();
    Answer(answer);
}

// For a run that stops without quit or the end of the commands. A command still under way gets
// this line instead of its "ok", and setting _quit keeps a second call silent.
void DriveChannel::Ended(long frames) {
    if (_quit) return;
    _quit = true;
    _running = false;
    _steps.clear();
    Answer("ended " + std::to_string(frames));
}

}  // namespace swish
