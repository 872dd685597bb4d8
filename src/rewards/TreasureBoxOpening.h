// The order of a chest opening, which the box panel plays out: the chest drops and waits for a
// tap, opens, throws out one card per reward, one after another, and leaves once the last card has
// ended. The rewards were granted before the opening began; this only decides what shows when.
#pragma once

#include <optional>
#include <vector>

#include "core/Event.h"
#include "player/GameItem.h"

namespace swish {

class TreasureBoxOpening {
public:
    enum class Phase { Dropping, Ready, Opening, Leaving, Done };

    explicit TreasureBoxOpening(std::vector<GameItemData> rewards);

    // The drop animation has ended: the chest waits for a tap (show the tip, play "DropChest").
    void BoxDropped();
    // A touch was released. True when it opens the chest (hide the tip, start the open animation);
    // taps before the chest has landed, or after it opened, do nothing.
    bool Tap();
    // The open animation, or a later pop, reached the moment a card comes out: the reward to put on
    // the new card (play "OpenChest"). Nothing once every reward has its card; with no reward at
    // all the chest leaves at once.
    std::optional<int> PopCard();
    // A card's animation has ended. True when another card follows (fire the chest's "Pop"); false
    // when the chest now leaves.
    bool CardEnded();
    // The chest has left: raises EventBoxOpened with the rewards; the panel then closes.
    void Left();

    Phase phase() const { return _phase; }
    int cardNum() const { return static_cast<int>(_rewards.size()); }
    int currentPopIndex() const { return _currentPopIndex; }
    const std::vector<GameItemData>& rewards() const { return _rewards; }

    // Raised once an opening is over, with what it showed; the level-up screen listens for it.
    static inline Event<const std::vector<GameItemData>&> EventBoxOpened;

private:
    std::vector<GameItemData> _rewards;
    Phase _phase = Phase::Dropping;
    int _currentPopIndex = 0;
    int _cardsEnded = 0;
};

}  // namespace swish
