#include "modes/training/TrainingScene.h"

#include "audio/AudioAssistant.h"
#include "modes/training/TrainingController.h"
#include "modes/training/TrainingUIManager.h"
#include "platform/render/Camera.h"
#include "platform/runtime/Engine.h"
#include "platform/runtime/GameObject.h"
#include "shooting/CourtBuilder.h"
#include "shooting/MainCameraCore.h"
#include "shooting/SwipeShooter.h"

namespace swish {

void TrainingScene::Register() {
    // The player's template carries the swipe shooter in every court.
    CourtBuilder::playerShooter = [](GameObject* go) -> ShootBase* { return go->AddComponent<SwipeShooter>(); };
    CourtBuilder::Register();
    SwipeShooter::RegisterTouchTrail();
    Engine::RegisterScene(k_Scene, [] { Build(); });
}

void TrainingScene::Build() {
    // The sound player lives for the whole run; until the global scene makes it, the first court does.
    if (!AudioAssistant::share) AudioAssistant::Create();
    CourtBuilder::BuildCourt(k_Court);
    GameObject* camera = GameObject::Create("Main Camera");
    camera->tag = "MainCamera";
    camera->AddComponent<Camera>();
    camera->AddComponent<MainCameraCore>();
    TrainingUIManager::Create();
    GameObject::Create("TrainingController")->AddComponent<TrainingController>();
}

}  // namespace swish
