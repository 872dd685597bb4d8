/*
 * Ties versus play to the engine's scenes by registering the menu and the two court controllers,
 * and by switching between menu and courts. The chosen menu type and the last court sit in
 * GameGlobal, where BuildMenu picks them up once the menu scene loads. Both switches prefer the
 * game's scene changer and load directly when it is absent, ownMenu is set or the scene they need
 * is not registered.
 */
#include "versus/VersusScenes.h"

#include "audio/AudioAssistant.h"
#include "opponent/ShootAI.h"
#include "platform/runtime/Engine.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Resources.h"
#include "platform/ui/Canvas.h"
#include "session/GameSceneManager.h"
#include "session/GameSceneProfile.h"
#include "shooting/CourtBuilder.h"
#include "shooting/CourtScene.h"
#include "versus/ChampionshipScreens.h"
#include "versus/ChampionshipsController.h"
#include "versus/ClassicModeController.h"
#include "versus/ClassicSelectPanel.h"
#include "versus/ClassicUIManager.h"

namespace swish {

namespace {

void BuildMenu() {
    // The menu can be built many times, so the audio object is created only when none exists.
    if (!AudioAssistant::share) AudioAssistant::Create();
    const GameSceneProfile* last = GameGlobal::sceneData;
    switch (GameGlobal::mainMenuType) {
        case MainMenuType::TOURNAMENT_SELECT:
        case MainMenuType::TOURNAMENT_SEARCH:
        case MainMenuType::TOURNAMENT_MATCH:
            CSPanelManager::Open(nullptr, GameGlobal::mainMenuType, last ? static_cast<int>(last->type) : 0);
            break;
        case MainMenuType::CLASSIC_MATCH:
            if (last) {
                ClassicSelectPanel::OpenMatch(nullptr, *last);
                break;
            }
            // With no last court there is no match to show, so the selection screen opens instead,
            // at index 0.
            [[fallthrough]];
        default:
            ClassicSelectPanel::Open(nullptr, last ? static_cast<int>(last->type) : 0);
            break;
    }
}

}  // namespace

void VersusScenes::Register() {
    ShootAI::RegisterTemplate();
    // The courts S1 … S5 build the versus or championship controller, whichever was chosen.
    CourtScene::RegisterCourts();
    CourtScene::SetCourtController(ControllerMode::Classic, [] {
        // These builders run when a court is built, not during registration. The screens come
        // first because the versus controllers reach them through ClassicUIManager::share.
        ClassicUIManager::Create();
        GameObject::Create("ClassicModeController")->AddComponent<ClassicModeController>();
    });
    CourtScene::SetCourtController(ControllerMode::Tournament, [] {
        ClassicUIManager::Create(nullptr, true);
        GameObject::Create("ChampionshipsController")->AddComponent<ChampionshipsController>();
    });
    Engine::RegisterScene(k_MenuScene, [] { BuildMenu(); });
}

void VersusScenes::GotoStartScene(MainMenuType type) {
    // Stored before either route is taken, since BuildMenu gets no argument and reads the type
    // from here.
    GameGlobal::mainMenuType = type;
    if (GameSceneManager* m = GameSceneManager::share; m && !ownMenu && Engine::HasScene(k_StartScene)) {
        m->GotoStartScene(type);
        return;
    }
    // Started straight into versus (no scene changer of the game's): its own menu scene.
    if (Engine* e = Engine::current()) e->LoadScene(k_MenuScene);
}

void VersusScenes::LoadCourt(const GameSceneProfile& court) {
    // Through the loading scene when the game has its scene changer; straight in otherwise.
    if (GameSceneManager* m = GameSceneManager::share; m && !ownMenu && Engine::HasScene(GameSceneManager::k_LoadingScene)) {
        m->Loading(court.SceneName());
        return;
    }
    if (Engine* e = Engine::current()) e->LoadScene(court.SceneName());
}

// A live assistant's list is final: a name it lacks gives nullptr without trying the configured
// courts, which serve only when there is no assistant. The result points into the searched list,
// so the caller does not own it.
const GameSceneProfile* VersusScenes::Court(const std::string& name) {
    if (GameSceneAssistant* a = GameSceneAssistant::share) {
        for (const auto& p : a->sceneProfiles)
            if (p.SceneName() == name) return &p;
        return nullptr;
    }
    for (const auto& p : GameSceneAssistant::ConfiguredCourts())
        if (p.SceneName() == name) return &p;
    return nullptr;
}

}  // namespace swish
