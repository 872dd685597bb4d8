// A shooting spot: the angle around the hoop in degrees and the distance from it in metres.
#pragma once

namespace swish {

struct ShootPoint {
    float angle = 0.0f;
    float z = 0.0f;
    ShootPoint Clone() const { return *this; }
};

}  // namespace swish
