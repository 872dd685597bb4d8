// Feeds Input from SDL's events: the first mouse button and the first finger are one primary
// pointer (whichever goes down first owns it until it comes up), Escape and the phone's back key
// are the back key, focus loss pauses the application, closing the window quits. Tab, Shift+Tab,
// the arrows, Return and Space are the menu keys; a gamepad's D-pad and left stick are the arrows,
// A is Return, B the back key, Start the pause key, the shoulders Shift+Tab and Tab.
#pragma once

#include <SDL2/SDL_events.h>

#include "platform/input/Letterbox.h"

namespace swish {

class Engine;

enum class SdlInputAction { None, Quit, Screenshot, Resized };

class SdlInput {
public:
    // Handles one event; `box` maps window positions (the window's own coordinates, which SDL
    // uses for mouse and touch) to design pixels. Pause and quit go to `engine` when given.
    static SdlInputAction Handle(const SDL_Event& event, const Letterbox& box, Engine* engine);
    static void Reset();

    // How far a stick must lean to step the focus once, and how far back before it steps again
    // (of 32767).
    static constexpr int k_StickPush = 20000;
    static constexpr int k_StickRelease = 12000;

private:
    enum class Owner { None, Mouse, Finger };
    static inline Owner _owner = Owner::None;
    static inline SDL_FingerID _finger = 0;
    // Where each stick axis has stepped to (-1, 0, 1) until it comes back to the middle.
    static inline int _stickX = 0;
    static inline int _stickY = 0;
};

}  // namespace swish
