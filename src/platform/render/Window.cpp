#include "platform/render/Window.h"

#include <SDL2/SDL.h>
#include <dlfcn.h>
#include <link.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "core/Log.h"
#include "platform/input/Input.h"
#include "platform/input/SdlInput.h"
#include "platform/render/Gl.h"
#include "platform/render/SdlLibrary.h"
#include "platform/render/WindowPlacement.h"
#include "platform/runtime/QuietStandardError.h"

namespace swish {

namespace {

// The GL driver's libraries stay loaded until the process ends. Unloaded with the context (as
// the window library does at exit), their globals go with their mappings, and what the driver
// still held through them reads as leaked to a leak checker, hiding a real leak behind its noise.
void KeepGlDriverLoaded() {
    dl_iterate_phdr(
        [](dl_phdr_info* info, std::size_t, void*) {
            const std::string_view name = info->dlpi_name ? info->dlpi_name : "";
            const std::string_view file = name.substr(name.rfind('/') == std::string_view::npos ? 0 : name.rfind('/') + 1);
            const bool driver = file.starts_with("libGL") || file.starts_with("libEGL") || file.starts_with("libglapi") ||
                                file.starts_with("libgallium") || file.starts_with("libLLVM") ||
                                file.find("_dri.so") != std::string_view::npos;
            // RTLD_NOLOAD finds the library already loaded; the reference taken is never dropped.
            if (driver) dlopen(std::string(name).c_str(), RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
            return 0;
        },
        nullptr);
}

}  // namespace

namespace {

int g_videoUsers = 0;
bool g_gamepadsStarted = false;

// Loaded by the first Window::Open; everything below runs only once it has been.
const SdlLibrary& Sdl() { return *SdlLibrary::Get(); }

bool InitVideo(std::string& error) {
    if (g_videoUsers++ > 0) return true;
    int started = 0;
    {
        QuietStandardError quiet;  // the drivers SDL tries and finds wanting say so there
        started = Sdl().InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    }
    if (started != 0) {
        error = std::string("cannot start the video system: ") + Sdl().GetError();
        g_videoUsers = 0;
        return false;
    }
    // Without a display SDL falls back to drivers that draw nowhere: a game window nobody can
    // see. Those run only when asked for by name.
    const char* driver = Sdl().GetCurrentVideoDriver();
    const char* asked = std::getenv("SDL_VIDEODRIVER");
    const bool invisible = driver && (std::string_view(driver) == "offscreen" || std::string_view(driver) == "dummy");
    if (invisible && !(asked && *asked)) {
        Sdl().QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        g_videoUsers = 0;
        error = "no display was found";
        return false;
    }
    // Menus can be played from a gamepad; without one (or without the joystick drivers) the
    // keyboard and the pointer still do everything.
    {
        QuietStandardError quiet;
        g_gamepadsStarted = Sdl().InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
    }
    if (!g_gamepadsStarted) DebugLine(std::string("window: no gamepads: ") + Sdl().GetError());
    return true;
}

std::vector<glm::ivec4> UsableAreas() {
    std::vector<glm::ivec4> areas;
    const int n = Sdl().GetNumVideoDisplays();
    for (int i = 0; i < n; ++i) {
        SDL_Rect r;
        if (Sdl().GetDisplayUsableBounds(i, &r) == 0 && r.w > 0 && r.h > 0) areas.push_back({r.x, r.y, r.w, r.h});
    }
    return areas;
}

WindowPlacement::Borders BordersOf(SDL_Window* window) {
    WindowPlacement::Borders b;
    // Known only once a window manager has framed the window; none (or an error) counts as none.
    if (Sdl().GetWindowBordersSize(window, &b.top, &b.left, &b.bottom, &b.right) != 0) return {};
    return b;
}

// Where a window asked to fit the display, or to come back where it was, goes; nothing to keep
// the size asked for, centred.
std::optional<glm::ivec4> ChoosePlacement(const WindowOptions& o, WindowPlacement::Borders borders) {
    if (o.fullscreen || (!o.fitDisplay && !o.placement)) return std::nullopt;
    const std::vector<glm::ivec4> areas = UsableAreas();
    if (o.placement)
        if (const auto r = WindowPlacement::Restore(*o.placement, areas, borders)) return r;
    if (!o.fitDisplay || areas.empty()) return std::nullopt;
    return WindowPlacement::Fit(areas.front(), o.shape, borders);
}

void QuitVideo() {
    if (g_videoUsers > 0 && --g_videoUsers == 0) {
        if (g_gamepadsStarted) Sdl().QuitSubSystem(SDL_INIT_GAMECONTROLLER);
        g_gamepadsStarted = false;
        Sdl().QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    }
}

}  // namespace

bool ShowErrorBox(const std::string& title, const std::string& text) {
    const SdlLibrary* sdl = SdlLibrary::Get();
    if (!sdl) return false;
    return sdl->ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), text.c_str(), nullptr) == 0;
}

