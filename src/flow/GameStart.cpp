#include "flow/GameStart.h"

#include "art/CourtDemo.h"
#include "art/UiArt.h"
#include "flow/EconomyPages.h"
#include "flow/GameScenes.h"
#include "flow/PlayModes.h"
#include "flow/UiReport.h"
#include "platform/render/Camera.h"
#include "platform/runtime/Engine.h"
#include "platform/ui/UiSystem.h"
#include "player/ShotChart.h"
#include "player/UserData.h"
#include "shooting/CourtBuilder.h"
#include "ui/LockMask.h"
#include "ui/SafeArea.h"
#include "ui/SaveNotice.h"
#include "ui/UiDemoScene.h"
#include "versus/VersusScenes.h"
#include "arcade/ArcadeScene.h"
#include "journey/LevelLauncher.h"
#include "modes/single/SingleScene.h"
#include "modes/training/TrainingScene.h"
#include "tutorial/TutorialScene.h"

namespace swish {

void GameStart::RegisterScenes() {
    art::RegisterDemoScenes();
    // The courts S1 … S5 as scenes of their own with the versus and championship controllers,
    // the opponent and the versus menu scene.
    VersusScenes::Register();
    RegisterUiDemoScene();
    EconomyPages::RegisterScenes();
    GameScenes::Register();
    PlayModes::RegisterAll();
}

std::string GameStart::SceneList() {
    std::string list;
    for (const std::string& name : Engine::SceneNames())
        if (name != "Boot") list += (list.empty() ? "" : " ") + name;
    return list;
}

void GameStart::RegisterGame() {
    RegisterScenes();
    art::RegisterArtSprites();
    CourtBuilder::Register();
    EconomyPages::RegisterTemplates();
    SaveNotice::Create();
    UiReport::Register();
    // The banner's strip runs along the top on a court and the arcade machine, along the bottom
    // on every menu.
    SafeArea::inMatch = [] {
        Engine* e = Engine::current();
        if (!e) return false;
        const std::string& scene = e->activeScene();
        for (const char* match : {ArcadeScene::k_Scene, LevelLauncher::k_Scene, SingleScene::k_Scene, TrainingScene::k_Scene,
                                  TutorialScene::k_Scene})
            if (scene == match) return true;
        for (const CourtTheme& c : CourtBuilder::court().courts)
            if (scene == c.scene) return true;
        return false;
    };
    // Every way to play counts shots, training too, which starts without the player's services.
    ShotChartStore::AddReportSection();
    LockMask::playerLevel = [] { return UserData::share ? UserData::share->Lv() : 1; };
    // Screen effects that follow a scene object (floating texts over the hoop) place themselves
    // through the camera that draws.
    UiSystem::worldToScreen = [](glm::vec3 world) { return Camera::MainWorldToScreen(world); };
}

std::optional<std::string> GameStart::FirstScene(const StartRequest& request, std::string& error) {
    if (const auto page = request.args.find("page"); page != request.args.end()) {
        const bool menuPage = GameScenes::SetStartPage(page->second);
        // The stores' own demo scene reads the page too.
        EconomyPages::initialPage = page->second;
        if (!menuPage && request.scene == "StartScene") {
            error = "--page: no menu page named \"" + page->second + "\" (known: MAIN MINI_GAMES MISSION USER_PROFILE EQUIP STORE)";
            return std::nullopt;
        }
    }
    std::string first = request.scene;
    if (first.empty() && !request.mode.empty()) {
        PlayRequest play;
        play.args = request.args;
        play.bot = request.bot;
        const std::optional<std::string> scene = PlayModes::Start(request.mode, play, error);
        if (!scene) return std::nullopt;
        first = *scene;
    }
    if (first.empty()) first = GameScenes::k_LogoScene;
    if (!Engine::HasScene(first)) {
        error = "no scene named \"" + first + "\" (known: " + SceneList() + "; --mode starts a way to play)";
        return std::nullopt;
    }
    return first;
}

}  // namespace swish
