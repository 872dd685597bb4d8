// One court's settings for one kind of versus match: length, entry fee, prize and opponent tuning.
#pragma once

#include "session/AIDifficulty.h"
#include "player/Money.h"

namespace swish {

struct VsSceneConfig {
    int gameTime = 0;  // seconds
    GameMoney entryFee;
    GameMoney prize;
    AIDifficulty aiDiff;
};

}  // namespace swish
