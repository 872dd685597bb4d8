/*
 * Covers what a treasure box holds and the order in which it opens. The first tests draw from a
 * configured pool through TreasureBoxAssistant, check that a level-up box pays exactly what its
 * panel is given to show, and reject a count the pool can't fill. DrawDistinct is then tried over
 * small sizes, and TreasureBoxOpening is driven by hand, with the test supplying the landing, tap,
 * card and leaving moments that the panel's animation would otherwise provide.
 */
#include <set>

#include "core/Random.h"
#include "rewards/TreasureBoxAssistant.h"
#include "rewards/TreasureBoxOpening.h"
#include "RewardsFixture.h"

using namespace swish;
using namespace swish::test;

namespace {

// No two entries share both item and amount, so a reward can be traced back to its entry. BOX_2
// asks for 5, the full size of the pool, which is the largest count allowed.
const char* k_boxes = R"({
  "profiles": [{"type": "BOX_1", "chest": "Prefabs/TreasureBox/Box1", "sprite": "Box1"}],
  "rewardsPool": [{"itemtype": "MONEY", "itemID": "Coin", "itemNum": 1},
                  {"itemtype": "MONEY", "itemID": "Coin", "itemNum": 2},
                  {"itemtype": "MONEY", "itemID": "Coin", "itemNum": 4},
                  {"itemtype": "MONEY", "itemID": "Coin", "itemNum": 8},
                  {"itemtype": "PROP", "itemID": "EXTRA_BALL", "itemNum": 1}],
  "rewardsCount": [{"type": "BOX_1", "count": 3}, {"type": "BOX_2", "count": 5}]
})";

class TreasureBoxes : public RewardsTest {
protected:
    TreasureBoxAssistant* Start() {
        return Add<TreasureBoxAssistant>(TreasureBoxConfig::Load(Text("treasure_boxes.json", k_boxes).root()));
    }
};

TEST_F(TreasureBoxes, RandomBoxesHoldDistinctPoolEntries) {
    TreasureBoxAssistant* boxes = Start();
    Random::Seed(5);
    std::set<int> firstEntries;
    for (int draw = 0; draw < 300; ++draw) {
        const auto rewards = boxes->GetRewardsByType(TreasureBoxType::BOX_1);
        ASSERT_EQ(rewards.size(), 3u);
        // Collects the pool entries behind the three rewards. An entry drawn twice would be stored
        // once and leave the set with fewer than three.
        std::set<const GameItemData*> entries;
        for (const auto& r : rewards)
            for (const auto& p : boxes->rewardsPool)
                if (p.item == r.item && p.itemNum == r.itemNum) entries.insert(&p);
        EXPECT_EQ(entries.size(), 3u) << "a pool entry came twice";
        // Amount and item type together identify the entry: the single coin and the extra ball
        // both have amount 1 and differ only in the type added at the end.
        firstEntries.insert(rewards[0].itemNum * 10 + static_cast<int>(rewards[0].item->itemtype));
    }
    // With equal chances, an entry would miss first place in all 300 draws with probability 0.8 to
    // the power 300, which is practically zero.
    EXPECT_EQ(firstEntries.size(), 5u) << "every entry can come first";
    EXPECT_EQ(boxes->GetRewardsByType(TreasureBoxType::BOX_2).size(), 5u);  // the whole pool
    EXPECT_TRUE(boxes->GetRewardsByType(TreasureBoxType::BOX_3).empty());   // no count for this type
}

TEST_F(TreasureBoxes, TheLevelUpBoxGrantsItsContents) {
    TreasureBoxAssistant* boxes = Start();
    // The starting number isn't assumed to be zero, so the check below compares against it.
    const int extraBalls = user().GetPropNum(PropType::EXTRA_BALL);
    // The counter is static and keeps its value from test to test, so only the increase by one is
    // meaningful.
    const int opened = TestBoxPanel::opened;
    const auto rewards = boxes->GrantLevelUpBox();
    EXPECT_EQ(TestBoxPanel::opened, opened + 1);
    EXPECT_EQ(TestBoxPanel::lastLook.chestTemplate, "Prefabs/TreasureBox/Box1");
    EXPECT_EQ(TestBoxPanel::lastRewards.size(), 3u);
    EXPECT_TRUE(dialogs->boxPanel() != nullptr);
    int coins = 0, props = 0;
    // The conditional yields the variable itself, so += adds to whichever was chosen. A box with 1
    // coin, 8 coins and an extra ball gives coins = 9 and props = 1.
    for (const auto& r : rewards) (r.item->itemtype == GameItemType::MONEY ? coins : props) += r.itemNum;
    EXPECT_EQ(user().Coin(), coins);
    EXPECT_EQ(user().GetPropNum(PropType::EXTRA_BALL), extraBalls + props);
}

