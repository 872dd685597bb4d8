/*
 * Runs scene changes as a small state machine behind a full-screen cover. Begin records the wanted
 * scene and enters FadingOut, Update darkens the cover and asks the engine to load, and the
 * engine's scene-loaded event switches to FadingIn, which Update carries back to Idle. The cover
 * and this object must therefore outlive the scenes they change. The rendering resolution rule is
 * separate, static state, applied again when the application resumes or the screen changes shape.
 */
#include "session/GameSceneManager.h"

#include <algorithm>
#include <cmath>

#include "core/Log.h"
#include "platform/input/Letterbox.h"
#include "platform/runtime/Engine.h"
#include "platform/runtime/Time.h"
#include "platform/runtime/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiImage.h"

namespace swish {

namespace {

// Above every screen and dialog of every scene.
constexpr int kCoverOrder = 30000;
// The night blue of the panels (0x0B132B), clear until a change fades it in.
constexpr glm::vec4 kCoverColour{11.0f / 255.0f, 19.0f / 255.0f, 43.0f / 255.0f, 0.0f};

}  // namespace

GameSceneManager* GameSceneManager::Create(GameObject* global) {
    if (share) return share;
    return global->AddComponent<GameSceneManager>();
}

void GameSceneManager::Awake() {
    RegisterShare(this);
    Canvas* canvas = Canvas::Create("SceneTransition", kCoverOrder);
    // The cover has to survive the load it hides; otherwise it would vanish with the old scene
    // halfway through a change.
    GameObject::DontDestroyOnLoad(canvas->gameObject());
    GameObject* cover = GameObject::Create("Cover", canvas->transform());
    EnsureRect(cover)->Stretch();
    UiImage* image = cover->AddComponent<UiImage>();
    image->color = kCoverColour;
    _cover = Weak<GameObject>(canvas->gameObject());
    _coverImage = Weak<UiImage>(image);
    canvas->gameObject()->SetActive(false);
    if (Engine* e = Engine::current()) {
        // Every new scene fades in, however it was reached; a scene never starts with a stopped clock.
        _loadedHandle = e->EventSceneLoaded.Add([this](const std::string&) {
            Time::timeScale = 1.0f;
            // Set before SetCover, which reads the phase to decide whether the cover blocks taps.
            _phase = Phase::FadingIn;
            _t = 0.0f;
            SetCover(1.0f);
        });
        // Back from the background: the resolution rule again.
        _pauseHandle = e->EventApplicationPause.Add([](bool paused) {
            if (!paused) setDesignContentScale();
        });
    }
}

void GameSceneManager::OnDestroy() {
    if (Engine* e = Engine::current()) {
        // The scene-loaded handler captures this object, so it must not stay registered after
        // destruction.
        e->EventSceneLoaded.Remove(_loadedHandle);
        e->EventApplicationPause.Remove(_pauseHandle);
    }
    // The canvas is kept across scene loads, so nothing else here would remove it.
    if (GameObject* cover = _cover.get()) GameObject::Destroy(cover);
    UnregisterShare(this);
}

void GameSceneManager::SetCover(float alpha) {
    GameObject* cover = _cover.get();
    UiImage* image = _coverImage.get();
    if (!cover || !image) return;
    alpha = std::clamp(alpha, 0.0f, 1.0f);
    image->color.a = alpha;
    // Only the way out holds taps back: a scene fading in already takes them.
    image->raycastTarget = _phase == Phase::FadingOut;
    cover->SetActive(alpha > 0.0f);
}

void GameSceneManager::Begin(const std::string& scene, bool fadeOut) {
    if (!Engine::HasScene(scene)) {
        LogLine("GameSceneManager: no scene named ", scene);
        return;
    }
    // One change at a time: a second press on the way out is the same wish.
    if (_phase == Phase::FadingOut) return;
    EventSceneChanging.Raise(scene);
    _pending = scene;
    _phase = Phase::FadingOut;
    // Without a fade the timer starts at its end, so the next Update loads the scene straight
    // away.
    _t = fadeOut ? 0.0f : k_FadeOutSeconds;
    // Starts just above 0 because SetCover switches the cover off at 0, and it must hold back taps
    // from the first frame.
    SetCover(fadeOut ? 0.01f : 1.0f);
}

void GameSceneManager::Update() {
    // Unscaled time keeps the fade moving when the game is paused with a time scale of 0.
    const float dt = Time::unscaledDeltaTime;
    if (_phase == Phase::FadingOut) {
        // Tested before the timer advances, so the step that reaches full cover and the load fall
        // in different updates. After 0.1 of the 0.2 seconds the cover is half opaque.
        if (_t >= k_FadeOutSeconds) {
            if (!_pending.empty()) {
                const std::string scene = std::move(_pending);
                // Emptying the request makes the load happen once, although this branch runs on
                // each update until the scene-loaded event changes the phase.
                _pending.clear();
                if (Engine* e = Engine::current()) e->LoadScene(scene);
            }
            return;  // covered until the new scene has loaded
        }
        _t += dt;
        SetCover(_t / k_FadeOutSeconds);
    } else if (_phase == Phase::FadingIn) {
        _t += dt;
        SetCover(1.0f - _t / k_FadeInSeconds);
        if (_t >= k_FadeInSeconds) {
            SetCover(0.0f);
            _phase = Phase::Idle;
        }
    }
}

void GameSceneManager::Loading(const std::string& sceneName) {
    _nextScene = sceneName;
    Begin(k_LoadingScene, false);
}

void GameSceneManager::GotoScene(const std::string& sceneName) { Begin(sceneName, true); }

void GameSceneManager::GotoLevelScene(int stageId) {
    // Handed over before the change starts, so the level is already set when the map scene loads.
    if (setGoStageId) setGoStageId(stageId);
    GotoScene(k_LevelSelectScene);
}

void GameSceneManager::GotoStartScene(MainMenuType type) {
    GameGlobal::mainMenuType = type;
    GotoScene(k_StartScene);
}

void GameSceneManager::OpenStartScene(MainMenuType type) {
    GameGlobal::mainMenuType = type;
    Begin(k_StartScene, false);
}

std::optional<std::pair<int, int>> GameSceneManager::DesignResolution(int w, int h) {
    if (w <= 0 || h <= 0) return std::nullopt;
    const glm::ivec2 size = Letterbox::GrowToShape({w, h});
    const int width = size.x, height = size.y;
    // Only ever lower the rendering resolution.
    if (static_cast<float>(width) / static_cast<float>(w) < 1.0f) return std::make_pair(width, height);
    return std::nullopt;
}

void GameSceneManager::ScreenChanged() {
    // Zero marks the size as not computed, which makes the next call measure the screen again.
    scaleWidth = scaleHeight = 0;
    setDesignContentScale();
}

void GameSceneManager::setDesignContentScale() {
    // A kept size is reused on later calls. If the rule gave none, both values stay 0 and the
    // screen is measured again next time.
    if (scaleWidth == 0 && scaleHeight == 0) {
        const auto [w, h] = screenSize ? screenSize() : std::make_pair(640, 960);
        if (const auto r = DesignResolution(w, h)) {
            scaleWidth = r->first;
            scaleHeight = r->second;
        }
    }
    if (scaleWidth > 0 && scaleHeight > 0) {
        // An even width goes up by one and an odd one down, so repeated calls alternate, for
        // example 640, 641, 640, and do not drift.
        scaleWidth += scaleWidth % 2 != 0 ? -1 : 1;
        if (setResolution) setResolution(scaleWidth, scaleHeight);
    }
}

}  // namespace swish
