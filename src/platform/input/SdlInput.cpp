/*
 * Translates SDL events into calls on Input and the engine, one event per Handle call, and returns
 * an action for what the caller must do itself. The pointer is a small state machine: _owner names
 * the device that holds it, a press is accepted only when nobody does, and only the owner's
 * release frees it, apart from focus loss and Reset. Mouse and touch positions pass through the
 * Letterbox, clamped for presses and hovering, unclamped for held drags and releases. All state is
 * static, so there is one pointer and one stick state for the whole process.
 */
#include "platform/input/SdlInput.h"

#include <SDL2/SDL_gamecontroller.h>
#include <SDL2/SDL_touch.h>

#include <cstdlib>

#include "platform/input/Input.h"
#include "platform/runtime/Engine.h"

namespace swish {

namespace {

// held is set for moves and releases of the owning finger, which may end outside the layout; a
// press uses the default and is clamped to it.
glm::vec2 FingerPosition(const SDL_TouchFingerEvent& f, const Letterbox& box, bool held = false) {
    // Touch coordinates are fractions of the window.
    const glm::vec2 p{f.x * static_cast<float>(box.window.x), f.y * static_cast<float>(box.window.y)};
    return held ? box.WindowToDesignUnclamped(p) : box.WindowToDesign(p);
}

void SetPaused(Engine* engine, bool paused) {
    // Losing focus and being minimized can both arrive for one action, so the engine is told only
    // when the state really changes.
    if (engine && engine->applicationPaused() != paused) engine->SetApplicationPaused(paused);
}

}  // namespace

// Clears only the state kept here; no release is fed to Input.
void SdlInput::Reset() {
    _owner = Owner::None;
    _finger = 0;
    _stickX = _stickY = 0;
}

namespace {

// A stick axis leaning past the push threshold steps once; it must come back near the middle
// before it steps again.
void StickStep(int value, int& stepped, NavKey negative, NavKey positive) {
    // With the stick moving 0, 21000, 15000, 21000 only the first push steps, since 15000 is still
    // above the release threshold. At 11000 the axis is armed again. The gap between the two
    // thresholds stops a trembling stick from stepping repeatedly.
    if (std::abs(value) <= SdlInput::k_StickRelease) {
        stepped = 0;
        return;
    }
    if (std::abs(value) < SdlInput::k_StickPush) return;
    const int direction = value < 0 ? -1 : 1;
    // A stick thrown straight from one side to the other has a new direction, so it steps without
    // having been seen near the middle.
    if (direction == stepped) return;
    stepped = direction;
    Input::FeedKey(direction < 0 ? negative : positive);
}

}  // namespace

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
            // With no owner left, a button or finger release that still arrives after the focus
            // loss is ignored and does not become a second release.
            _owner = Owner::None;
            SetPaused(engine, true);
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
        // Regaining focus lifts the pause whatever set it, as SetPaused compares only the current
        // state.
        case SDL_WINDOWEVENT_RESTORED: SetPaused(engine, false); break;
        case SDL_WINDOWEVENT_SIZE_CHANGED: return SdlInputAction::Resized;
        case SDL_WINDOWEVENT_CLOSE:
            if (engine) engine->Quit();
            return SdlInputAction::Quit;
        default: break;
        }
        return SdlInputAction::None;
    // Phones report the switch between applications with these two events; they touch the pause
    // alone and leave the pointer's owner as it is.
    case SDL_APP_WILLENTERBACKGROUND: SetPaused(engine, true); return SdlInputAction::None;
    case SDL_APP_DIDENTERFOREGROUND: SetPaused(engine, false); return SdlInputAction::None;
    case SDL_KEYDOWN:
        // Held, the moving keys step again and again; the others act once a press.
        switch (e.key.keysym.sym) {
            case SDLK_TAB: Input::FeedKey((e.key.keysym.mod & KMOD_SHIFT) ? NavKey::ShiftTab : NavKey::Tab); break;
            case SDLK_UP: Input::FeedKey(NavKey::Up); break;
            case SDLK_DOWN: Input::FeedKey(NavKey::Down); break;
            case SDLK_LEFT: Input::FeedKey(NavKey::Left); break;
            case SDLK_RIGHT: Input::FeedKey(NavKey::Right); break;
            default: break;
        }
        // Everything below runs once a press. This must stay after the switch above, or a held
        // arrow would stop repeating.
        if (e.key.repeat) return SdlInputAction::None;
        switch (e.key.keysym.sym) {
            case SDLK_RETURN:
            case SDLK_KP_ENTER: Input::FeedKey(NavKey::Return); break;
            case SDLK_SPACE: Input::FeedKey(NavKey::Space); break;
            case SDLK_PAUSE: Input::FeedKey(NavKey::Pause); break;
            default: break;
        }
        if (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK) Input::FeedBack();
        if (e.key.keysym.sym == SDLK_F12) return SdlInputAction::Screenshot;
        // Typed text is collected beside the menu keys: a backspace is counted, so several within
        // a frame are not lost, and a held one counts once.
        if (e.key.keysym.sym == SDLK_BACKSPACE) ++Input::Typed().backspaces;
        // Return has already been fed as a menu key above; it also marks the typed text as
        // submitted, so one press reaches both readers.
        if (e.key.keysym.sym == SDLK_RETURN || e.key.keysym.sym == SDLK_KP_ENTER) Input::Typed().submit = true;
        return SdlInputAction::None;
    case SDL_CONTROLLERBUTTONDOWN:
        switch (e.cbutton.button) {
            case SDL_CONTROLLER_BUTTON_DPAD_UP: Input::FeedKey(NavKey::Up); break;
            case SDL_CONTROLLER_BUTTON_DPAD_DOWN: Input::FeedKey(NavKey::Down); break;
            case SDL_CONTROLLER_BUTTON_DPAD_LEFT: Input::FeedKey(NavKey::Left); break;
            case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: Input::FeedKey(NavKey::Right); break;
            case SDL_CONTROLLER_BUTTON_A: Input::FeedKey(NavKey::Return); break;
            // B goes through FeedBack like Escape, not through FeedKey, so whoever handles the
            // back key needs no case for the gamepad.
            case SDL_CONTROLLER_BUTTON_B: Input::FeedBack(); break;
            case SDL_CONTROLLER_BUTTON_START: Input::FeedKey(NavKey::Pause); break;
            case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: Input::FeedKey(NavKey::ShiftTab); break;
            case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: Input::FeedKey(NavKey::Tab); break;
            default: break;
        }
        return SdlInputAction::None;
    case SDL_CONTROLLERAXISMOTION:
        // Each axis has its own stepped state, so a diagonal push gives one step on both.
        if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX) StickStep(e.caxis.value, _stickX, NavKey::Left, NavKey::Right);
        // The stick's y grows downwards.
        if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY) StickStep(e.caxis.value, _stickY, NavKey::Up, NavKey::Down);
        return SdlInputAction::None;
    case SDL_TEXTINPUT:
        // Appended, not assigned, because several text events may come before the text is read.
        Input::Typed().text += e.text.text;
        return SdlInputAction::None;
    case SDL_MOUSEBUTTONDOWN:
        // Touches also arrive as synthetic mouse events; the finger events below handle those.
        if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
        // While a finger holds the pointer, a mouse press is dropped whole: its release finds
        // another owner and is ignored as well.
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
        // SDL can also report the mouse as a touch device; those copies are dropped here, since
        // the mouse cases handle the originals.
        if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) break;
        if (_owner == Owner::None) {
            _owner = Owner::Finger;
            // The id is kept because further fingers send motion and release events of their own;
            // without it a second finger could drag or release the first one's pointer.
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
            // Only the owning finger's release frees the pointer. Another finger still resting on
            // the glass does not take over; it has to be lifted and put down again.
            _owner = Owner::None;
            Input::FeedPointerUp(FingerPosition(e.tfinger, box, true));
        }
        break;
    default: break;
    }
    return SdlInputAction::None;
}

}  // namespace swish
