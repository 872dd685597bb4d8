#include "app/Display.h"

#include <condition_variable>
#include <cstdio>
#include <fstream>
#include <mutex>
#include <thread>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "app/CourtDressing.h"
#include "core/Log.h"
#include "platform/input/Input.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/render/Renderer.h"
#include "platform/render/Screenshot.h"
#include "platform/render/Window.h"
#include "platform/render/WindowPlacement.h"
#include "platform/runtime/StateReport.h"
#include "session/GameSceneManager.h"

namespace swish {

// The allocator keeps the pages of what was freed (above all the driver's shader compiles of the
// first frames, several megabytes on a first start) for requests that never come, and resident
// memory only grows from there. Handing them back takes about 0.2 ms; a thread of its own does it
// when asked, so it happens as often on a busy machine as on a quiet one (in a frame's spare time
// it would not happen at all while the frames have none) and the frame only waits for the
// allocator's lock if it allocates meanwhile.
class HeapTrimmer {
public:
    HeapTrimmer() : _thread([this] { Run(); }) {}
    ~HeapTrimmer() {
        {
            std::lock_guard<std::mutex> lock(_mutex);
            _stop = true;
        }
        _wake.notify_one();
        _thread.join();
    }
    void Ask() {
        {
            std::lock_guard<std::mutex> lock(_mutex);
            _due = true;
        }
        _wake.notify_one();
    }

private:
    void Run() {
        std::unique_lock<std::mutex> lock(_mutex);
        for (;;) {
            _wake.wait(lock, [this] { return _due || _stop; });
            if (_stop) return;
            _due = false;
            lock.unlock();
#if defined(__GLIBC__)
            malloc_trim(0);
#endif
            lock.lock();
        }
    }

