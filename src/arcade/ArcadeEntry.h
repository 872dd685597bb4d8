// The way into the arcade machine from the mini-games page: locked below the arcade level; the
// first play while the arcade guide points at it is free (and finishes the guide); otherwise the
// machine's price is paid, or the not-enough-money dialog opens and nothing else happens.
#pragma once

#include "player/Money.h"

namespace swish {

class ArcadeEntry {
public:
    // What one play costs.
    static inline GameMoney cost{MoneyType::Token, 1};
    static constexpr int k_GuideId = 12;

    enum class Result { Locked, Free, Paid, ShortOfMoney };
    // Applies the entry rules; the caller loads the scene for Free and Paid.
    static Result TryEnter();
    // TryEnter, then the arcade scene (registered here) straight away; true when it loads.
    static bool Play();
};

}  // namespace swish
