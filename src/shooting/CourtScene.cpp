#include "shooting/CourtScene.h"

#include <map>
#include <utility>

#include "audio/AudioAssistant.h"
#include "platform/render/Camera.h"
#include "platform/runtime/Behaviour.h"
#include "platform/runtime/Engine.h"
#include "platform/runtime/GameObject.h"
#include "session/GameGlobal.h"
#include "shooting/CourtBuilder.h"
#include "shooting/MainCameraCore.h"
#include "shooting/SwipeShooter.h"

namespace swish {

namespace {

std::map<ControllerMode, CourtScene::ControllerFactory>& CourtControllers() {
    static std::map<ControllerMode, CourtScene::ControllerFactory> table;
    return table;
}

// The sound player lives for the whole run; until the global scene makes it, the first court does.
void SoundAndCamera() {
    if (!AudioAssistant::share) AudioAssistant::Create();
    GameObject* camera = GameObject::Create("Main Camera");
    camera->tag = "MainCamera";
    camera->AddComponent<Camera>();
    camera->AddComponent<MainCameraCore>();
}

// Builds the chosen mode's controller on the court's first frame, once the court's own objects
// have woken, as the versus match expects.
class CourtControllerMaker : public Behaviour {
public:
    CourtScene::ControllerFactory factory;
    void Start() override {
        if (factory) factory();
    }
};

}  // namespace

void CourtScene::RegisterCourts() {
    // The player's template carries the swipe shooter in every court.
    CourtBuilder::playerShooter = [](GameObject* go) -> ShootBase* { return go->AddComponent<SwipeShooter>(); };
    CourtBuilder::Register();
    CourtBuilder::furnishScene = [](const std::string&) { FurnishCourt(); };
    SwipeShooter::RegisterTouchTrail();
}

GameObject* CourtScene::Build(const std::string& court, const ControllerFactory& controllerFactory) {
    if (!AudioAssistant::share) AudioAssistant::Create();
    GameObject* root = CourtBuilder::BuildCourt(court);
    SoundAndCamera();
    if (controllerFactory) controllerFactory();
    return root;
}

void CourtScene::RegisterScene(const std::string& name, std::function<std::string()> court,
                               ControllerFactory controllerFactory) {
    Engine::RegisterScene(name, [court = std::move(court), factory = std::move(controllerFactory)] {
        Build(court(), factory);
    });
}

void CourtScene::SetCourtController(ControllerMode mode, ControllerFactory controllerFactory) {
    CourtControllers()[mode] = std::move(controllerFactory);
}

void CourtScene::FurnishCourt() {
    SoundAndCamera();
    const auto it = CourtControllers().find(GameGlobal::playMode);
    if (it == CourtControllers().end() || !it->second) return;
    GameObject::Create("CourtControllerMaker")->AddComponent<CourtControllerMaker>()->factory = it->second;
}

}  // namespace swish
