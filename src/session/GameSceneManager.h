// The only way the game changes scene: every change goes through a short fade (out, load, in), the
// courts through the loading scene, the menus to the page they are asked for. Lives on the global
// data object for the whole run. Also keeps the rendering resolution rule of the 640 × 960 layout.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <utility>

#include "core/Event.h"
#include "core/Share.h"
#include "platform/runtime/Behaviour.h"
#include "platform/runtime/GameObject.h"
#include "session/GameGlobal.h"

namespace swish {

class UiImage;

class GameSceneManager : public Behaviour, public SharedInstance<GameSceneManager> {
public:
    static inline const std::string k_StartScene = "StartScene";
    static inline const std::string k_LevelSelectScene = "LevelSelectScene";
    static inline const std::string k_LoadingScene = "LoadingScene";
    static inline const std::string k_DefaultCourt = "S6";
    static constexpr float k_FadeOutSeconds = 0.2f;
    static constexpr float k_FadeInSeconds = 0.25f;

    // The rendering resolution chosen by the design content scale rule (0 × 0: the screen's own).
    static inline int scaleWidth = 0;
    static inline int scaleHeight = 0;
    // Sets the rendering resolution; the window's wiring provides it (nothing happens without):
    // on the desktop the UI's canvas and the camera's picture take this size.
    static inline std::function<void(int w, int h)> setResolution;
    // The screen's current size in pixels; the window's wiring provides it (the design size without).
    static inline std::function<std::pair<int, int>()> screenSize;

    // The journey map is told which level to bring forward (the level keeper sits above this layer).
    static inline std::function<void(int goStageId)> setGoStageId;
    // Raised with the scene's name just before a scene change is started through this manager.
    static inline Event<const std::string&> EventSceneChanging;

    const std::string& NextScene() const { return _nextScene; }
    // A change is on its way out (the new scene has not loaded yet).
    bool Changing() const { return _phase == Phase::FadingOut; }

    // The court `sceneName` through the loading scene (no fade out: the loading scene is the cover).
    void Loading(const std::string& sceneName);
    // Any scene, with the fade.
    void GotoScene(const std::string& sceneName);
    // The journey map with `stageId` brought forward (−1: none).
    void GotoLevelScene(int stageId);
    // The main menu on page `type`.
    void GotoStartScene(MainMenuType type);
    // The same from a scene with nothing on it to fade (the global scene): covered at once.
    void OpenStartScene(MainMenuType type);

    // The rule for a w × h screen: the resolution to keep (only when smaller than the screen).
    static std::optional<std::pair<int, int>> DesignResolution(int w, int h);
    // Applies the rule: at the first call computes and keeps the resolution, then asks for it with
    // the width moved by one pixel (the parity flips each call, so every request differs from the
    // previous one and the platform always applies it).
    static void setDesignContentScale();
    // The screen took a new shape (the window was resized): the rule again from the new size.
    static void ScreenChanged();

    // Creates the manager (with its fade cover) on `global`.
    static GameSceneManager* Create(GameObject* global);

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    enum class Phase { Idle, FadingOut, FadingIn };
    void Begin(const std::string& scene, bool fadeOut);
    void SetCover(float alpha);

    std::string _nextScene = k_DefaultCourt;
    std::string _pending;
    Phase _phase = Phase::Idle;
    float _t = 0.0f;
    Weak<GameObject> _cover;
    Weak<UiImage> _coverImage;
    EventHandle _loadedHandle = 0;
    EventHandle _pauseHandle = 0;
};

}  // namespace swish
