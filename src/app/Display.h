// The window side of a run: opens the window and the renderer, pumps the window's events into
// the frame's input, shows each frame, paces the loop to the target frame rate, waits while the
// application is paused, and takes screenshots (F12 into the data folder; --screenshot FILE at
// the end of the run). A headless run has none of this and never touches the video system.
#pragma once

#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include <glm/glm.hpp>

#include "app/Options.h"
#include "platform/runtime/Engine.h"

namespace swish {

class Window;
class Renderer;
class CourtDressing;
class HeapTrimmer;

class DisplaySession {
public:
    // The desktop's own settings, kept beside the save but apart from it (a replay or another
    // machine plays the same game whatever the window): the window's place ("placement x y w h"
    // of its drawn area) and whether edges are smoothed ("antialiasing on|off"), one a line.
    static constexpr const char* k_SettingsFile = "display.txt";
    static constexpr int k_Samples = 4;
    struct Settings {
        std::optional<glm::ivec4> placement;
        bool antialiasing = true;
    };
    // Lines it does not know, or cannot read, are left at their defaults.
    static Settings LoadSettings(const std::filesystem::path& file);
    static bool SaveSettings(const std::filesystem::path& file, const Settings& s);

    // nullptr and `error` when no window can be opened.
    static std::unique_ptr<DisplaySession> Open(Engine& engine, const Options& options, std::string& error);
    ~DisplaySession();

    // While the application is paused (focus lost), waits for the window's events instead of
    // running frames; true when this frame should be skipped.
    bool WaitWhilePaused();
    // Shows the frame just drawn; takes the screenshots due; paces to the target frame rate.
    void EndFrame(bool lastFrame);
    // False once a screenshot asked for on the command line could not be written.
    bool ok() const { return _ok; }

private:
    DisplaySession(Engine& engine, const Options& options);
    bool Save(const std::filesystem::path& file);
    // The screen in design pixels: the layout grown to the drawable's shape.
    void FitScreen();
    // Every k_TrimEveryFrames frames, asks the trimmer to give the heap's free pages back.
    void ReturnFreedMemory();
    // Stores the window's place and size when they changed (looked at now and then, and at the end).
    void RememberPlacement();
    static constexpr int k_PlacementEveryFrames = 30;
    static constexpr int k_TrimEveryFrames = 60;

    Engine& _engine;
    Options _options;
    std::unique_ptr<Window> _window;
    std::unique_ptr<Renderer> _renderer;
    std::unique_ptr<CourtDressing> _dressing;
    Engine::HookId _inputHook = 0;
    glm::ivec2 _drawable{0, 0};
    bool _screenshotRequested = false;
    bool _ok = true;
    int _framesSinceTrim = 0;
    std::unique_ptr<HeapTrimmer> _trimmer;
    int _framesSincePlacement = 0;
    int _reportSection = -1;
    Settings _settings;
    std::optional<glm::ivec4> _placement;
    std::chrono::steady_clock::time_point _lastPresent = std::chrono::steady_clock::now();
};

}  // namespace swish
