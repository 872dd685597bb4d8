/*
 * Drives the ball catalogue through its public calls and checks both what they return and what
 * ends up in PlayerPrefs. Profiles are handled as const because level, ownership and the equipped
 * choice live in the preferences, so a setter on a const profile still changes what later calls
 * see. Tests start from a PlayerWorld, set up money through UserData::share and then call Ball.
 * Where a result has to outlive the session, they call Reopen() or load the config a second time.
 */
#include <gtest/gtest.h>

#include <set>

#include "balls/Ball.h"
#include "platform/assets/Config.h"
#include "core/ProgressEvents.h"
#include "platform/prefs/PlayerPrefs.h"
#include "player/UserData.h"
#include "support/PlayerWorld.h"
#include "ui/guide/GuideManager.h"

using namespace swish;

namespace {

// The same pair fills both halves of baseProperty, so power and accuracy must come out equal and
// one expected value serves both checks. Balls made here share the name "probe" and with it one
// stored level, BallLevel_probe: a SetLevel on one is seen by the others.
BallProfile MakeBall(BallRalityType r, int power, float growth) {
    BallProfile b;
    b.itemName = "probe";
    b.ralityType = r;
    b.property.baseProperty = {power, growth, power, growth};
    return b;
}

}  // namespace

// The expected values follow base x (1 + growth x level), cut down to a whole number: 50 x 1.15 =
// 57.5 gives 57. Growth already counts at level 1, so 50 at 0.1 starts at 55, not 50. Level 9 on
// an N ball counts as 3, which gives 65.
TEST(BallProfile, PropertiesGrowWithTheLevelAndClamp) {
    test::PlayerWorld world;
    struct Case {
        BallRalityType rarity;
        int base;
        float growth;
        int level;
        int value;
    };
    const std::vector<Case> cases = {
        {BallRalityType::N, 50, 0.1f, 1, 55},  {BallRalityType::N, 50, 0.1f, 2, 60},
        {BallRalityType::N, 50, 0.1f, 3, 65},  {BallRalityType::N, 50, 0.15f, 1, 57},
        {BallRalityType::N, 50, 0.1f, 9, 65},  // clamped to the rarity's maximum
        {BallRalityType::N, 50, 0.1f, 0, 55},  // and to 1
        {BallRalityType::SR, 40, 0.08f, 5, 56}, {BallRalityType::R, 0, 0.5f, 4, 0},
    };
    for (const auto& c : cases) {
        const BallProfile b = MakeBall(c.rarity, c.base, c.growth);
        EXPECT_EQ(b.GetPower(c.level), c.value) << c.base << " x " << c.growth << " at " << c.level;
        EXPECT_EQ(b.GetAccuracy(c.level), c.value);
    }
    const BallProfile b = MakeBall(BallRalityType::N, 50, 0.1f);
    b.SetLevel(2);
    EXPECT_EQ(b.Power(), 60);
    // -1 stands for the stored level, here 2, unlike 0 in the table, which is raised to 1.
    EXPECT_EQ(b.GetPower(-1), 60);
}

TEST(BallProfile, StoredLevelIsClampedToTheRarity) {
    test::PlayerWorld world;
    BallProfile r = MakeBall(BallRalityType::R, 50, 0.1f);
    // The clamp has to show in the preference itself, not just in what is read back: an R ball
    // stops at 4 and -3 becomes 1. Keep a pair that stores 4 at the end, since LevelMax() below
    // depends on the level the last write left.
    const std::vector<std::pair<int, int>> cases = {{9, 4}, {0, 1}, {-3, 1}, {3, 3}, {4, 4}};
    for (auto [written, stored] : cases) {
        r.SetLevel(written);
        EXPECT_EQ(PlayerPrefs::GetInt("BallLevel_probe"), stored) << written;
    }
    EXPECT_TRUE(r.LevelMax());
    EXPECT_EQ(static_cast<int>(BallRalityType::SR), 5);
}

