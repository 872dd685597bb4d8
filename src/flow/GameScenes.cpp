/*
 * Builds the scenes around play and wires the services they share. The logo gives way to the
 * global scene, which makes sure the services exist and opens the main menu; the loading scene
 * brings in the next court behind a percentage. The loading, menu and level-select builders also
 * call EnsureServices, so each can be entered without passing through the logo. Register has to
 * run before the engine is asked for these scenes by name.
 */
#include "flow/GameScenes.h"

#include <algorithm>
#include <memory>

#include "audio/AudioAssistant.h"
#include "core/StartupTrace.h"
#include "flow/MainMenu.h"
#include "flow/PlayerServices.h"
#include "journey/JourneyPanel.h"
#include "journey/LevelAssistant.h"
#include "journey/LevelLauncher.h"
#include "platform/l10n/Localization.h"
#include "platform/runtime/Engine.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Time.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiScreen.h"
#include "player/UserData.h"
#include "rewards/RewardCatalogues.h"
#include "session/GameSceneManager.h"
#include "ui/UiKit.h"

namespace swish {

namespace {

// The first scene: the game's name over its ball, for a second, then the global scene at once.
class LogoScene : public Behaviour {
public:
    void Update() override {
        // Unscaled time, so a slowed or stopped game clock cannot hold the logo on screen.
        _t += Time::unscaledDeltaTime;
        if (_t < GameScenes::k_LogoSeconds || _done) return;
        // Keeps the trace mark and the load request to one each, even if Update runs again before
        // the scene is replaced.
        _done = true;
        StartupTrace::Mark("logo-done");
        if (Engine* e = Engine::current()) e->LoadScene(GameScenes::k_GlobalScene);
    }

private:
    float _t = 0.0f;
    bool _done = false;
};

void BuildLogo() {
    Canvas* canvas = Canvas::Create("Logo", 0);
    canvas->gameObject()->AddComponent<UiScreen>()->screenName = "Logo";
    Transform* root = canvas->transform();
    UiKit::Fill(root, "Background")->AddComponent<UiImage>()->color = UiColor::Background;
    UiKit::Shape(root, "Ball", {0.5f, 0.5f}, {180, 180}, HexColor(0xE87A1E), 90.0f, {0, 90});
    UiKit::Shape(root, "Seam", {0.5f, 0.5f}, {180, 8}, HexColor(0x1A1A1A), 4.0f, {0, 90});
    UiKit::Shape(root, "Seam2", {0.5f, 0.5f}, {8, 180}, HexColor(0x1A1A1A), 4.0f, {0, 90});
    UiKit::Label(root, "Title", "Swish", 96, {0.5f, 0.5f}, {560, 120}, {0, -70}, TextAnchor::MiddleCenter, UiColor::Text, true);
    canvas->gameObject()->AddComponent<LogoScene>();
}

// Keeps the player's world and opens the menu on its first frame.
class GlobalSceneCore : public Behaviour {
public:
    // Done in Awake so that the scale is set before Start opens the menu.
    void Awake() override { GameSceneManager::setDesignContentScale(); }
    void Start() override {
        // Has to come first, as it creates the scene manager used on the next line.
        GameScenes::EnsureServices();
        if (GameSceneManager::share) GameSceneManager::share->OpenStartScene(MainMenuType::MAIN);
    }
};

void BuildGlobal() {
    GameObject* core = GameObject::Create("GlobalSceneCore");
    UiKit::Fill(Canvas::Create("Global", 0)->transform(), "Background")->AddComponent<UiImage>()->color = UiColor::Background;
    core->AddComponent<GlobalSceneCore>();
}

// Loads the court asked for with its activation held back, counting the shown percentage up one
// step a frame; at 100 the court replaces it.
class LoadingScene : public Behaviour {
public:
    // Assigned by BuildLoading after the component has been added; Show skips the text while it is
    // null.
    Text* percent = nullptr;

