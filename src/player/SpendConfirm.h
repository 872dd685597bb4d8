// A big spend asks once before it is made: a ball or a pack for more than a few hundred coins, or
// for any cash. Small prices, and balances too short to pay (whose own path tells the player), go
// straight on.
#pragma once

#include <functional>
#include <string>

#include "player/Money.h"

namespace swish {

class SpendConfirm {
public:
    static constexpr int k_CoinThreshold = 300;

    static bool Needed(const GameMoney& price);
    // Runs `spend` now, or once the player has confirmed "Buy WHAT for PRICE?".
    static void Ask(const GameMoney& price, const std::string& what, std::function<void()> spend);
};

}  // namespace swish