TEST(Ball, AFreshInstallOwnsTheFreeBallsAndEquipsBallOne) {
    test::PlayerWorld world;
    for (const BallProfile* b : Ball::all().All()) {
        EXPECT_EQ(b->Owned(), b->price.num == 0) << b->itemName;
        EXPECT_EQ(b->Level(), 1) << b->itemName;
        EXPECT_EQ(b->Equipped(), b->itemName == "ball_1") << b->itemName;
    }
    EXPECT_EQ(Ball::GetCurrentBall()->itemName, "ball_1");
    EXPECT_EQ(Ball::GetCurrentBall()->id, 1);
    EXPECT_EQ(Ball::OwnNum(), 1);
    // The loader writes both: the saved game itself says which ball is owned and equipped.
    EXPECT_EQ(PlayerPrefs::GetString(BallProfile::k_Equipped, "none"), "ball_1");
    EXPECT_EQ(PlayerPrefs::GetInt("Ball_ball_1", 0), 1);
    // A player's own choice survives the next start's loading.
    PlayerPrefs::SetString(BallProfile::k_Equipped, "ball_3");
    // Loading the catalogue again over the same preferences imitates the next start. ball_3 isn't
    // owned here, yet its name must stay: the loader may fill in ball_1 when nothing is stored,
    // but must not overwrite a choice.
    Ball::Clear();
    Ball::LoadConfig(ConfigFile("config/balls.json").root());
    EXPECT_EQ(PlayerPrefs::GetString(BallProfile::k_Equipped, "none"), "ball_3");
}

TEST(Ball, EquippingNamesTheSameBallInBothKeys) {
    test::PlayerWorld world;
    const BallProfile* b = Ball::GetProfileByName("ball_3");
    ASSERT_NE(b, nullptr);
    EXPECT_FALSE(Ball::Equip(*b));  // not owned yet
    b->SetOwned(true);
    EXPECT_TRUE(Ball::Equip(*b));
    EXPECT_EQ(UserData::share->CurrentBall(), b->id);
    EXPECT_EQ(PlayerPrefs::GetString("Ball_Equipped"), "ball_3");
    // This goes past Ball::Equip, so the name key moves to ball_1 while the stored id still says
    // ball_3. Equipped() answers from the name and GetCurrentBall() from the id, which is why the
    // reopened game still returns ball_3.
    const BallProfile* first = Ball::GetProfile(1);
    first->SetEquipped(false);  // writing either value makes it the equipped ball
    EXPECT_TRUE(first->Equipped());
    EXPECT_FALSE(b->Equipped());
    world.Reopen();
    EXPECT_EQ(Ball::GetCurrentBall()->itemName, "ball_3");
}

TEST(Ball, LookupsByLevelAndName) {
    test::PlayerWorld world;
    int highest = 0;
    std::set<int> unlockLevels;
    for (const BallProfile* b : Ball::all().All()) {
        unlockLevels.insert(b->unlockLevel);
        highest = std::max(highest, b->unlockLevel);
    }
    // Finds the lowest level from 1 up at which no ball unlocks, so the empty answer is tested
    // whatever the catalogue holds: with unlock levels 1, 2 and 4 the gap is 3.
    int gap = 1;
    while (unlockLevels.count(gap)) ++gap;
    EXPECT_TRUE(Ball::GetUnlockBallsByLv(gap).empty()) << gap;
    for (const BallProfile* b : Ball::GetUnlockBallsByLv(1)) EXPECT_EQ(b->unlockLevel, 1);
    const auto usable = Ball::GetCanUseBalls(1);
    ASSERT_FALSE(usable.empty());
    for (const BallProfile* b : usable) EXPECT_LE(b->unlockLevel, 1);
    // Usable means unlocked by level, not owned: a fresh player owns one ball, yet at the highest
    // unlock level the whole catalogue comes back.
    EXPECT_EQ(Ball::GetCanUseBalls(highest).size(), Ball::all().Count());
    EXPECT_TRUE(Ball::GetCanUseBalls(0).empty());
    EXPECT_EQ(Ball::GetProfileByName("nope"), nullptr);
    EXPECT_EQ(Ball::GetProfile(999), nullptr);
    PlayerPrefs::SetInt("Using_Ball_ID", 999);  // a ball that left the catalogue
    EXPECT_EQ(Ball::GetCurrentBall()->id, 1);
}