TEST_F(TreasureBoxes, CountsLargerThanThePoolAreRefused) {
    // One entry can't supply two distinct rewards, so the error must point at the count and not at
    // the pool.
    const std::string json = R"({"profiles": [], "rewardsPool": [{"itemtype": "MONEY", "itemID": "Coin", "itemNum": 1}],
                                "rewardsCount": [{"type": "BOX_4", "count": 2}]})";
    try {
        TreasureBoxConfig::Load(Text("treasure_boxes.json", json).root());
        FAIL() << "accepted";
    } catch (const ConfigError& e) {
        EXPECT_EQ(e.jsonPath, "/rewardsCount/0/count");
    }
}

TEST(DistinctDraw, NeverRepeatsAndNeverAsksForMoreThanThePool) {
    Random::Seed(8);
    for (int size = 0; size <= 6; ++size)
        for (int count = 0; count <= 8; ++count) {
            const auto picked = DrawDistinct(size, count);
            // The shorter of the two wins: size 6 with count 8 gives 6 picks, and size 0 gives an
            // empty list for each count.
            EXPECT_EQ(static_cast<int>(picked.size()), std::min(size, count));
            EXPECT_EQ(std::set<int>(picked.begin(), picked.end()).size(), picked.size());
            for (int i : picked) EXPECT_TRUE(i >= 0 && i < size);
        }
}

}  // namespace

namespace {

TEST(TreasureBoxOpeningOrder, ATapOpensOnlyALandedChestAndEveryRewardGetsOneCard) {
    const GameItem coin(GameItemType::MONEY, 0);
    const std::vector<GameItemData> rewards = {GameItemData(&coin, 1), GameItemData(&coin, 2), GameItemData(&coin, 3)};
    TreasureBoxOpening opening(rewards);
    std::vector<GameItemData> announced;
    EventSubscription<const std::vector<GameItemData>&> onOpened(
        TreasureBoxOpening::EventBoxOpened, [&](const std::vector<GameItemData>& r) { announced = r; });

    // Until BoxDropped is called, a tap and a request for a card are both turned down without
    // changing what follows.
    EXPECT_FALSE(opening.Tap()) << "the chest has not landed";
    EXPECT_FALSE(opening.PopCard());
    opening.BoxDropped();
    EXPECT_EQ(opening.phase(), TreasureBoxOpening::Phase::Ready);
    EXPECT_TRUE(opening.Tap());
    EXPECT_FALSE(opening.Tap()) << "a second tap does nothing";

    std::vector<int> cards;
    // PopCard yields the index of the next reward, and CardEnded tells whether another is due. It
    // answers true after cards 0 and 1 and false after card 2, which also moves the phase to
    // Leaving.
    auto card = opening.PopCard();  // the open animation's moment
    while (card) {
        cards.push_back(*card);
        if (!opening.CardEnded()) break;
        card = opening.PopCard();  // the chest's pop moment
    }
    EXPECT_EQ(cards, (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(opening.phase(), TreasureBoxOpening::Phase::Leaving);
    EXPECT_FALSE(opening.PopCard()) << "no fourth card";
    EXPECT_TRUE(announced.empty()) << "announced only once the chest has left";
    opening.Left();
    ASSERT_EQ(announced.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ(announced[i].itemNum, rewards[i].itemNum);
    // A repeated call is harmless to the phase, which stays Done.
    opening.Left();
    EXPECT_EQ(opening.phase(), TreasureBoxOpening::Phase::Done);
}

TEST(TreasureBoxOpeningOrder, AnEmptyBoxLeavesInsteadOfWaitingForACard) {
    TreasureBoxOpening opening({});
    opening.BoxDropped();
    ASSERT_TRUE(opening.Tap());
    // With no card to show, CardEnded would never be called, so PopCard itself has to move the
    // opening on to Leaving. Otherwise the box would stay open for good.
    EXPECT_FALSE(opening.PopCard());
    EXPECT_EQ(opening.phase(), TreasureBoxOpening::Phase::Leaving);
    // Declared before the subscription whose handler refers to it, so it outlives the handler.
    bool announced = false;
    EventSubscription<const std::vector<GameItemData>&> onOpened(TreasureBoxOpening::EventBoxOpened,
                                                                 [&](const std::vector<GameItemData>&) { announced = true; });
    opening.Left();
    EXPECT_TRUE(announced);
}

}  // namespace
