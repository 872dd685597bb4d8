/*
 * Turns a timed text script into a time-sorted list of input events and plays it into Input as the
 * given time passes them. Load reads a bounded amount from a file and hands the text to Parse,
 * which checks it line by line and gives up at the first bad one. Deliver walks the list with the
 * _next cursor, so an event is fed once and Add inserts only at or after that cursor. Deliver's
 * loop and Add's search both need the undelivered events in time order.
 */
#include "platform/input/InputScript.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

#include "platform/input/Input.h"

namespace swish {

namespace {

// The start of an offending line is enough to find it; a megabyte of it helps nobody.
std::string Quoted(const std::string& text) {
    constexpr std::size_t kShown = 60;
    return "\"" + (text.size() <= kShown ? text : text.substr(0, kShown) + "...") + "\"";
}

}  // namespace

std::optional<InputScript> InputScript::Parse(const std::string& text, std::string* error) {
    InputScript script;
    std::istringstream in(text);
    std::string line;
    int number = 0;
    // Captures by reference, so the message carries the value number has when the failure happens,
    // not the 0 it starts with.
    auto fail = [&](const std::string& why) -> std::optional<InputScript> {
        if (error) *error = "line " + std::to_string(number) + ": " + why;
        return std::nullopt;
    };
    while (std::getline(in, line)) {
        ++number;
        // Checked before any field is read, so the texts quoted in later messages come from a line
        // of bounded length.
        if (line.size() > k_MaxLine)
            return fail("a line of at most " + std::to_string(k_MaxLine) + " characters, got " + std::to_string(line.size()));
        // The \r is skipped too, because Load opens the file in binary mode: a blank line of a
        // CRLF file arrives here as a lone \r.
        const auto first = line.find_first_not_of(" \t\r");
        if (first == std::string::npos || line[first] == '#') continue;
        std::istringstream fields(line);
        InputEvent e;
        std::string kind;
        if (!(fields >> e.time) || e.time < 0.0) return fail("expected a time in seconds, got " + Quoted(line));
        if (!(fields >> kind)) return fail("expected down, move, up, back or key after the time");
        if (kind == "back") {
            e.kind = InputEvent::Kind::Back;
        } else if (kind == "key") {
            std::string name;
            if (!(fields >> name)) return fail("expected a key name after key");
            // Escape shares the Back kind with the plain back event, so Deliver does not count it
            // against the one key a frame.
            if (name == "Escape") {
                e.kind = InputEvent::Kind::Back;
            } else if (const auto key = NavKeyFromName(name)) {
                e.kind = InputEvent::Kind::Key;
                e.key = *key;
            } else {
                return fail("unknown key " + Quoted(name) +
                            " (expected Tab, Shift+Tab, Return, Space, Escape, Up, Down, Left, Right or Pause)");
            }
        } else {
            if (kind == "down")
                e.kind = InputEvent::Kind::Down;
            else if (kind == "move")
                e.kind = InputEvent::Kind::Move;
            else if (kind == "up")
                e.kind = InputEvent::Kind::Up;
            else
                return fail("unknown event " + Quoted(kind) + " (expected down, move, up, back or key)");
            if (!(fields >> e.position.x >> e.position.y)) return fail("expected X Y pixels after " + kind);
        }
        // Extraction skips white space, so trailing blanks or a \r pass, while "1.5 back 3" fails
        // on the "3".
        std::string extra;
        if (fields >> extra) return fail("unexpected " + Quoted(extra) + " at the end of the line");
        script._events.push_back(e);
    }
    // Sorted once, keeping the written order of events at the same time.
    std::stable_sort(script._events.begin(), script._events.end(),
                     [](const InputEvent& a, const InputEvent& b) { return a.time < b.time; });
    return script;
}

std::optional<InputScript> InputScript::Load(const std::string& file, std::string* error) {
    auto fail = [&](const std::string& why) -> std::optional<InputScript> {
        if (error) *error = file + ": " + why;
        return std::nullopt;
    };
    // With an error code the folder check does not throw; a path that cannot be examined counts as
    // no folder and goes on to the open below.
    std::error_code ec;
    if (std::filesystem::is_directory(file, ec)) return fail("is a folder, expected a script file");
    std::ifstream in(file, std::ios::binary);
    if (!in) return fail("cannot be read");
    // Read at most one byte past the limit, so an endless source (a device) stops at once.
    std::string text(k_MaxBytes + 1, '\0');
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    // gcount is the number of bytes really read, so a short file loses its zero padding here. A
    // file of exactly k_MaxBytes passes, one byte more fails the next check.
    text.resize(static_cast<std::size_t>(in.gcount()));
    if (text.size() > k_MaxBytes) return fail("larger than " + std::to_string(k_MaxBytes >> 20) + " MiB, expected a script");
    auto s = Parse(text, error);
    if (!s && error) *error = file + ": " + *error;
    return s;
}

void InputScript::Add(const InputEvent& e) {
    // The search starts at _next, so delivered events never shift. An event timed before the
    // cursor's goes in right at the cursor and is due at the next Deliver; one with an equal time
    // goes after those already there.
    auto pos = std::upper_bound(_events.begin() + static_cast<std::ptrdiff_t>(_next), _events.end(), e,
                                [](const InputEvent& a, const InputEvent& b) { return a.time < b.time; });
    _events.insert(pos, e);
}

void InputScript::Deliver(double now) {
    bool pressed = false, released = false, keyed = false;
    // The tiny tolerance lets an event through when summed frame times fall a rounding error short
    // of its time. Leaving the loop early holds back the events behind the blocked one as well,
    // which keeps their order. For down, up, down, up all due at once, the first call feeds down
    // and up, the second call the other two.
    while (_next < _events.size() && _events[_next].time <= now + 1e-9) {
        const InputEvent& e = _events[_next];
        // A second press or release in one frame would hide the first from the game.
        if ((e.kind == InputEvent::Kind::Down && (pressed || released)) ||
            (e.kind == InputEvent::Kind::Up && released) || (e.kind == InputEvent::Kind::Key && keyed))
            break;
        switch (e.kind) {
            case InputEvent::Kind::Down:
                Input::FeedPointerDown(e.position);
                pressed = true;
                break;
            case InputEvent::Kind::Move: Input::FeedPointerMove(e.position); break;
            case InputEvent::Kind::Up:
                Input::FeedPointerUp(e.position);
                released = true;
                break;
            case InputEvent::Kind::Back: Input::FeedBack(); break;
            case InputEvent::Kind::Key:
                Input::FeedKey(e.key);
                keyed = true;
                break;
        }
        ++_next;
    }
}

}  // namespace swish