TEST(Ball, BuyingNeedsTheMoneyAndTheLevelAndDoesNotEquip) {
    test::PlayerWorld world;
    std::vector<std::pair<int, int>> tasks;
    EventSubscription<int, int> sub(ProgressEvents::EventTaskProgress, [&](int id, int n) { tasks.emplace_back(id, n); });
    const BallProfile* b = Ball::GetProfileByName("ball_2");
    ASSERT_NE(b, nullptr);
    ASSERT_EQ(b->price.type, MoneyType::Coin);
    UserData& u = *UserData::share;
    // One coin short is the closest possible refusal, and it must leave the purse as it was. The
    // single coin added afterwards makes the price exact, so the purchase has to end at 0.
    u.AddMoney(MoneyType::Coin, b->price.num - 1);
    EXPECT_FALSE(Ball::Buy(*b));
    EXPECT_FALSE(b->Owned());
    EXPECT_EQ(u.Coin(), b->price.num - 1);
    u.AddMoney(MoneyType::Coin, 1);
    EXPECT_TRUE(Ball::Buy(*b));
    EXPECT_TRUE(b->Owned());
    EXPECT_EQ(u.Coin(), 0);
    EXPECT_FALSE(b->Equipped());
    // The event appears once although Buy was called twice by now: the refused attempt reported
    // nothing.
    EXPECT_EQ(tasks, (std::vector<std::pair<int, int>>{{21, 1}}));
    EXPECT_FALSE(Ball::Buy(*b));  // already owned

    const BallProfile* locked = nullptr;
    for (const BallProfile* p : Ball::all().All())
        if (p->unlockLevel > u.Lv()) locked = p;
    ASSERT_NE(locked, nullptr);
    // With the full price in the purse, the player's level is the one reason left to refuse.
    u.AddMoney(locked->price.type, locked->price.num);
    EXPECT_FALSE(locked->Unlocked());
    EXPECT_FALSE(Ball::Buy(*locked));
    EXPECT_FALSE(locked->Owned());
}

TEST(Ball, UpgradingPaysEachLevelUntilTheMaximum) {
    test::PlayerWorld world;
    const BallProfile* b = Ball::GetProfile(1);
    UserData& u = *UserData::share;
    std::vector<std::pair<int, int>> tasks;
    EventSubscription<int, int> sub(ProgressEvents::EventTaskProgress, [&](int id, int n) { tasks.emplace_back(id, n); });
    const GameMoney first = b->property.upgradeCosts[0];
    u.AddMoney(first.type, first.num - 1);
    EXPECT_EQ(Ball::Upgrade(*b), BallUpgradeResult::NotEnoughMoney);
    EXPECT_EQ(b->Level(), 1);
    EXPECT_EQ(u.GetMoney(first.type), first.num - 1);
    // Adds the whole price list to the first.num - 1 already there, and the line after takes that
    // remainder out again. With costs of 100 and 200: 99 + 300 - 99 = 300. Both currencies at 0
    // after the loop then show that the steps together took the listed costs and no more.
    for (const GameMoney& c : b->property.upgradeCosts) u.AddMoney(c.type, c.num);
    u.AddMoney(first.type, 1 - first.num);  // exactly enough for every step
    const int before = b->Power();
    for (int level = 2; level <= b->MaxLevel(); ++level) {
        EXPECT_EQ(Ball::Upgrade(*b), BallUpgradeResult::Upgraded);
        EXPECT_EQ(b->Level(), level);
    }
    EXPECT_GT(b->Power(), before);
    EXPECT_EQ(u.Coin(), 0);
    EXPECT_EQ(u.Cash(), 0);
    // The purse is empty here, so this answer also shows that the maximum level takes precedence
    // over missing money. The ball_2 call below shows the same for ownership.
    EXPECT_EQ(Ball::Upgrade(*b), BallUpgradeResult::AtMaxLevel);
    EXPECT_EQ(tasks.size(), static_cast<std::size_t>(b->MaxLevel() - 1));
    EXPECT_EQ(Ball::Upgrade(*Ball::GetProfileByName("ball_2")), BallUpgradeResult::NotOwned);
}

