/*
 * Maps a currency to its fixed identifier, with "?" for values outside the enum.
 */
#include "player/Money.h"

namespace swish {

const char* MoneyTypeName(MoneyType type) {
    switch (type) {
        case MoneyType::Coin: return "Coin";
        case MoneyType::Cash: return "Cash";
        case MoneyType::Token: return "Token";
    }
    return "?";
}

}  // namespace swish
