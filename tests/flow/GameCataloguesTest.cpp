#include <gtest/gtest.h>

#include <set>

#include "balls/Ball.h"
#include "flow/GameCatalogues.h"
#include "player/GameItemAssistant.h"
#include "rewards/RewardCatalogues.h"

namespace swish {
namespace {

// Every item the catalogues hold now: what a reward may point at.
std::set<const GameItem*> LiveItems() {
    std::set<const GameItem*> live;
    for (const GameItem& m : GameItemAssistant::ConfiguredMoneys()) live.insert(&m);
    for (const PropBase& p : GameItemAssistant::ConfiguredProps()) live.insert(&p);
    for (const BallProfile* b : Ball::all().All()) live.insert(b);
    return live;
}

// The rewards point into the item catalogue: reading the items anew (as a new world of tests, or
// a reload, does) must take the rewards read from the old ones along, never leave them pointing
// at items that are gone.
TEST(GameCatalogues, ReadingTheItemsAgainTakesTheRewardsThatPointIntoThemAlong) {
    GameCatalogues::Clear();
    GameCatalogues::LoadAll();
    ASSERT_FALSE(RewardCatalogues::Daily().rewards.empty());

    GameCatalogues::Clear();
    GameCatalogues::LoadAll();
    const std::set<const GameItem*> live = LiveItems();
    int checked = 0;
    for (const DailyRewardProfile& r : RewardCatalogues::Daily().rewards) {
        if (!r.reward.item) continue;
        EXPECT_TRUE(live.count(r.reward.item)) << "day " << r.id << " points at an item that was read before";
        ++checked;
    }
    EXPECT_GT(checked, 0);
}

}  // namespace
}  // namespace swish
