// The tutorial's court: the S1 court, the camera, the tutorial's screen and its controller.
// A first start (no finished or skipped tutorial yet) opens it instead of the menu.
#pragma once

namespace swish {

class NewGuideController;

class TutorialScene {
public:
    static constexpr const char* k_Scene = "Tutorial";
    static constexpr const char* k_Court = "S1";

    // Registers the scene (and the courts and templates it is built from).
    static void Register();
    // Sets the selection up for the tutorial; returns the scene to load.
    static const char* Select();
    static void Build();
    // The screen of the tutorial, wired to `c`.
    static void BuildScreen(NewGuideController& c);
};

}  // namespace swish
