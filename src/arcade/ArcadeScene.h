// The "Arcade" scene: a coin-operated basketball machine built from code — the cabinet with its
// netted sides, the ramp the balls roll back down, the moving hoop with its board and net, the
// three-window score display — with the machine's hand and six balls, its screens and its run.
#pragma once

#include <optional>

#include <glm/glm.hpp>

namespace swish {

class ArcadeScene {
public:
    static constexpr const char* k_Scene = "Arcade";
    static constexpr int k_Balls = 6;
    // The cabinet's solid parts sit on their own layer: the aim ray (default layer only) passes
    // them and meets the aim plane at the hoop's depth.
    static constexpr int k_MachineLayer = 1;

    // Where things stand (metres; the player at the origin looking along +z).
    static constexpr glm::vec3 k_Eye{0.0f, 1.7f, -0.35f};
    static constexpr glm::vec3 k_Ring{0.0f, 2.45f, 2.8f};
    static constexpr float k_RingRadius = 0.21f;
    static constexpr float k_BallRadius = 0.11f;

    // The computer hand's skill when the run is played by the bot (`--bot`).
    static inline std::optional<float> botSkill;

    // Registers the scene with the engine (once).
    static void Register();
    // Builds the scene's objects in the running engine.
    static void Build();
};

}  // namespace swish
