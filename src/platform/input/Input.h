// Pointer and key input, read by the game once per frame. The first mouse button and the first
// touch are one primary pointer; positions are pixels with the origin at the bottom-left of the
// screen. Real devices (the window) and scripted input (headless runs, tests, the bot) feed the
// same state through the Feed… calls, so the game cannot tell them apart.
#pragma once

#include <functional>
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "platform/input/InputEvent.h"

namespace swish {

// The screen as the game sees it, in design pixels (pointer positions, the UI's canvas, the
// camera's picture): the 640 x 960 layout, grown to the window's shape when a window shows it.
struct Screen {
    static inline int width = 640;
    static inline int height = 960;
    static inline float dpi = 160.0f;
    static inline int targetFrameRate = 60;
};

// Keyboard text for the focused text control: the window feeds it (SDL's text events, Backspace,
// Enter) and the UI's text entry consumes it.
struct TypedText {
    std::string text;  // UTF-8
    int backspaces = 0;
    bool submit = false;
    void Clear() {
        text.clear();
        backspaces = 0;
        submit = false;
    }
};

class Input {
public:
    // Pointer (button index 0 is the primary pointer; other indices are never pressed).
    static bool GetMouseButtonDown(int button = 0);  // pressed during this frame
    static bool GetMouseButton(int button = 0);      // held
    static bool GetMouseButtonUp(int button = 0);    // released during this frame
    static glm::vec2 mousePosition();
    // Where the primary pointer last went down; what moved after it in the same frame is in
    // mousePosition().
    static glm::vec2 pressPosition() { return _pressPosition; }
    static bool backKeyDown();  // Escape, or the phone's back key, during this frame
    // The first taker of this frame's back key acts on it (closes its dialog, say); later ones
    // see it taken. True when the caller took it.
    static bool TakeBack();
    static bool backKeyTaken() { return _backTaken; }
    // The menu keys pressed during this frame, in the order they came (a held key repeats).
    static const std::vector<NavKey>& keysDown() { return _keys; }
    static bool GetKeyDown(NavKey key);
    // A gamepad's Start during this frame: pauses or resumes a match.
    static bool pauseKeyDown() { return GetKeyDown(NavKey::Pause); }

    // Feeding, from the window's events or a script. Positions: pixels, origin bottom-left.
    static void BeginFrame();  // clears the this-frame flags; called once at the start of a frame
    static void FeedPointerDown(glm::vec2 position);
    static void FeedPointerMove(glm::vec2 position);
    static void FeedPointerUp(glm::vec2 position);
    static void FeedBack();
    static void FeedKey(NavKey key);
    static void Reset();

    // Sees every pointer, back and key event fed in, in order, whatever fed it (the window, a script,
    // the bot); a recording listens here. Nothing: no listener.
    static void SetFeedObserver(std::function<void(const InputEvent&)> observer);
    // While muted, feeds from the devices and scripts are dropped: a recording that plays back
    // is the only hand on the game. Its own feeds go through FeedUnmuted.
    static void SetMuted(bool muted) { _muted = muted; }
    static bool muted() { return _muted; }
    static void FeedUnmuted(const InputEvent& e);

    // Keyboard text typed since the focused text control last took it.
    static TypedText& Typed() { return _typed; }

private:
    static inline bool _held = false;
    static inline bool _down = false;
    static inline bool _up = false;
    static inline bool _back = false;
    static inline bool _backTaken = false;
    static inline glm::vec2 _position{0.0f};
    static inline glm::vec2 _pressPosition{0.0f};
    static inline TypedText _typed;
    static inline std::vector<NavKey> _keys;
    static inline bool _muted = false;
    static inline bool _unmuting = false;
    static void Notify(InputEvent::Kind kind, glm::vec2 position, NavKey key = NavKey::Tab);
};

}  // namespace swish
