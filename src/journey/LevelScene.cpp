/*
 * Registers the level court scene and the controller prefab that its court instantiates, so
 * building the scene leads to the level's screens and then to its controller.
 */
#include "journey/LevelScene.h"

#include "journey/LevelModeController.h"
#include "journey/LevelLauncher.h"
#include "journey/LevelUIManager.h"
#include "platform/runtime/Engine.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Resources.h"
#include "session/GameGlobal.h"
#include "session/GameSceneProfile.h"
#include "shooting/CourtScene.h"

namespace swish {

void LevelScene::Register() {
    CourtScene::RegisterCourts();
    Engine::RegisterScene(LevelLauncher::k_Scene, [] { Build(); });
    // What a court's controller creator makes for a level match.
    Resources::Register("Prefabs/LevelController", [](Transform* parent) {
        LevelUIManager* ui = LevelUIManager::Create();
        ui->startScreenOnArrival = startScreenOnArrival;
        // The request is used up here, so a later level court skips the start screen unless the
        // flag is set again.
        startScreenOnArrival = false;
        GameObject* go = GameObject::Create("LevelModeController", parent);
        auto* c = go->AddComponent<LevelModeController>();
        c->profileOverride = pendingLevel;
        return go;
    });
}

void LevelScene::Build() {
    // Without scene data the court falls back to S1.
    const std::string court = GameGlobal::sceneData ? GameSceneTypeName(GameGlobal::sceneData->type) : "S1";
    CourtScene::Build(court, [] { Resources::Instantiate("Prefabs/LevelController"); });
}

}  // namespace swish
