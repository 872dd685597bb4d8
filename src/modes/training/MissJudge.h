// What went wrong with a missed shot, in a few words the player can act on: the launch against
// the exact launch from the same spot, and where the ball met the ring.
#pragma once

#include <string>

namespace swish {

// Where a missed ball met the ring, seen along the shot.
enum class RimSide { None, Front, Back };

struct MissInput {
    float speed = 0.0f;         // launched speed, m/s
    float exactSpeed = 0.0f;    // the speed of the exact arc from the same spot, m/s
    float headingError = 0.0f;  // launched heading minus the heading at the ring centre, degrees; + is right
    RimSide rim = RimSide::None;
};

// Below these a launch counts as right in that respect.
inline constexpr float k_SpeedTolerance = 0.02f;   // of the exact speed
inline constexpr float k_HeadingToleranceDeg = 1.0f;

// The localisation key of the words for a miss ("Text/Training/MISS_SHORT" …); the worse of the
// speed and heading errors, each measured against its tolerance, names the fault. A launch right
// in both says where it met the ring; empty when there is nothing to say.
std::string JudgeMiss(const MissInput& in);

}  // namespace swish