    void Start() override {
        // Without a scene manager there is no chosen court, so the default one is loaded.
        const std::string next = GameSceneManager::share ? GameSceneManager::share->NextScene() : GameSceneManager::k_DefaultCourt;
        if (Engine* e = Engine::current()) {
            _op = e->LoadSceneAsync(next);
            // Held back straight after the request; otherwise the court could replace this scene
            // while the count is still low.
            _op->allowSceneActivation = false;
        }
        Show();
    }
    void Update() override {
        if (!_op) return;
        // Progress of 0.9 already counts as complete, so the count can reach 100 while activation
        // is still held back. Below that the fraction is cut off: 0.5 gives a target of 50.
        const int target = _op->progress >= 0.9f ? 100 : static_cast<int>(_op->progress * 100.0f);
        // Even a load that finishes at once takes 100 updates to count from 0 to 100, which sets
        // the shortest time this screen stays.
        if (_shown < target) ++_shown;
        else if (_shown > target) --_shown;
        Show();
        // Tests the shown number and not the real progress, so the text reads 100% before the
        // court may take over.
        if (_shown >= 100) _op->allowSceneActivation = true;
    }
    int shown() const { return _shown; }

private:
    void Show() {
        if (percent) percent->text = std::to_string(_shown) + "%";
    }
    std::shared_ptr<AsyncOperation> _op;
    int _shown = 0;
};

void BuildLoading() {
    // Creates the scene manager if needed, before the component's Start asks it for the next
    // scene.
    GameScenes::EnsureServices();
    Canvas* canvas = Canvas::Create("Loading", 0);
    canvas->gameObject()->AddComponent<UiScreen>()->screenName = "Loading";
    Transform* root = canvas->transform();
    UiKit::Fill(root, "Background")->AddComponent<UiImage>()->color = UiColor::Background;
    UiKit::Label(root, "Title", Localization::Text("Text/Flow/LOADING"), UiType::Heading, {0.5f, 0.5f}, {480, 60}, {0, 40},
                 TextAnchor::MiddleCenter, UiColor::TextSecondary, true);
    auto* loading = canvas->gameObject()->AddComponent<LoadingScene>();
    loading->percent = UiKit::Label(root, "Percent", "0%", UiType::Title, {0.5f, 0.5f}, {240, 60}, {0, -30},
                                    TextAnchor::MiddleCenter, UiColor::Primary, true);
}

}  // namespace

// Returns the object that carries the player services. It is reused when UserData exists, so
// entering another scene does not build a second player; the hooks below are simply assigned
// again.
GameObject* GameScenes::EnsureServices() {
    GameObject* global = UserData::share ? UserData::share->gameObject() : nullptr;
    if (!global) {
        global = PlayerServices::Create(true);
        AddRewardServices(*global);
    }
    if (!AudioAssistant::share) AudioAssistant::Create();
    // Called even when the player services were already there, because they can have been created
    // without a scene manager.
    GameSceneManager::Create(global);
    // Like the hooks after it, this one looks the service up when it runs and captures no pointer,
    // so it does not outlive its target. With no level assistant the id is dropped.
    GameSceneManager::setGoStageId = [](int id) {
        if (LevelAssistant::share) LevelAssistant::share->goStageId = id;
    };
    // The journey's way back runs through the scene manager, with its fade.
    LevelLauncher::gotoLevelScene = [](int id) {
        // The request is ignored when there is no scene manager or the level-select scene was
        // never registered, as in a run that skipped Register.
        if (GameSceneManager::share && Engine::HasScene(GameSceneManager::k_LevelSelectScene))
            GameSceneManager::share->GotoLevelScene(id);
    };
    LevelLauncher::gotoStartScene = [] {
        if (GameSceneManager::share) GameSceneManager::share->OpenStartScene(MainMenuType::MAIN);
    };
    return global;
}

// The name is parsed before anything is written, so an unknown one returns false and leaves the
// current menu type unchanged.
bool GameScenes::SetStartPage(const std::string& name) {
    const std::optional<MainMenuType> type = MainMenuManager::ParseType(name);
    if (!type) return false;
    GameGlobal::mainMenuType = *type;
    return true;
}

void GameScenes::Register() {
    // The logo scene stands for the whole set: once it is registered, a repeated call returns
    // before registering the others or the level launcher again.
    if (Engine::HasScene(k_LogoScene)) return;
    Engine::RegisterScene(k_LogoScene, BuildLogo);
    Engine::RegisterScene(k_GlobalScene, BuildGlobal);
    Engine::RegisterScene(GameSceneManager::k_LoadingScene, BuildLoading);
    Engine::RegisterScene(GameSceneManager::k_StartScene, [] {
        // The services come before the menu is built, since this scene can be the first one
        // entered.
        EnsureServices();
        MainMenuManager::Build();
    });
    Engine::RegisterScene(GameSceneManager::k_LevelSelectScene, [] {
        EnsureServices();
        JourneyPanel::Build();
    });
    LevelLauncher::Register();
}

}  // namespace swish
