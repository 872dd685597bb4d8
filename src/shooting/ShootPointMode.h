// A set of shooting spots that a level uses in turn. A RANDOM set ignores its points: each
// placement draws a random spot.
#pragma once

#include <vector>

#include "shooting/ShootPoint.h"

namespace swish {

enum class ShootPointType { RANDOM = 0, FREE_THROW = 1, TWO_POINT = 2, THREE_POINT = 3, CUSTOM = 4 };

struct ShootPointMode {
    ShootPointType type = ShootPointType::RANDOM;
    std::vector<ShootPoint> points;
};

}  // namespace swish