std::unique_ptr<Window> Window::Open(const WindowOptions& o, std::string& error) {
    if (!SdlLibrary::Get(&error)) return nullptr;
    // A phone-shaped game on a desktop: touches and mouse are told apart by SdlInput.
    Sdl().SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "1");
    Sdl().SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    Sdl().SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
    if (!InitVideo(error)) return nullptr;
    std::unique_ptr<Window> w(new Window());
    auto fail = [&](const std::string& what) {
        error = what + ": " + Sdl().GetError();
        w.reset();
        return nullptr;
    };
    // With multisampling first, then without: some drivers offer no multisampled visual.
    for (int samples : {o.samples, 0}) {
        if (w->_window) {
            if (w->_context) Sdl().GL_DeleteContext(static_cast<SDL_GLContext>(w->_context));
            Sdl().DestroyWindow(w->_window);
            w->_context = nullptr;
            w->_window = nullptr;
        }
        w->_samples = samples;
        Sdl().GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        Sdl().GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
        Sdl().GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
        Sdl().GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
        Sdl().GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
        Sdl().GL_SetAttribute(SDL_GL_RED_SIZE, 8);
        Sdl().GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
        Sdl().GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
        Sdl().GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, samples > 0 ? 1 : 0);
        Sdl().GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, samples > 0 ? samples : 0);

        Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
        if (o.resizable) flags |= SDL_WINDOW_RESIZABLE;
        if (o.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
        if (o.hidden) flags |= SDL_WINDOW_HIDDEN;
        const std::optional<glm::ivec4> place = ChoosePlacement(o, {});
        const glm::ivec4 r = place ? *place : glm::ivec4(SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, o.width, o.height);
        w->_window = Sdl().CreateWindow(o.title.c_str(), r.x, r.y, r.z, r.w, flags);
        if (!w->_window) {
            if (samples > 0) continue;
            return fail("cannot open a window");
        }
        if (place) {
            // The frame is known once the window is on the desktop: a title bar that would push the
            // window past the usable area shrinks it to fit.
            const WindowPlacement::Borders borders = BordersOf(w->_window);
            if (borders.top || borders.left || borders.bottom || borders.right) {
                if (const auto framed = ChoosePlacement(o, borders); framed && *framed != *place) {
                    Sdl().SetWindowSize(w->_window, framed->z, framed->w);
                    Sdl().SetWindowPosition(w->_window, framed->x, framed->y);
                }
            }
        }
        Sdl().SetWindowMinimumSize(w->_window, 160, 240);
        w->_context = Sdl().GL_CreateContext(w->_window);
        if (w->_context) break;
        if (samples == 0) return fail("cannot create an OpenGL 3.3 core context");
    }
    if (Sdl().GL_MakeCurrent(w->_window, static_cast<SDL_GLContext>(w->_context)) != 0) return fail("cannot use the OpenGL context");
    std::string glError;
    if (!LoadGlFunctions(Sdl().GL_GetProcAddress, &glError)) {
        error = glError;
        w.reset();
        return nullptr;
    }
    // Some drivers (Xvfb's) refuse to change the swap interval; frames are then paced by the loop.
    Sdl().GL_SetSwapInterval(o.vsync ? 1 : 0);
    const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    w->_rendererName = std::string(renderer ? renderer : "?") + ", OpenGL " + (version ? version : "?");
    GLint samples = 0;
    glGetIntegerv(GL_SAMPLES, &samples);
    w->_samples = samples;
    DebugLine("window: " + w->_rendererName);
    KeepGlDriverLoaded();
    return w;
}

