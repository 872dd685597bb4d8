/*
 * Registers the training scene and hands the court builder a callback that creates the screen
 * before the controller, so the screen is already listening when the controller raises its ready
 * event.
 */
#include "modes/training/TrainingScene.h"

#include "modes/training/TrainingController.h"
#include "modes/training/TrainingUIManager.h"
#include "platform/runtime/Engine.h"
#include "platform/runtime/GameObject.h"
#include "shooting/CourtScene.h"

namespace swish {

void TrainingScene::Register() {
    CourtScene::RegisterCourts();
    Engine::RegisterScene(k_Scene, [] { Build(); });
}

void TrainingScene::Build() {
    CourtScene::Build(k_Court, [] {
        TrainingUIManager::Create();
        GameObject::Create("TrainingController")->AddComponent<TrainingController>();
    });
}

}  // namespace swish
