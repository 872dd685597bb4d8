/*
 * Steps a chest opening through its phases. Each call acts in a single phase and leaves the state
 * alone in the others, while two counters, cards popped and cards ended, decide when the chest may
 * leave.
 */
#include "rewards/TreasureBoxOpening.h"

namespace swish {

TreasureBoxOpening::TreasureBoxOpening(std::vector<GameItemData> rewards) : _rewards(std::move(rewards)) {}

void TreasureBoxOpening::BoxDropped() {
    if (_phase == Phase::Dropping) _phase = Phase::Ready;
}

bool TreasureBoxOpening::Tap() {
    if (_phase != Phase::Ready) return false;
    _phase = Phase::Opening;
    return true;
}

std::optional<int> TreasureBoxOpening::PopCard() {
    if (_phase != Phase::Opening) return std::nullopt;
    if (_currentPopIndex >= cardNum()) {
        // Only an empty box gets here on a valid order: it has no card to wait for.
        if (_rewards.empty()) _phase = Phase::Leaving;
        return std::nullopt;
    }
    return _currentPopIndex++;
}

bool TreasureBoxOpening::CardEnded() {
    // A card must be popped before it can end. With two rewards, the first end returns true and
    // the second moves on to Leaving.
    if (_phase != Phase::Opening || _cardsEnded >= _currentPopIndex) return false;
    ++_cardsEnded;
    if (_currentPopIndex < cardNum()) return true;
    if (_cardsEnded == cardNum()) _phase = Phase::Leaving;
    return false;
}

void TreasureBoxOpening::Left() {
    if (_phase != Phase::Leaving) return;
    _phase = Phase::Done;
    EventBoxOpened.Raise(_rewards);
}

}  // namespace swish
