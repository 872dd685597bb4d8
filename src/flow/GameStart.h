// The game's start-up wiring, called by the program once its engine, store and bridge are up:
// every scene, template and cross-layer hook of the game, and the scene a run opens.
#pragma once

#include <map>
#include <optional>
#include <string>

namespace swish {

struct StartRequest {
    std::string scene;                        // --scene: this scene
    std::string mode;                         // --mode: this way to play, without the menus
    std::map<std::string, std::string> args;  // what the way to play or the menu reads (--page, --level, …)
    std::optional<float> bot;
};

class GameStart {
public:
    // Registers every scene a run can open by name (needs no running engine).
    static void RegisterScenes();
    // The registered scenes' names, for messages.
    static std::string SceneList();
    // Registers the game's scenes, templates and hooks in the running engine.
    static void RegisterGame();
    // The scene the run opens: the named scene, the way to play, or the logo that leads to the
    // menu. Nothing, with `error`, for an unknown scene, way to play or menu page.
    static std::optional<std::string> FirstScene(const StartRequest& request, std::string& error);
};

}  // namespace swish
