/*
 * Keeps a table from a mode's name to the function that readies it, and runs the one asked for. A
 * starter checks its arguments, calls its scene's Register, writes the player's choices into
 * static state for that scene to read, and hands the scene's name back through `scene`; loading it
 * is left to the caller. RegisterAll has to fill the table before Start or Names is of use. A
 * starter that refuses returns false with its reason in `error`, which Start turns into nullopt.
 */
#include "flow/PlayModes.h"

#include <charconv>

#include "flow/GameScenes.h"
#include "flow/PlayerServices.h"
#include "journey/LevelAssistant.h"
#include "journey/LevelLauncher.h"
#include "journey/LevelScene.h"
#include "modes/single/SingleScene.h"
#include "modes/single/SingleTypes.h"
#include "arcade/ArcadeScene.h"
#include "modes/training/TrainingScene.h"
#include "platform/runtime/GameObject.h"
#include "rewards/RewardCatalogues.h"
#include "rewards/Task.h"
#include "session/GameGlobal.h"
#include "session/GameManager.h"
#include "session/GameSceneProfile.h"
#include "tutorial/TutorialScene.h"
#include "versus/VersusScenes.h"

namespace swish {

namespace {

// A way to play started straight from the command line still needs the player's world; the
// global scene makes it when the run goes through the menus.
void EnsurePlayerServices() { GameScenes::EnsureServices(); }

// Versus and the championship start from their own menu scene on the court of --court, with the
// page that chooses the match open.
bool StartVersusMenu(const PlayRequest& r, MainMenuType page, std::string& scene, std::string& error) {
    EnsurePlayerServices();
    const std::string court = r.Arg("court", "S1");
    const GameSceneProfile* pf = VersusScenes::Court(court);
    // The court is checked before any shared state is written, so a refused name leaves ownMenu,
    // sceneData and mainMenuType as they were.
    if (!pf) {
        error = "--court: no court named \"" + court + "\" (known: S1 S2 S3 S4 S5)";
        return false;
    }
    VersusScenes::Register();
    VersusScenes::ownMenu = true;
    GameGlobal::sceneData = pf;
    // Both ways to play load the same menu scene; only this page tells them apart.
    GameGlobal::mainMenuType = page;
    scene = VersusScenes::k_MenuScene;
    return true;
}

}  // namespace

// A function-local static is built at first use, so Register works however early it is called. The
// map sorts its keys, which gives Names and the error text their alphabetical order.
std::map<std::string, PlayModes::Starter>& PlayModes::Table() {
    static std::map<std::string, Starter> table;
    return table;
}

// Registering a name a second time replaces the earlier starter.
void PlayModes::Register(const std::string& name, Starter starter) { Table()[name] = std::move(starter); }

void PlayModes::RegisterAll() {
    // One entry is enough to count as done, so a mode registered by hand has to come after this
    // call, or the built-in ones are not added.
    if (!Table().empty()) return;
    Register("arcade", [](const PlayRequest& r, std::string& scene, std::string&) {
        ArcadeScene::Register();
        // Assigned even when --bot is absent, so a skill from an earlier start does not carry
        // over.
        ArcadeScene::botSkill = r.bot;
        scene = ArcadeScene::k_Scene;
        return true;
    });
    Register("training", [](const PlayRequest&, std::string& scene, std::string&) {
        TrainingScene::Register();
        scene = TrainingScene::k_Scene;
        return true;
    });
    Register("single", [](const PlayRequest& r, std::string& scene, std::string& error) {
        EnsurePlayerServices();
        const std::string typeName = r.Arg("single");
        const std::string missionArg = r.Arg("mission");
        std::optional<SingleType> type;
        if (!typeName.empty()) {
            type = ParseSingleType(typeName);
            if (!type) {
                error = "--single: no single mode named \"" + typeName +
                        "\" (known: CHALLENGE ARCADE TIME_ATTACK NOT_MISS FREE_THROW THREE_POINT)";
                return false;
            }
        }
        const TaskProfile* mission = nullptr;
        if (!missionArg.empty()) {
            int id = 0;
            const auto [end, ec] = std::from_chars(missionArg.data(), missionArg.data() + missionArg.size(), id);
            // The whole text has to be a number: "12" is looked up, while "12x" stops before its
            // end and "abc" does not parse, so both count as no mission.
            mission = ec == std::errc() && end == missionArg.data() + missionArg.size() ? Task::all().Find(id) : nullptr;
            if (!mission) {
                error = "--mission: no mission " + missionArg + " (missions 1 to " + std::to_string(Task::all().Count()) + ")";
                return false;
            }
            // A mission fixes its own mode, so --single beside it may only repeat that mode. With
            // --single left out, the mission's mode is taken below.
            if (type && *type != mission->singleType) {
                error = "--mission " + missionArg + " is played in " + SingleTypeName(mission->singleType) + ", not " + typeName;
                return false;
            }
            type = mission->singleType;
        }
        SingleScene::Register();
        // With neither argument this selects CHALLENGE and a null mission.
        scene = SingleScene::Select(type.value_or(SingleType::CHALLENGE), mission);
        return true;
    });
    Register("versus", [](const PlayRequest& r, std::string& scene, std::string& error) {
        return StartVersusMenu(r, MainMenuType::CLASSIC_SELECT, scene, error);
    });
    Register("championship", [](const PlayRequest& r, std::string& scene, std::string& error) {
        return StartVersusMenu(r, MainMenuType::TOURNAMENT_SELECT, scene, error);
    });
    Register("tutorial", [](const PlayRequest&, std::string& scene, std::string&) {
        EnsurePlayerServices();
        TutorialScene::Register();
        scene = TutorialScene::Select();
        return true;
    });
    // A journey level from its start screen: --level N, or the player's current stage.
    Register("level", [](const PlayRequest& request, std::string& scene, std::string& error) {
        EnsurePlayerServices();
        int id = 0;
        const std::string given = request.Arg("level");
        if (given.empty()) {
            id = LevelAssistant::share ? LevelAssistant::share->CurrentStage() : 1;
            if (id == 0) id = static_cast<int>(Level::all().Count());  // every level passed: the last one again
        } else {
            const auto [end, ec] = std::from_chars(given.data(), given.data() + given.size(), id);
            if (ec != std::errc() || end != given.data() + given.size()) {
                error = "--level expects a level number, not \"" + given + "\"";
                return false;
            }
        }
        // Numbers such as 0 or -3 parse without an error, so it is Select that decides on them,
        // with `error` at hand for its reason.
        if (!LevelLauncher::Select(id, &error)) return false;
        LevelLauncher::Register();
        // Raised only once Select has accepted the level, so a refused number does not touch the
        // flag.
        LevelScene::startScreenOnArrival = true;
        scene = LevelLauncher::k_Scene;
        return true;
    });
}

std::optional<std::string> PlayModes::Start(const std::string& name, const PlayRequest& request, std::string& error) {
    const auto it = Table().find(name);
    if (it == Table().end()) {
        error = "no way to play named \"" + name + "\" (known:";
        for (const auto& n : Names()) error += " " + n;
        error += ")";
        return std::nullopt;
    }
    std::string scene;
    if (!it->second(request, scene, error)) return std::nullopt;
    return scene;
}

std::vector<std::string> PlayModes::Names() {
    std::vector<std::string> names;
    for (const auto& [name, starter] : Table()) names.push_back(name);
    return names;
}

}  // namespace swish
