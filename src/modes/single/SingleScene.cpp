/*
 * Prepares and builds the one scene that serves all six single variants. Select stores the
 * variant, mission and court in shared state, and the registered callback later builds the scene
 * from that state, so Select has to run before the load. BuildControllers makes the controllers
 * asleep, wires them to the shared screens and then wakes the selector, which activates the chosen
 * one.
 */
#include "modes/single/SingleScene.h"

#include "journey/LevelAssistant.h"
#include "modes/single/ChallengeController.h"
#include "modes/single/ModelSelectController.h"
#include "modes/single/SingleUIManager.h"
#include "modes/single/SingleVariants.h"
#include "platform/runtime/Engine.h"
#include "platform/runtime/GameObject.h"
#include "player/JourneyProgress.h"
#include "rewards/Task.h"
#include "session/GameGlobal.h"
#include "session/GameSceneProfile.h"
#include "shooting/CourtScene.h"

namespace swish {

void SingleScene::Register() {
    SingleModeController::LoadConfig();
    CourtScene::RegisterCourts();
    Engine::RegisterScene(k_Scene, [] { Build(); });
}

const char* SingleScene::Select(SingleType type, const TaskProfile* mission) {
    if (TaskManager::share) TaskManager::share->currentTask = mission;
    if (GameManager::share) {
        GameManager::share->currentTask = mission;
        GameManager::share->singleModeType = type;
    }
    GameGlobal::playMode = ControllerMode::Single;
    // Drops a journey level that is still selected, so that this match does not run as that level.
    if (LevelAssistant::share) LevelAssistant::share->currentStageData = nullptr;
    const GameSceneProfile* court = nullptr;
    if (GameSceneAssistant::share) court = GameSceneAssistant::share->GetGameSceneProfileByStage(JourneyProgress::Stage());
    // A stage without a court falls back to S1. Without an assistant the court stays null, and
    // Build then uses the name S1 itself.
    if (!court && GameSceneAssistant::share) court = GameSceneAssistant::share->GetGameSceneProfileByType(GameSceneType::S1);
    GameGlobal::sceneData = court;
    return k_Scene;
}

void SingleScene::Build() {
    CourtScene::Build(GameGlobal::sceneData ? GameGlobal::sceneData->SceneName() : "S1", BuildControllers);
}

void SingleScene::BuildControllers() {
    SingleUIManager* ui = SingleUIManager::Create();

    GameObject* selector = GameObject::Create("ModelSelectController");
    // Kept inactive until the end, so that the selector's OnEnable finds its controller fields
    // filled.
    selector->SetActive(false);
    auto* select = selector->AddComponent<ModelSelectController>();
    auto make = [&](const char* name, auto* controller) {
        (void)controller;
        GameObject* go = GameObject::Create(name, selector->transform());
        go->SetActive(false);
        using C = std::remove_pointer_t<decltype(controller)>;
        C* c = go->AddComponent<C>();
        // C is the exact type, taken from the null pointer passed in, so a ChallengeController
        // gets its own Wire overload with the ladder screen and the target text.
        ui->Wire(*c);
        return go;
    };
    select->_challengeController = make("ChallengeController", static_cast<ChallengeController*>(nullptr));
    select->_arcadeController = make("ArcadeController", static_cast<ArcadeController*>(nullptr));
    select->_timeattackController = make("TimeAttackController", static_cast<TimeAttackController*>(nullptr));
    select->_notmissController = make("NotMissController", static_cast<NotMissController*>(nullptr));
    select->_freethrowController = make("FreeThrowController", static_cast<FreeThrowController*>(nullptr));
    select->_3PointController = make("ThreePointController", static_cast<ThreePointController*>(nullptr));
    selector->SetActive(true);
}

}  // namespace swish