    std::mutex _mutex;
    std::condition_variable _wake;
    bool _due = false, _stop = false;
    std::thread _thread;
};

DisplaySession::DisplaySession(Engine& engine, const Options& options) : _engine(engine), _options(options) {}

std::unique_ptr<DisplaySession> DisplaySession::Open(Engine& engine, const Options& o, std::string& error) {
    std::unique_ptr<DisplaySession> d(new DisplaySession(engine, o));
    WindowOptions wo;
    wo.fullscreen = o.fullscreen;
    if (o.windowSize) {
        wo.width = o.windowSize->first;
        wo.height = o.windowSize->second;
    }
    Settings& settings = d->_settings;
    settings = LoadSettings(DataDirectory() / k_SettingsFile);
    if (!o.windowSize) {
        // The largest window of the game's shape the screen has room for, or where it was.
        wo.fitDisplay = true;
        wo.placement = settings.placement;
    }
    if (o.antialiasing && *o.antialiasing != settings.antialiasing) {
        settings.antialiasing = *o.antialiasing;
        SaveSettings(DataDirectory() / k_SettingsFile, settings);
    }
    wo.samples = settings.antialiasing ? k_Samples : 0;
    d->_window = Window::Open(wo, error);
    if (!d->_window) return nullptr;
    d->_reportSection = StateReport::AddSection("window", [w = d->_window.get()] {
        const glm::ivec2 size = w->windowSize();
        nlohmann::ordered_json j = {{"w", size.x}, {"h", size.y}, {"samples", w->samples()}};
        if (const auto p = w->placement()) {
            j["x"] = p->x;
            j["y"] = p->y;
        }
        return j;
    });
    // The layout's resolution rule reads the window's drawable size (at start, on every resume and
    // after a resize); what it sets is the screen in design pixels the UI and the camera fill.
    GameSceneManager::screenSize = [w = d->_window.get()] {
        const glm::ivec2 size = w->drawableSize();
        return std::make_pair(size.x, size.y);
    };
    GameSceneManager::setResolution = [](int w, int h) {
        const glm::ivec2 screen = Letterbox::LimitShape({w, h});
        Screen::width = screen.x;
        Screen::height = screen.y;
    };
    d->FitScreen();
    try {
        d->_renderer = std::make_unique<Renderer>(*d->_window);
    } catch (const std::exception& e) {
        error = e.what();
        return nullptr;
    }
    d->_renderer->Attach(engine);
    d->_dressing = std::make_unique<CourtDressing>(engine);
    // After the frame's input is reset and the script has spoken (order 0), so real and
    // scripted pointer input take the same path.
    d->_inputHook = engine.AddHook(EnginePhase::Input, [raw = d.get()] {
        if (raw->_window->PumpEvents(&raw->_engine)) raw->_screenshotRequested = true;
        if (raw->_window->drawableSize() != raw->_drawable) {
            raw->FitScreen();
            GameSceneManager::ScreenChanged();
        }
        if (++raw->_framesSincePlacement >= k_PlacementEveryFrames) raw->RememberPlacement();
    }, 10);
    return d;
}

void DisplaySession::FitScreen() {
    _drawable = _window->drawableSize();
    const glm::ivec2 screen = Letterbox::ScreenFor(_drawable);
    Screen::width = screen.x;
    Screen::height = screen.y;
}

void DisplaySession::RememberPlacement() {
    _framesSincePlacement = 0;
    const std::optional<glm::ivec4> now = _window->placement();
    if (!now || now == _placement) return;
    _placement = now;
    _settings.placement = now;
    SaveSettings(DataDirectory() / k_SettingsFile, _settings);
}

DisplaySession::Settings DisplaySession::LoadSettings(const std::filesystem::path& file) {
    Settings s;
    std::ifstream in(file);
    std::string line;
    while (std::getline(in, line)) {
        const auto space = line.find(' ');
        const std::string key = line.substr(0, space), value = space == std::string::npos ? "" : line.substr(space + 1);
        if (key == "placement") {
            s.placement = WindowPlacement::Parse(value);
        } else if (key == "antialiasing") {
            if (value == "on" || value == "off") s.antialiasing = value == "on";
            else LogLine(file.string(), ": antialiasing is on or off, not \"", value, "\"; on");
        }
    }
    return s;
}

bool DisplaySession::SaveSettings(const std::filesystem::path& file, const Settings& s) {
    // Written whole beside the old one and put in its place, so a crash leaves one or the other.
    const std::filesystem::path temp = file.string() + ".new";
    {
        std::ofstream out(temp, std::ios::trunc);
        if (s.placement) out << "placement " << WindowPlacement::Format(*s.placement) << "\n";
        out << "antialiasing " << (s.antialiasing ? "on" : "off") << "\n";
        if (!out.flush()) return false;
    }
    std::error_code ec;
    std::filesystem::rename(temp, file, ec);
    return !ec;
}

DisplaySession::~DisplaySession() {
    StateReport::RemoveSection(_reportSection);
    if (_window) RememberPlacement();
    GameSceneManager::screenSize = nullptr;
    GameSceneManager::setResolution = nullptr;
    Screen::width = 640;
    Screen::height = 960;
    _engine.RemoveHook(_inputHook);
    _dressing.reset();
    _renderer.reset();
    _window.reset();
}

bool DisplaySession::WaitWhilePaused() {
    if (!_engine.applicationPaused()) return false;
    _window->WaitEvents(100);
    Input::BeginFrame();
    if (_window->PumpEvents(&_engine)) _screenshotRequested = true;
    _lastPresent = std::chrono::steady_clock::now();
    return _engine.applicationPaused() && !_engine.quitRequested();
}

void DisplaySession::ReturnFreedMemory() {
    if (++_framesSinceTrim < k_TrimEveryFrames) return;
    _framesSinceTrim = 0;
    if (!_trimmer) _trimmer = std::make_unique<HeapTrimmer>();
    _trimmer->Ask();
}

bool DisplaySession::Save(const std::filesystem::path& file) {
    const glm::ivec2 size = _window->drawableSize();
    std::string error;
    if (!WritePng(ReadFramebuffer(size.x, size.y), file, &error)) {
        std::fprintf(stderr, "swish: screenshot: %s\n", error.c_str());
        return false;
    }
    LogLine("screenshot: ", file.string());
    return true;
}

void DisplaySession::EndFrame(bool lastFrame) {
    if (_screenshotRequested) {
        _screenshotRequested = false;
        Save(NextScreenshotPath(DataDirectory()));
    }
    if (lastFrame && !_options.screenshot.empty() && !Save(_options.screenshot)) _ok = false;
    _window->Present();
    // A replay is watched, so it keeps the real pace even when its frames have a fixed length.
    if (_options.fixedDt > 0.0 && _options.replay.empty()) return;
    // Paced here as well as by the display, which may refuse to wait for its refresh (Xvfb).
    const auto frame = std::chrono::microseconds(1000000 / std::max(1, Screen::targetFrameRate));
    const auto due = _lastPresent + frame;
    ReturnFreedMemory();
    const auto now = std::chrono::steady_clock::now();
    if (due > now) std::this_thread::sleep_until(due);
    _lastPresent = std::max(due, now);
}

}  // namespace swish
