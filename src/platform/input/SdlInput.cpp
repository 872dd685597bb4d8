/*
 * Turns SDL events into pointer, back-key and typed-text input, and into pause and quit calls on
 * the engine. Handle runs one switch per event and returns what is left for the caller to act on,
 * such as a resize or a screenshot. Mouse and touch share one pointer through the static owner: a
 * press claims it when it is free, and later moves and releases are checked against it. Positions
 * go through the letterbox, clamped or unclamped depending on whether the pointer is held.
 */
#include "platform/input/SdlInput.h"

#include <SDL2/SDL_touch.h>

#include "platform/input/Input.h"
#include "platform/runtime/Engine.h"

namespace swish {

namespace {

// In a 1280 x 720 window a touch at (0.5, 0.25) becomes (640, 180) before the letterbox maps it.
// `held` picks the unclamped mapping, so that a drag or release can be seen outside the picture.
glm::vec2 FingerPosition(const SDL_TouchFingerEvent& f, const Letterbox& box, bool held = false) {
    // Touch coordinates are fractions of the window.
    const glm::vec2 p{f.x * static_cast<float>(box.window.x), f.y * static_cast<float>(box.window.y)};
    return held ? box.WindowToDesignUnclamped(p) : box.WindowToDesign(p);
}

// Calls the engine only on a change, since one minimise can bring both a minimised and a
// focus-lost event.
void SetPaused(Engine* engine, bool paused) {
    if (engine && engine->applicationPaused() != paused) engine->SetApplicationPaused(paused);
}

}  // namespace

// Frees the pointer without feeding a release to Input, unlike the focus-loss path in Handle.
void SdlInput::Reset() {
    _owner = Owner::None;
    _finger = 0;
}

SdlInputAction SdlInput::Handle(const SDL_Event& e, const Letterbox& box, Engine* engine) {
    switch (e.type) {
    case SDL_QUIT:
        if (engine) engine->Quit();
        return SdlInputAction::Quit;
    case SDL_WINDOWEVENT:
        switch (e.window.event) {
        case SDL_WINDOWEVENT_FOCUS_LOST:
        case SDL_WINDOWEVENT_MINIMIZED:
            // A pointer held while focus goes away would never see its release.
            if (_owner != Owner::None) Input::FeedPointerUp(Input::mousePosition());
            // With no owner, a button or finger release that still arrives later is ignored, so
            // one press does not give two releases.
            _owner = Owner::None;
            SetPaused(engine, true);
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
        case SDL_WINDOWEVENT_RESTORED: SetPaused(engine, false); break;
        case SDL_WINDOWEVENT_SIZE_CHANGED: return SdlInputAction::Resized;
        case SDL_WINDOWEVENT_CLOSE:
            if (engine) engine->Quit();
            return SdlInputAction::Quit;
        default: break;
        }
        return SdlInputAction::None;
    case SDL_APP_WILLENTERBACKGROUND: SetPaused(engine, true); return SdlInputAction::None;
    case SDL_APP_DIDENTERFOREGROUND: SetPaused(engine, false); return SdlInputAction::None;
    case SDL_KEYDOWN:
        // A held key keeps sending key-down events; dropping the repeats gives one back press or
        // one screenshot per press, and a held Backspace counts once.
        if (e.key.repeat) return SdlInputAction::None;
        if (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK) Input::FeedBack();
        if (e.key.keysym.sym == SDLK_F12) return SdlInputAction::Screenshot;
        if (e.key.keysym.sym == SDLK_BACKSPACE) ++Input::Typed().backspaces;
        if (e.key.keysym.sym == SDLK_RETURN || e.key.keysym.sym == SDLK_KP_ENTER) Input::Typed().submit = true;
        return SdlInputAction::None;
    case SDL_TEXTINPUT:
        // One event can carry several bytes of UTF-8, so the text is appended whole.
        Input::Typed().text += e.text.text;
        return SdlInputAction::None;
    case SDL_MOUSEBUTTONDOWN:
        // Touches also arrive as synthetic mouse events; the finger events below handle those.
        if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
        // A click made while a finger owns the pointer is dropped, and its release fails the owner
        // check below in the same way.
        if (_owner == Owner::None) {
            _owner = Owner::Mouse;
            Input::FeedPointerDown(box.WindowToDesign({static_cast<float>(e.button.x), static_cast<float>(e.button.y)}));
        }
        break;
    case SDL_MOUSEBUTTONUP:
        if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
        if (_owner == Owner::Mouse) {
            _owner = Owner::None;
            // Where it really is: a release on the bars or outside the window is off the picture.
            Input::FeedPointerUp(box.WindowToDesignUnclamped({static_cast<float>(e.button.x), static_cast<float>(e.button.y)}));
        }
        break;
    case SDL_MOUSEMOTION:
        if (e.motion.which == SDL_TOUCH_MOUSEID) break;
        // A hovering mouse still moves the pointer, as on the desktop; a finger owning it wins.
        if (_owner == Owner::Mouse)  // a held drag may leave the picture, and is seen to
            Input::FeedPointerMove(box.WindowToDesignUnclamped({static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)}));
        else if (_owner == Owner::None)
            Input::FeedPointerMove(box.WindowToDesign({static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)}));
        break;
    case SDL_FINGERDOWN:
        // SDL can also present mouse events as touches; without this check they would compete with
        // the mouse cases above.
        if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) break;
        if (_owner == Owner::None) {
            _owner = Owner::Finger;
            // The id separates fingers: if finger 3 goes down first, finger 4 is ignored. When 3
            // lifts, 4 does not inherit the pointer; a new press is needed.
            _finger = e.tfinger.fingerId;
            Input::FeedPointerDown(FingerPosition(e.tfinger, box));
        }
        break;
    case SDL_FINGERMOTION:
        if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) break;
        if (_owner == Owner::Finger && e.tfinger.fingerId == _finger) Input::FeedPointerMove(FingerPosition(e.tfinger, box, true));
        break;
    case SDL_FINGERUP:
        if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) break;
        if (_owner == Owner::Finger && e.tfinger.fingerId == _finger) {
            _owner = Owner::None;
            Input::FeedPointerUp(FingerPosition(e.tfinger, box, true));
        }
        break;
    default: break;
    }
    return SdlInputAction::None;
}

}  // namespace swish
