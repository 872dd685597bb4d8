// Small records shared by the shooters, the ball and the mode controllers.
#pragma once

#include <cmath>
#include <string>

#include <glm/glm.hpp>

namespace swish {

// Which side of a spot's centre line a shooter stands on when two shooters share the spot.
enum class PositionDirection { CENTER = 0, LEFT = 1, RIGHT = 2 };

enum class ShooterType { PLAYER = 0, RIVAL = 1 };

// How a goal went in: touched the ring, off the board, or clean.
enum class GoalType { NORMAL = 0, HITBOARD = 1, PERFECT = 2 };

// The launch solver's answer: elevation above the ball's forward axis (radians) and speed (m/s).
struct ShootInfo {
    float angle = 0.0f;
    float power = 0.0f;
    // False when no arc through the ring exists for the solver's shape (the ring straight above or
    // behind the ball); angle and power are then zero.
    bool valid = true;

    // In the ball's own frame: x right, y up, z forward.
    glm::vec3 Velocity() const { return {0.0f, power * std::sin(angle), power * std::cos(angle)}; }
};

// What a shooter needs of the equipped ball. Filled from the ball catalogue's profile when the
// shooter is given a player; the accuracy and power may be overwritten by mode rules.
struct ShootBallData {
    int id = 0;
    float accuracy = 0.0f;  // 0 … 100
    float power = 0.0f;
    std::string material;    // empty: the ball template's own look
    std::string gameEffect;  // fire effect template; empty: the ball's default flames
    std::string goalEffect;  // clean-goal effect template; empty: the court's own
};

}  // namespace swish
