/*
 * Gives the court builder a hook that adds, to a scene it furnishes, a tagged main camera, a
 * creator holding the template name of each way to play and, if none is running, the audio
 * service.
 */
#include "flow/CourtScenes.h"

#include "audio/AudioAssistant.h"
#include "platform/render/Camera.h"
#include "platform/runtime/GameObject.h"
#include "shooting/ControllerCreator.h"
#include "shooting/CourtBuilder.h"
#include "shooting/MainCameraCore.h"

namespace swish {

void CourtScenes::Register() {
    CourtBuilder::Register();
    // The scene name is ignored, so the courts are furnished alike. The hook is assigned rather
    // than added to a list, so registering again does not furnish a scene twice.
    CourtBuilder::furnishScene = [](const std::string&) {
        if (!AudioAssistant::share) AudioAssistant::Create();
        GameObject* camera = GameObject::Create("Main Camera");
        camera->tag = "MainCamera";
        camera->AddComponent<Camera>();
        camera->AddComponent<MainCameraCore>();
        auto* creator = GameObject::Create("ControllerCreator")->AddComponent<ControllerCreator>();
        creator->classicController = k_Classic;
        creator->tournamentController = k_Tournament;
        creator->singleController = k_Single;
        creator->newGuideController = k_NewGuide;
        creator->levelController = k_Level;
    };
}

}  // namespace swish
