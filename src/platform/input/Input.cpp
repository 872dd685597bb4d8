/*
 * Turns fed pointer, back and key events into static state that the game polls during a frame. A
 * feed call first checks muting, then tells the observer, then changes the state, so a dropped
 * event is neither observed nor applied. BeginFrame must run before a frame's feeds, because it
 * wipes the one-frame flags and the key list while the held state and position carry over.
 */
#include "platform/input/Input.h"

#include <algorithm>
#include <array>
#include <utility>

namespace swish {

namespace {

// Both name lookups scan this table, so a new NavKey needs a row here and a larger array size;
// without one it is named "?", which does not convert back.
constexpr std::array<std::pair<NavKey, const char*>, 9> kKeyNames{{
    {NavKey::Tab, "Tab"},
    {NavKey::ShiftTab, "Shift+Tab"},
    {NavKey::Return, "Return"},
    {NavKey::Space, "Space"},
    {NavKey::Up, "Up"},
    {NavKey::Down, "Down"},
    {NavKey::Left, "Left"},
    {NavKey::Right, "Right"},
    {NavKey::Pause, "Pause"},
}};

// A function-local static is built on first use, so a listener can be set even during static
// initialisation.
std::function<void(const InputEvent&)>& Observer() {
    static std::function<void(const InputEvent&)> observer;
    return observer;
}
}  // namespace

const char* NavKeyName(NavKey key) {
    for (const auto& [k, name] : kKeyNames)
        if (k == key) return name;
    return "?";
}

// The match is exact, case included: "tab" gives nullopt.
std::optional<NavKey> NavKeyFromName(std::string_view name) {
    for (const auto& [k, n] : kKeyNames)
        if (name == n) return k;
    return std::nullopt;
}

void Input::SetFeedObserver(std::function<void(const InputEvent&)> observer) { Observer() = std::move(observer); }

void Input::Notify(InputEvent::Kind kind, glm::vec2 position, NavKey key) {
    // The time stays 0.0; a listener that needs timing adds its own, as InputRecorder does with
    // its frame count.
    if (Observer()) Observer()(InputEvent{0.0, kind, position, key});
}

void Input::FeedUnmuted(const InputEvent& e) {
    // Lets the ordinary Feed calls past their muted check, so played-back events follow the same
    // path as live ones and reach the observer too.
    _unmuting = true;
    switch (e.kind) {
        case InputEvent::Kind::Down: FeedPointerDown(e.position); break;
        case InputEvent::Kind::Move: FeedPointerMove(e.position); break;
        case InputEvent::Kind::Up: FeedPointerUp(e.position); break;
        case InputEvent::Kind::Back: FeedBack(); break;
        case InputEvent::Kind::Key: FeedKey(e.key); break;
    }
    _unmuting = false;
}

bool Input::GetMouseButtonDown(int button) { return button == 0 && _down; }
bool Input::GetMouseButton(int button) { return button == 0 && _held; }
bool Input::GetMouseButtonUp(int button) { return button == 0 && _up; }
glm::vec2 Input::mousePosition() { return _position; }
bool Input::backKeyDown() { return _back; }

bool Input::GetKeyDown(NavKey key) { return std::find(_keys.begin(), _keys.end(), key) != _keys.end(); }

bool Input::TakeBack() {
    if (!_back || _backTaken) return false;
    _backTaken = true;
    return true;
}

void Input::BeginFrame() {
    _down = false;
    _up = false;
    _back = false;
    _backTaken = false;
    _keys.clear();
}

void Input::FeedPointerDown(glm::vec2 p) {
    if (_muted && !_unmuting) return;
    Notify(InputEvent::Kind::Down, p);
    _position = p;
    // A second down without an up between only moves the pointer: no new press edge, and the press
    // position stays.
    if (!_held) {
        _down = true;
        _pressPosition = p;
    }
    _held = true;
}

void Input::FeedPointerMove(glm::vec2 p) {
    if (_muted && !_unmuting) return;
    Notify(InputEvent::Kind::Move, p);
    _position = p;
}

void Input::FeedPointerUp(glm::vec2 p) {
    if (_muted && !_unmuting) return;
    Notify(InputEvent::Kind::Up, p);
    _position = p;
    // Down and up fed in one frame leave both edges set with _held false, so a quick tap is still
    // seen.
    if (_held) _up = true;
    _held = false;
}

void Input::FeedBack() {
    if (_muted && !_unmuting) return;
    Notify(InputEvent::Kind::Back, _position);
    _back = true;
}

void Input::FeedKey(NavKey key) {
    if (_muted && !_unmuting) return;
    Notify(InputEvent::Kind::Key, _position, key);
    _keys.push_back(key);
}

// Muting and the observer are left as they were.
void Input::Reset() {
    _typed.Clear();
    _keys.clear();
    _held = _down = _up = _back = _backTaken = false;
    _position = _pressPosition = glm::vec2(0.0f);
}

}  // namespace swish
