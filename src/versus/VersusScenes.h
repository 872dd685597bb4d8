// Where the versus matches live: the templates of the opponent and the versus controllers, the
// menu scene that hosts the court selection and the match panel until the start scene does, and
// the ways back to the menus.
#pragma once

#include <string>

#include "session/GameGlobal.h"

namespace swish {

class GameSceneProfile;

class VersusScenes {
public:
    // The stand-in for the start scene's versus and championship pages.
    static constexpr const char* k_MenuScene = "VersusMenu";
    static constexpr const char* k_StartScene = "StartScene";

    // Set when a run starts straight into versus (`--mode versus`, `--mode championship`): the
    // way back from a match is then the versus menu scene, not the game's start scene.
    static inline bool ownMenu = false;

    // Registers the templates ("Prefabs/Competitor", the controllers with their screens) and the
    // menu scene; safe to call more than once.
    static void Register();
    // Back to the menus on page `type`: the start scene when the game has one, else the versus
    // menu scene (which opens the page it knows: the court selection or the match panel).
    static void GotoStartScene(MainMenuType type);
    // Loads the court's scene for the match chosen in GameGlobal.
    static void LoadCourt(const GameSceneProfile& court);
    // The court named "S1" … "S5", or nullptr.
    static const GameSceneProfile* Court(const std::string& name);
};

}  // namespace swish
