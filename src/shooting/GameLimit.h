// How a match is limited: by time, by balls, by both, or not at all (training). A level carries
// one of these records.
#pragma once

namespace swish {

enum class GameLimitType {
    NONE = 0,
    TIME = 1,
    BALL = 2,
    TIME_BALL = 3,
};

struct GameLimit {
    GameLimitType type = GameLimitType::NONE;
    int limitTime = 0;  // seconds
    int limitBall = 0;  // balls
};

}  // namespace swish
