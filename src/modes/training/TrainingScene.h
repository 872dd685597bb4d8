// The training court, "S6": the S1 court with the game camera, the training screen and a
// training controller standing in it. The scene a run opens when nothing asks for another.
#pragma once

namespace swish {

class TrainingScene {
public:
    static constexpr const char* k_Scene = "S6";
    static constexpr const char* k_Court = "S1";

    // Registers the scene (and the courts and templates it is built from).
    static void Register();
    // Builds the scene's objects in the running engine.
    static void Build();
};

}  // namespace swish
