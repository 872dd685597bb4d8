/*
 * Reduces one missed shot to one text key. Launch errors come first; the rim side counts only when
 * speed and heading are both within tolerance.
 */
#include "modes/training/MissJudge.h"

#include <cmath>

namespace swish {

std::string JudgeMiss(const MissInput& in) {
    const bool haveSpeed = std::isfinite(in.speed) && std::isfinite(in.exactSpeed) && in.exactSpeed > 0.0f;
    // Counted in tolerances: 7.8 m/s against an exact 8 gives -0.2 / 0.16 = -1.25, short. Without
    // a usable exact speed it is 0, leaving heading and rim to decide.
    const float speedOff = haveSpeed ? (in.speed - in.exactSpeed) / (in.exactSpeed * k_SpeedTolerance) : 0.0f;
    const float headingOff = std::isfinite(in.headingError) ? in.headingError / k_HeadingToleranceDeg : 0.0f;
    if (std::abs(speedOff) >= 1.0f || std::abs(headingOff) >= 1.0f) {
        // A tie goes to speed.
        if (std::abs(speedOff) >= std::abs(headingOff))
            return speedOff < 0.0f ? "Text/Training/MISS_SHORT" : "Text/Training/MISS_LONG";
        return headingOff < 0.0f ? "Text/Training/MISS_LEFT" : "Text/Training/MISS_RIGHT";
    }
    switch (in.rim) {
        case RimSide::Front: return "Text/Training/MISS_FRONT_RIM";
        case RimSide::Back: return "Text/Training/MISS_BACK_RIM";
        case RimSide::None: break;
    }
    return {};
}

}  // namespace swish
