// A competitor's identity handed to a shooter: name, level shown, ball in use and, for the
// computer, the chance of an aimed shot (1 for the human).
#pragma once

#include <string>

namespace swish {

struct PlayerProfile {
    std::string name;
    int lv = 1;
    int usingBall = 1;
    float fight = 1.0f;
};

}  // namespace swish
