// The game's window: SDL2 with an OpenGL 3.3 core context, resizable, windowed or full screen,
// showing the screen in design pixels (Screen's size) letterboxed. It pumps SDL's events into Input each frame and
// presents what the renderer drew. Works with a real display, under Xvfb, and with SDL's
// offscreen video driver (no display at all).
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/input/Letterbox.h"

struct SDL_Window;
struct _SDL_GameController;

namespace swish {

class Engine;

struct WindowOptions {
    std::string title = "Swish";
    int width = 640;
    int height = 960;
    bool fullscreen = false;
    bool resizable = true;
    bool hidden = false;  // tests and benchmarks that only read pixels back
    bool vsync = true;
    // Multisampled edges: samples per pixel (0: none). A driver that cannot give them gets a
    // window without.
    int samples = 0;
    // Instead of width x height: the largest window of `shape` that fits the usable area of the
    // display (title bar and frame included), centred on it.
    bool fitDisplay = false;
    glm::vec2 shape{640.0f, 960.0f};
    // The drawn area's place and size (desktop pixels, x, y, width, height) from an earlier run,
    // used when it still fits a display (moved onto one it overlaps when it no longer fits).
    std::optional<glm::ivec4> placement;
};

// Tells the player something went wrong in a message box of the desktop, for a game started from
// a menu where nobody reads the console; waits until it is closed. False when no box could be shown
// (no display, no window library).
bool ShowErrorBox(const std::string& title, const std::string& text);

class Window {
public:
    // nullptr and `error` when there is no display, no GL 3.3 or the driver misses a function.
    static std::unique_ptr<Window> Open(const WindowOptions& options, std::string& error);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Handles every pending event: pointer, keys and gamepads into Input, pause on focus loss,
    // quit on close (both through `engine`). Returns true when F12 asked for a screenshot.
    bool PumpEvents(Engine* engine);
    // Sleeps until an event arrives or `milliseconds` pass (while the game is paused).
    void WaitEvents(int milliseconds);
    void Present();

    glm::ivec2 drawableSize() const;  // GL pixels
    glm::ivec2 windowSize() const;    // the window's own coordinates (pointer positions)
    // The drawn area's place on the desktop and its size (x, y, width, height), for reopening the
    // window where it was; nothing while it is full screen.
    std::optional<glm::ivec4> placement() const;
    // The screen (design pixels, Screen's size) fitted into the drawable and the window.
    Letterbox drawableLetterbox() const;
    Letterbox pointerLetterbox() const;
    const std::string& rendererName() const { return _rendererName; }
    int samples() const { return _samples; }
    SDL_Window* sdlWindow() const { return _window; }

private:
    Window() = default;
    SDL_Window* _window = nullptr;
    void* _context = nullptr;
    std::string _rendererName;
    // The gamepads plugged in: opened as they come (SDL announces those already there at start),
    // closed as they go.
    std::vector<_SDL_GameController*> _gamepads;
    void OpenGamepad(int deviceIndex);
    void CloseGamepad(int instanceId);
    int _samples = 0;
};

}  // namespace swish
