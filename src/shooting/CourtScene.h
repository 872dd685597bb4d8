// A court scene of a way to play: the court, the sound player and the game camera every mode
// stands on, then the mode's own controller and screens from the mode's factory. The versus
// courts "S1" … "S5" build the controller of the way to play chosen before they loaded.
#pragma once

#include <functional>
#include <string>

#include "session/ControllerMode.h"

namespace swish {

class GameObject;

class CourtScene {
public:
    // Makes the mode's controller and its screens in the scene being built.
    using ControllerFactory = std::function<void()>;

    // What every court scene needs first: the swipe shooter in the player's template, the court
    // scenes "S1" … "S5" (furnished by FurnishCourt) and templates, the touch trail. Once is
    // enough; again does no harm.
    static void RegisterCourts();
    // Builds the court `court`, the sound player and the camera, then the controller; returns the
    // court's root.
    static GameObject* Build(const std::string& court, const ControllerFactory& controllerFactory);
    // The scene `name` built as above, on the court `court()` names as it loads.
    static void RegisterScene(const std::string& name, std::function<std::string()> court,
                              ControllerFactory controllerFactory);

    // The controller a versus court "S1" … "S5" builds when `mode` is the way chosen.
    static void SetCourtController(ControllerMode mode, ControllerFactory controllerFactory);
    // The sound player and the camera of a versus court whose court is built, and the chosen
    // mode's controller on its first frame.
    static void FurnishCourt();
};

}  // namespace swish
