// Feeds Input from SDL's events: the first mouse button and the first finger are one primary
// pointer (whichever goes down first owns it until it comes up), Escape and the phone's back key
// are the back key, focus loss pauses the application, closing the window quits.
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

private:
    enum class Owner { None, Mouse, Finger };
    static inline Owner _owner = Owner::None;
    static inline SDL_FingerID _finger = 0;
};

}  // namespace swish
