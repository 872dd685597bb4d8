/*
 * Turns fed pointer and back events into state that the game polls: the held flag and the position
 * persist, while the pressed, released and back flags last until BeginFrame or Reset clears them.
 * Each feed passes the mute gate first, then tells the observer, then changes the state, so a
 * dropped event is neither observed nor applied.
 */
#include "platform/input/Input.h"

namespace swish {

namespace {
std::function<void(const InputEvent&)>& Observer() {
    static std::function<void(const InputEvent&)> observer;
    return observer;
}
}  // namespace

void Input::SetFeedObserver(std::function<void(const InputEvent&)> observer) { Observer() = std::move(observer); }

void Input::Notify(InputEvent::Kind kind, glm::vec2 position) {
    if (Observer()) Observer()(InputEvent{0.0, kind, position});
}

void Input::FeedUnmuted(const InputEvent& e) {
    // Opens the mute gate for this one event; left set, it would let device feeds through while
    // muted.
    _unmuting = true;
    switch (e.kind) {
        case InputEvent::Kind::Down: FeedPointerDown(e.position); break;
        case InputEvent::Kind::Move: FeedPointerMove(e.position); break;
        case InputEvent::Kind::Up: FeedPointerUp(e.position); break;
        case InputEvent::Kind::Back: FeedBack(); break;
    }
    _unmuting = false;
}

bool Input::GetMouseButtonDown(int button) { return button == 0 && _down; }
bool Input::GetMouseButton(int button) { return button == 0 && _held; }
bool Input::GetMouseButtonUp(int button) { return button == 0 && _up; }
glm::vec2 Input::mousePosition() { return _position; }
bool Input::backKeyDown() { return _back; }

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
}

void Input::FeedPointerDown(glm::vec2 p) {
    if (_muted && !_unmuting) return;
    Notify(InputEvent::Kind::Down, p);
    _position = p;
    // A second press while already held moves the position but starts no new press.
    if (!_held) _down = true;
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
    // A release counts only after a press. Both within one frame leave _down and _up true and
    // _held false.
    if (_held) _up = true;
    _held = false;
}

void Input::FeedBack() {
    if (_muted && !_unmuting) return;
    Notify(InputEvent::Kind::Back, _position);
    _back = true;
}

// Muting and the observer outlive a reset.
void Input::Reset() {
    _typed.Clear();
    _held = _down = _up = _back = _backTaken = false;
    _position = glm::vec2(0.0f);
}

}  // namespace swish
