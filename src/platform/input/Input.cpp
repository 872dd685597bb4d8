#include "platform/input/Input.h"

namespace swish {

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
    _position = p;
    if (!_held) _down = true;
    _held = true;
}

void Input::FeedPointerMove(glm::vec2 p) { _position = p; }

void Input::FeedPointerUp(glm::vec2 p) {
    _position = p;
    if (_held) _up = true;
    _held = false;
}

void Input::FeedBack() { _back = true; }

void Input::Reset() {
    _typed.Clear();
    _held = _down = _up = _back = _backTaken = false;
    _position = glm::vec2(0.0f);
}

}  // namespace swish
