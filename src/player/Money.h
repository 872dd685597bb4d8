// The three currencies and an amount of one of them: every price, cost and money bonus.
#pragma once

#include <string>

namespace swish {

enum class MoneyType : int { Coin = 0, Cash = 1, Token = 2 };

// Identifier as written in configuration files and analytics ("Coin", "Cash", "Token").
const char* MoneyTypeName(MoneyType type);

struct GameMoney {
    MoneyType type = MoneyType::Coin;
    int num = 0;

    GameMoney() = default;
    GameMoney(MoneyType t, int n) : type(t), num(n) {}
    bool operator==(const GameMoney&) const = default;
};

}  // namespace swish
