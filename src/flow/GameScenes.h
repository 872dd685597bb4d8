// The game's scene chain: the logo (one second) hands over to the global scene, which keeps the
// player's world alive for the whole run and opens the main menu (or, on a first start, the
// tutorial); courts are reached through the loading scene, and the journey map has its own scene.
#pragma once

#include <string>

namespace swish {

class GameObject;

class GameScenes {
public:
    static constexpr const char* k_LogoScene = "Logo";
    static constexpr const char* k_GlobalScene = "GlobalScene";
    static constexpr float k_LogoSeconds = 1.0f;

    // Registers every scene of the chain (once; later calls do nothing).
    static void Register();

    // The kept services of the global scene, made when the run started elsewhere (a scene or a
    // way to play named on the command line): the player's world, the rewards, the sound and the
    // scene manager, with the journey's way back wired to it. Returns the global data object.
    static GameObject* EnsureServices();

    // The menu page `name` names ("MAIN", "MINI_GAMES", "MISSION", "USER_PROFILE", "EQUIP",
    // "STORE", …) becomes the page the start scene opens; false for a name that is none.
    static bool SetStartPage(const std::string& name);
};

}  // namespace swish