Window::~Window() {
    for (SDL_GameController* pad : _gamepads) Sdl().GameControllerClose(pad);
    if (_context) Sdl().GL_DeleteContext(static_cast<SDL_GLContext>(_context));
    if (_window) Sdl().DestroyWindow(_window);
    SdlInput::Reset();
    QuitVideo();
}

bool Window::PumpEvents(Engine* engine) {
    bool screenshot = false;
    const Letterbox box = pointerLetterbox();
    SDL_Event e;
    while (Sdl().PollEvent(&e)) {
        if (e.type == SDL_CONTROLLERDEVICEADDED) OpenGamepad(e.cdevice.which);
        if (e.type == SDL_CONTROLLERDEVICEREMOVED) CloseGamepad(e.cdevice.which);
        if (SdlInput::Handle(e, box, engine) == SdlInputAction::Screenshot) screenshot = true;
    }
    return screenshot;
}

void Window::OpenGamepad(int deviceIndex) {
    if (!g_gamepadsStarted || !Sdl().IsGameController(deviceIndex)) return;
    if (SDL_GameController* pad = Sdl().GameControllerOpen(deviceIndex)) {
        // SDL hands back the same controller for a device opened twice, counting the opens.
        if (std::find(_gamepads.begin(), _gamepads.end(), pad) == _gamepads.end())
            _gamepads.push_back(pad);
        else
            Sdl().GameControllerClose(pad);
    }
}

void Window::CloseGamepad(int instanceId) {
    SDL_GameController* pad = Sdl().GameControllerFromInstanceID(instanceId);
    const auto it = std::find(_gamepads.begin(), _gamepads.end(), pad);
    if (!pad || it == _gamepads.end()) return;
    Sdl().GameControllerClose(pad);
    _gamepads.erase(it);
}

void Window::WaitEvents(int milliseconds) { Sdl().WaitEventTimeout(nullptr, milliseconds); }

void Window::Present() {
    Sdl().GL_SwapWindow(_window);
    // Under the offscreen driver a swap does nothing, so the driver never ends a frame and keeps
    // every frame's released buffers; a flush hands the frame over (after a real swap it is free).
    glFlush();
}

namespace {
glm::vec2 ScreenDesign() { return {static_cast<float>(std::max(1, Screen::width)), static_cast<float>(std::max(1, Screen::height))}; }
}  // namespace

Letterbox Window::drawableLetterbox() const { return Letterbox::Fit(drawableSize(), ScreenDesign()); }
Letterbox Window::pointerLetterbox() const { return Letterbox::Fit(windowSize(), ScreenDesign()); }

glm::ivec2 Window::drawableSize() const {
    int w = 0, h = 0;
    Sdl().GL_GetDrawableSize(_window, &w, &h);
    return {w, h};
}

std::optional<glm::ivec4> Window::placement() const {
    if (Sdl().GetWindowFlags(_window) & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_FULLSCREEN_DESKTOP)) return std::nullopt;
    glm::ivec4 r;
    Sdl().GetWindowPosition(_window, &r.x, &r.y);
    Sdl().GetWindowSize(_window, &r.z, &r.w);
    if (r.z <= 0 || r.w <= 0) return std::nullopt;
    return r;
}

glm::ivec2 Window::windowSize() const {
    int w = 0, h = 0;
    Sdl().GetWindowSize(_window, &w, &h);
    return {w, h};
}

}  // namespace swish