TEST(Ball, AnUpgradeFinishesTheBallUpgradeGuide) {
    test::PlayerWorld world;
    const BallProfile* b = Ball::GetProfile(1);
    const GameMoney cost = b->property.upgradeCosts[0];
    // A new game has guide 2 waiting at step 1. Reopening at the end checks that its finish was
    // saved; otherwise the guide would come back on the next start.
    ASSERT_TRUE(GuideManager::share->IsGuideAtStep(2, 1));
    EXPECT_EQ(Ball::Upgrade(*b), BallUpgradeResult::NotEnoughMoney);
    EXPECT_TRUE(GuideManager::share->IsGuideAtStep(2, 1)) << "a refused upgrade teaches nothing";
    UserData::share->AddMoney(cost.type, cost.num);
    ASSERT_EQ(Ball::Upgrade(*b), BallUpgradeResult::Upgraded);
    EXPECT_TRUE(GuideManager::share->Guide(2)->Finished());
    EXPECT_TRUE(GuideManager::share->Guide(2)->EventFinished());
    world.Reopen();
    EXPECT_FALSE(GuideManager::share->IsGuideAtStep(2, 1));
}

TEST(Ball, TheExtraPropertyTextCarriesTheValueOfTheBallsLevel) {
    test::PlayerWorld world;
    EXPECT_EQ(Ball::GetProfile(1)->GetExtraPropertyDescribe(), "");
    const BallProfile* timeBall = nullptr;
    for (const BallProfile* b : Ball::all().All())
        if (b->property.extraProperty.type == BallExtraPropertyType::ADD_TIME) timeBall = b;
    ASSERT_NE(timeBall, nullptr);
    timeBall->SetLevel(2);
    // The values are indexed by level - 1, so level 2 reads values[1].
    const std::string expected = "+" + std::to_string(timeBall->property.extraProperty.values[1]) + " seconds in timed levels";
    EXPECT_EQ(timeBall->GetExtraPropertyDescribe(), expected);
}

TEST(BallCatalogue, TheShippedBallsMakeAFairCollection) {
    test::PlayerWorld world;
    const auto balls = Ball::all().All();
    ASSERT_GE(balls.size(), 12u);
    EXPECT_EQ(balls[0]->itemName, "ball_1");
    EXPECT_EQ(balls[0]->price.num, 0);
    std::set<int> rarities, kinds, currencies;
    int maxUnlock = 0;
    for (const BallProfile* b : balls) {
        rarities.insert(static_cast<int>(b->ralityType));
        kinds.insert(static_cast<int>(b->property.extraProperty.type));
        if (b->price.num > 0) currencies.insert(static_cast<int>(b->price.type));
        maxUnlock = std::max(maxUnlock, b->unlockLevel);
        // Upgrades visibly raise power and accuracy, and each step costs more than the last in
        // its currency.
        EXPECT_GT(b->GetPower(b->MaxLevel()), b->GetPower(1)) << b->itemName;
        EXPECT_GT(b->GetAccuracy(b->MaxLevel()), b->GetAccuracy(1)) << b->itemName;
        EXPECT_LE(b->GetAccuracy(b->MaxLevel()), 100) << b->itemName;
        const auto& costs = b->property.upgradeCosts;
        for (std::size_t i = 1; i < costs.size(); ++i) {
            // Neighbouring costs are compared within one currency, as coins and cash share no
            // scale: 500 coins followed by 10 cash passes.
            if (costs[i].type == costs[i - 1].type) {
                EXPECT_GT(costs[i].num, costs[i - 1].num) << b->itemName;
            }
        }
    }
    EXPECT_EQ(rarities.size(), 3u);
    EXPECT_EQ(currencies, (std::set<int>{0, 1}));
    EXPECT_GE(maxUnlock, 15);
    // Starts at 1, so kind 0 may be absent, while the other named kinds must each be carried by
    // some ball.
    for (int k = 1; k < static_cast<int>(k_BallExtraPropertyNames.size()); ++k)
        EXPECT_TRUE(kinds.count(k)) << k_BallExtraPropertyNames[k];
}
