// The court of a single-player match: the court, the camera, the match's screens and one
// controller object per variant, of which the selector wakes the chosen one.
#pragma once

#include "session/GameManager.h"

namespace swish {

class TaskProfile;

class SingleScene {
public:
    static constexpr const char* k_Scene = "Single";

    // Registers the scene (and the courts and templates it is built from).
    static void Register();
    // Builds the scene's objects in the running engine, on the court of GameGlobal's selection.
    static void Build();
    // Chooses a variant (and a mission played in it, or none) as the menus do, on the court of the
    // player's journey stage; returns the scene to load.
    static const char* Select(SingleType type, const TaskProfile* mission);

private:
    // The six variants' controllers under their selector, and the screens they share.
    static void BuildControllers();
};

}  // namespace swish
