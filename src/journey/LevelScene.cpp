/*
 * Registers the parts of a journey level's court and builds that court on demand. Register has to
 * run before Build, because Build instantiates by name the controller prefab that Register
 * supplies. The static pendingLevel and startScreenOnArrival carry choices made before the scene
 * loads into the controller and screens created with it.
 */
#include "journey/LevelScene.h"

#include "audio/AudioAssistant.h"
#include "journey/LevelModelController.h"
#include "journey/LevelLauncher.h"
#include "journey/LevelUIManager.h"
#include "platform/render/Camera.h"
#include "platform/runtime/Engine.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Resources.h"
#include "session/GameGlobal.h"
#include "session/GameSceneProfile.h"
#include "shooting/CourtBuilder.h"
#include "shooting/MainCameraCore.h"
#include "shooting/SwipeShooter.h"

namespace swish {

void LevelScene::Register() {
    CourtBuilder::playerShooter = [](GameObject* go) -> ShootBase* { return go->AddComponent<SwipeShooter>(); };
    CourtBuilder::Register();
    SwipeShooter::RegisterTouchTrail();
    Engine::RegisterScene(LevelLauncher::k_Scene, [] { Build(); });
    // What a court's controller creator makes for a level match.
    Resources::Register("Prefabs/LevelController", [](Transform* parent) {
        LevelUIManager* ui = LevelUIManager::Create();
        ui->startScreenOnArrival = startScreenOnArrival;
        // Handed over once and cleared, so a later court opens without the start screen unless the
        // flag is set again.
        startScreenOnArrival = false;
        GameObject* go = GameObject::Create("LevelModelController", parent);
        auto* c = go->AddComponent<LevelModelController>();
        // Not cleared, unlike the flag above: later courts get the same level until someone
        // changes it.
        c->profileOverride = pendingLevel;
        return go;
    });
}

void LevelScene::Build() {
    if (!AudioAssistant::share) AudioAssistant::Create();
    // Without scene data, as in a bare run, the court falls back to S1.
    const std::string court = GameGlobal::sceneData ? GameSceneTypeName(GameGlobal::sceneData->type) : "S1";
    CourtBuilder::BuildCourt(court);
    GameObject* camera = GameObject::Create("Main Camera");
    camera->tag = "MainCamera";
    camera->AddComponent<Camera>();
    camera->AddComponent<MainCameraCore>();
    Resources::Instantiate("Prefabs/LevelController");
}

}  // namespace swish
