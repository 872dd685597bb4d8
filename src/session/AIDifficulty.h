// The computer opponent's difficulty tuning for one court and one kind of versus match: where a
// court's stored difficulty starts and how far a win or a loss moves it.
#pragma once

namespace swish {

struct AIDifficulty {
    float minDiff = 0.0f;  // difficulty of a court whose difficulty was never stored, 0..1
    float decDiff = 0.0f;  // taken off after the human loses
    float incDiff = 0.0f;  // added after the human wins
};

}  // namespace swish
