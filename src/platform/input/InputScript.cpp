#include "platform/input/InputScript.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "platform/input/Input.h"

namespace swish {

std::optional<InputScript> InputScript::Parse(const std::string& text, std::string* error) {
    InputScript script;
    std::istringstream in(text);
    std::string line;
    int number = 0;
    auto fail = [&](const std::string& why) -> std::optional<InputScript> {
        if (error) *error = "line " + std::to_string(number) + ": " + why;
        return std::nullopt;
    };
    while (std::getline(in, line)) {
        ++number;
        const auto first = line.find_first_not_of(" \t\r");
        if (first == std::string::npos || line[first] == '#') continue;
        std::istringstream fields(line);
        InputEvent e;
        std::string kind;
        if (!(fields >> e.time) || e.time < 0.0) return fail("expected a time in seconds, got \"" + line + "\"");
        if (!(fields >> kind)) return fail("expected down, move, up or back after the time");
        if (kind == "back") {
            e.kind = InputEvent::Kind::Back;
        } else {
            if (kind == "down")
                e.kind = InputEvent::Kind::Down;
            else if (kind == "move")
                e.kind = InputEvent::Kind::Move;
            else if (kind == "up")
                e.kind = InputEvent::Kind::Up;
            else
                return fail("unknown event \"" + kind + "\" (expected down, move, up or back)");
            if (!(fields >> e.position.x >> e.position.y)) return fail("expected X Y pixels after " + kind);
        }
        std::string extra;
        if (fields >> extra) return fail("unexpected \"" + extra + "\" at the end of the line");
        script.Add(e);
    }
    return script;
}

std::optional<InputScript> InputScript::Load(const std::string& file, std::string* error) {
    std::ifstream in(file);
    if (!in) {
        if (error) *error = "cannot read " + file;
        return std::nullopt;
    }
    std::stringstream ss;
    ss << in.rdbuf();
    auto s = Parse(ss.str(), error);
    if (!s && error) *error = file + ": " + *error;
    return s;
}

void InputScript::Add(const InputEvent& e) {
    auto pos = std::upper_bound(_events.begin() + static_cast<std::ptrdiff_t>(_next), _events.end(), e,
                                [](const InputEvent& a, const InputEvent& b) { return a.time < b.time; });
    _events.insert(pos, e);
}

void InputScript::Deliver(double now) {
    bool pressed = false, released = false;
    while (_next < _events.size() && _events[_next].time <= now + 1e-9) {
        const InputEvent& e = _events[_next];
        // A second press or release in one frame would hide the first from the game.
        if ((e.kind == InputEvent::Kind::Down && (pressed || released)) ||
            (e.kind == InputEvent::Kind::Up && released))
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
        }
        ++_next;
    }
}

}  // namespace swish
