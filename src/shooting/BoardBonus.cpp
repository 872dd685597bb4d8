/*
 * Picks a board bonus by weight: Init adds up the weights, Draw takes a random number up to that
 * total and Pick finds the bonus whose span holds it.
 */
#include "shooting/BoardBonus.h"

#include "core/Random.h"

namespace swish {

const char* BoardBonusTypeName(BoardBonusType type) {
    switch (type) {
        case BoardBonusType::BONUS_2P: return "BONUS_2P";
        case BoardBonusType::BONUS_4P: return "BONUS_4P";
        case BoardBonusType::BONUS_6P: return "BONUS_6P";
        case BoardBonusType::BONUS_TIME: return "BONUS_TIME";
        case BoardBonusType::BONUS_BALL: return "BONUS_BALL";
    }
    return "UNKNOWN";
}

void BoardBonusDraw::Init(std::vector<BoardBonus> bonuses) {
    _bonuses = std::move(bonuses);
    _totalProb = 0.0f;
    for (const auto& b : _bonuses) _totalProb += b.prob;
    if (_totalProb < 1.0f) _totalProb = 1.0f;
}

bool BoardBonusDraw::Draw() {
    if (_totalProb < 0.01f) return false;
    Pick(Random::Range(0.0f, _totalProb));
    return true;
}

void BoardBonusDraw::Pick(float r) {
    float s = 0.0f;
    for (const auto& b : _bonuses) {
        // With weights 0.2 and 0.3, r = 0.4 falls in the second span (0.2 to 0.5); r = 0.8 matches
        // none.
        if (s < r && r <= s + b.prob) {
            _currentBonus = b;
            return;
        }
        s += b.prob;
    }
}

}  // namespace swish
