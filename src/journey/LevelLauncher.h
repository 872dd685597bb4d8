// Starting a journey level and leaving one: sets the selection (mode, court, level) and loads the
// level's court; the way back goes to the journey map or the main menu when those scenes exist.
// The map's start screen calls Play; the result and pause screens call the Goto functions.
#pragma once

#include <functional>
#include <string>

namespace swish {

class LevelProfile;

class LevelLauncher {
public:
    // The scene that plays the selected level on the selected court.
    static constexpr const char* k_Scene = "LevelCourt";
    static constexpr const char* k_LevelSelectScene = "LevelSelectScene";
    static constexpr const char* k_StartScene = "StartScene";

    // Registers the level court scene and what it is built from.
    static void Register();
    // Chooses level `levelId` (mode, court of its stage, current level); false when it does not exist.
    static bool Select(int levelId, std::string* error = nullptr);
    // Select, then load the level's court.
    static bool Play(int levelId);

    // Scene changes, replaceable by the game's scene manager.
    static inline std::function<void(int goStageId)> gotoLevelScene;
    static inline std::function<void()> gotoStartScene;
    // The journey map with `goStageId` brought forward; without a map, the next level itself.
    static void GotoLevelScene(int goStageId);
    // The main menu; without one, the current level again.
    static void GotoStartScene();
};

}  // namespace swish
