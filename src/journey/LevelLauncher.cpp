/*
 * Selects a journey level and moves between the court, the map and the main menu. Select writes
 * the choice into shared state, which must happen before Play loads the court scene. The Goto
 * functions try a replaceable hook first, then a registered scene, then a level itself.
 */
#include "journey/LevelLauncher.h"

#include "journey/LevelAssistant.h"
#include "journey/LevelScene.h"
#include "platform/runtime/Engine.h"
#include "session/GameGlobal.h"
#include "session/GameSceneProfile.h"

namespace swish {

void LevelLauncher::Register() { LevelScene::Register(); }

bool LevelLauncher::Select(int levelId, std::string* error) {
    const LevelProfile* level = Level::all().Find(levelId);
    if (!level) {
        if (error) *error = "no level " + std::to_string(levelId) + " (levels 1 to " + std::to_string(Level::all().Count()) + ")";
        return false;
    }
    GameGlobal::playMode = ControllerMode::Level;
    if (GameSceneAssistant::share) GameGlobal::sceneData = GameSceneAssistant::share->GetGameSceneProfileByStage(levelId);
    // The assistant is optional, while LevelScene receives the level in any case.
    if (LevelAssistant::share) LevelAssistant::share->currentStageData = level;
    LevelScene::pendingLevel = level;
    return true;
}

bool LevelLauncher::Play(int levelId) {
    if (!Select(levelId)) return false;
    Register();
    if (Engine* e = Engine::current()) e->LoadScene(k_Scene);
    return true;
}

void LevelLauncher::GotoLevelScene(int goStageId) {
    if (LevelAssistant::share) LevelAssistant::share->goStageId = goStageId;
    if (gotoLevelScene) {
        gotoLevelScene(goStageId);
        return;
    }
    Engine* e = Engine::current();
    if (!e) return;
    if (Engine::HasScene(k_LevelSelectScene)) {
        e->LoadScene(k_LevelSelectScene);
        return;
    }
    // No map yet: the level brought forward, or the current one, opens its start screen (which
    // charges its energy) over its court.
    int next = goStageId > 0 ? goStageId : (LevelAssistant::share ? LevelAssistant::share->CurrentStage() : 1);
    // CurrentStage returns 0 once all levels are finished; no level has that key, so the last
    // selected level, or level 1, is used instead.
    if (!Level::all().Find(next)) next = LevelScene::pendingLevel ? LevelScene::pendingLevel->levelId : 1;
    // Raised before Play, so it is already set when the scene loads.
    LevelScene::startScreenOnArrival = true;
    Play(next);
}

void LevelLauncher::GotoStartScene() {
    if (gotoStartScene) {
        gotoStartScene();
        return;
    }
    Engine* e = Engine::current();
    if (!e) return;
    if (Engine::HasScene(k_StartScene)) {
        e->LoadScene(k_StartScene);
        return;
    }
    // -1 means no level is brought forward.
    GotoLevelScene(-1);
}

}  // namespace swish
