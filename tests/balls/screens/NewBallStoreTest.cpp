/*
 * Plays the ball store as a player would, by tapping tiles and buttons, and then compares the
 * user's money, the ball's own state and what the store shows. Most tests start from a world whose
 * store is already open. Some set ownership or level directly on a profile, and then RefreshList
 * must run before the panel is read or tapped. The tile order is checked twice: on the real tabs,
 * and pair by pair on profiles made up for the purpose.
 */
#include <gtest/gtest.h>

#include "balls/NewBallStore.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "player/SpendConfirm.h"
#include "player/UserData.h"
#include "player/store/ShopManager.h"
#include "player/store/ShopPanel.h"
#include "support/EconomyWorld.h"
#include "ui/UiKit.h"
#include "versus/PlayerManager.h"

using namespace swish;
using test::EconomyWorld;

namespace {

// The base world is built first, so the store opens into a running engine with its user data in
// place. The store pointer is read from the share only after opening.
struct BallStoreWorld : EconomyWorld {
    BallStoreWorld() {
        OpenBallStoreAt(nullptr);
        // Time for the opening animation to pass before the first tap.
        engine().RunFor(0.4);
        store = NewBallStore::share;
    }
    GameObject* TileOf(const BallProfile& b) { return Find("BallTile_" + b.itemName); }
    void Select(const BallProfile& b) { Tap(TileOf(b)); }
    // Looked up afresh on each call and null when the panel has no such button, which the
    // maximum-level test relies on. The same button buys a ball that is not owned and upgrades one
    // that is.
    GameObject* LevelUp() { return FindUnder(store->infoPanel->gameObject(), "LevelUp"); }
    GameObject* Equip() { return FindUnder(store->infoPanel->gameObject(), "Equip"); }
    UserData& user() { return *UserData::share; }
    NewBallStore* store = nullptr;
};

// Dereferences the lookup at once, so the name must be one the catalogue knows.
const BallProfile& Named(const char* name) { return *Ball::GetProfileByName(name); }

}  // namespace

TEST(NewBallStore, BuyingWithTooLittleMoneyOffersTheStoreAndWithEnoughMoneyTheBallIsOwnedAndSelected) {
    BallStoreWorld w;
    ASSERT_NE(w.store, nullptr);
    const BallProfile& ball = Named("ball_2");
    ASSERT_TRUE(ball.Unlocked());
    ASSERT_FALSE(ball.Owned());
    // One unit short of the price, the closest a purchase can come and still fail. The exact
    // balance checked after the tap also needs the world to start with none of this currency.
    w.user().AddMoney(ball.price.type, ball.price.num - 1);
    w.Select(ball);
    EXPECT_EQ(w.store->selected(), &ball);

    w.Tap(w.LevelUp());
    EXPECT_FALSE(ball.Owned());
    EXPECT_EQ(w.user().GetMoney(ball.price.type), ball.price.num - 1);
    ASSERT_EQ(w.Dialogs(), std::vector<std::string>{"No More Money Tip"});
    // The tip's way to the store, and back from the store to the ball store.
    w.Tap(EconomyWorld::FindUnder(EconomyWorld::Find("No More Money Tip"), "GoShop"));
    ASSERT_NE(ShopPanel::share, nullptr);
    EXPECT_TRUE(ShopPanel::share->gameObject()->activeInHierarchy());
    EXPECT_EQ(ShopPanel::share->type(), ball.price.type == MoneyType::Coin ? StoreType::COIN : StoreType::CASH);
    w.Back();
    w.engine().RunFor(0.3);  // the store closes and the ball store opens again, each with its animation
    EXPECT_FALSE(ShopPanel::share->gameObject()->activeInHierarchy());
    EXPECT_TRUE(w.store->gameObject()->activeInHierarchy());

    // The missing unit makes the balance exactly the price, so paying must leave 0 and a
    // comparison that wanted more than the price would fail here.
    w.user().AddMoney(ball.price.type, 1);
    w.Select(ball);
    w.Tap(w.LevelUp());
    // Hundreds of coins: asked once first, and nothing is taken until the player confirms.
    ASSERT_GT(ball.price.num, SpendConfirm::k_CoinThreshold);
    GameObject* question = EconomyWorld::Find("Dialog_Confirm");
    ASSERT_NE(question, nullptr);
    EXPECT_FALSE(ball.Owned());
    EXPECT_EQ(w.user().GetMoney(ball.price.type), ball.price.num);
    w.Tap(EconomyWorld::FindUnder(question, "Confirm"));
    EXPECT_TRUE(ball.Owned());
    EXPECT_EQ(w.user().GetMoney(ball.price.type), 0);
    EXPECT_EQ(w.store->selected(), &ball);
    ASSERT_NE(w.Equip(), nullptr) << "an owned ball can be equipped";
    EXPECT_TRUE(EconomyWorld::Interactable(w.Equip()));
}

TEST(NewBallStore, UpgradingRaisesTheLevelAndEquippingMakesTheMatchUseTheBall) {
    BallStoreWorld w;
    const BallProfile& ball = Named("ball_2");
    ball.SetOwned(true);
    // Ownership was set behind the store's back; the refresh rebuilds what it shows and selects
    // this ball, so LevelUp now means upgrade.
    w.store->RefreshList(&ball);
    w.Step();
    // Entry 0 is the step from level 1 to level 2. Paying in exactly that sum leaves nothing for
    // the next step, which the second tap depends on.
    const GameMoney cost = ball.property.upgradeCosts.at(0);
    w.user().AddMoney(cost.type, cost.num);
    const int power = ball.Power();
    w.Tap(w.LevelUp());
    EXPECT_EQ(ball.Level(), 2);
    EXPECT_GT(ball.Power(), power);
    EXPECT_EQ(w.user().GetMoney(cost.type), 0);
    // Stars: the first two of the rarity's lit.
    const auto& stars = w.store->infoPanel->stars;
    // Indexes start at 0, so at level 2 stars 0 and 1 are lit and star 2 is the first unlit one.
    // The ball must have at least three stars for this check.
    EXPECT_EQ(stars[1]->color, UiColor::Coin);
    EXPECT_NE(stars[2]->color, UiColor::Coin);

    // Short of the next cost: nothing changes.
    w.Tap(w.LevelUp());
    EXPECT_EQ(ball.Level(), 2);
    EXPECT_EQ(w.Dialogs(), std::vector<std::string>{"No More Money Tip"});
    // Closes the tip before the Equip button underneath is tapped.
    w.Back();

    w.Tap(w.Equip());
    // Equipping has to reach the profile, the user's stored choice, the catalogue's current ball
    // and the player info a match reads; a change that misses one of them shows here.
    EXPECT_TRUE(ball.Equipped());
    EXPECT_EQ(w.user().CurrentBall(), ball.id);
    EXPECT_EQ(Ball::GetCurrentBall(), &ball);
    EXPECT_FALSE(EconomyWorld::Interactable(w.Equip()));
    ASSERT_NE(PlayerManager::share, nullptr);
    EXPECT_EQ(PlayerManager::share->GetUserInfo().usingBall, ball.id);
    // Its tile now says so, and the one equipped before no longer does.
    for (NewBallItem* item : w.store->_itemList) {
        if (item->pf == &ball) {
            EXPECT_EQ(item->ownedLabel->text, "EQUIPPED");
        }
        if (item->pf->itemName == "ball_1") {
            EXPECT_EQ(item->ownedLabel->text, item->pf->DisplayName());
        }
    }
}

TEST(NewBallStore, AtTheMaximumLevelThereIsNoLevelUpAndTheBarsShowNoGain) {
    BallStoreWorld w;
    const BallProfile& ball = Named("ball_1");
    ball.SetLevel(ball.MaxLevel());
    w.store->RefreshList(&ball);
    w.Step();
    EXPECT_EQ(w.LevelUp(), nullptr);
    // The label is the bare number here. At level 1 the same label carries a green plus part after
    // the power, which is what the last check looks for.
    EXPECT_EQ(w.store->infoPanel->powerBar->label->text, std::to_string(ball.Power()));
    ball.SetLevel(1);
    w.store->RefreshList(&ball);
    w.Step();
    EXPECT_NE(w.store->infoPanel->powerBar->label->text.find("<color=#00ff00> +"), std::string::npos);
}

TEST(NewBallStore, TabsHoldTheirBallsInTileOrder) {
    BallStoreWorld w;
    w.user().SetLv(3);
    const BallProfile& cheap = Named("ball_2");
    cheap.SetOwned(true);
    Ball::Equip(cheap);
    // The toggles are indexed like the tabs: 0 holds coin balls, 1 cash balls and 2 the owned
    // ones.
    w.Tap(w.store->ballToggles[2]->gameObject());
    ASSERT_FALSE(w.store->_itemList.empty());
    EXPECT_EQ(w.store->_itemList.front()->pf, &cheap) << "the equipped ball leads the owned tab";
    for (NewBallItem* item : w.store->_itemList) EXPECT_TRUE(item->pf->Owned());

    w.Tap(w.store->ballToggles[1]->gameObject());
    for (NewBallItem* item : w.store->_itemList) EXPECT_EQ(item->pf->price.type, MoneyType::Cash);
    w.Tap(w.store->ballToggles[0]->gameObject());
    for (NewBallItem* item : w.store->_itemList) EXPECT_EQ(item->pf->price.type, MoneyType::Coin);
    // Across a whole tab: every pair in order.
    for (int tab = 0; tab < 3; ++tab) {
        const auto balls = NewBallStore::TabBalls(tab);
        // Writing i + 1 < size keeps an empty tab from wrapping the unsigned size below zero. The
        // pair is tested in reverse, so neighbours that rank equal also pass.
        for (std::size_t i = 0; i + 1 < balls.size(); ++i)
            EXPECT_FALSE(NewBallStore::TileBefore(*balls[i + 1], *balls[i])) << tab << ": " << balls[i + 1]->itemName;
    }
}

TEST(NewBallStore, TheTileOrderRules) {
    // No store is opened, since TileBefore is static; the world is here for the user data that the
    // lock and ownership rules read.
    EconomyWorld w;
    auto make = [](const char* name, int unlock, MoneyType t, int price) {
        BallProfile b;
        b.itemName = name;
        b.unlockLevel = unlock;
        b.price = GameMoney(t, price);
        return b;
    };
    // Level 5 splits the profiles below: unlock levels 7 and 9 are locked, 1 to 4 are open.
    UserData::share->SetLv(5);
    // The one that unlocks later costs cash, yet must come second: among locked balls the unlock
    // level outweighs the currency.
    const BallProfile lockedLow = make("t_a", 7, MoneyType::Coin, 100), lockedHigh = make("t_b", 9, MoneyType::Cash, 10);
    // 10 cash goes before 5000 coins, so the currency is compared before the amount.
    const BallProfile cash = make("t_c", 2, MoneyType::Cash, 10), coinDear = make("t_d", 3, MoneyType::Coin, 5000);
    const BallProfile coinCheap = make("t_e", 1, MoneyType::Coin, 500), coinCheapLater = make("t_f", 4, MoneyType::Coin, 500);
    // The cheapest of the coin balls, so only being owned can put it ahead of the cash one.
    const BallProfile owned = make("t_g", 1, MoneyType::Coin, 100);
    owned.SetOwned(true);
    struct Case {
        const BallProfile* a;
        const BallProfile* b;
        bool before;
        const char* why;
    };
    // Each row isolates one rule. The last one asks for false on equal arguments, as a sort's
    // comparison must answer, and the loop also turns every true row round.
    const Case cases[] = {
        {&coinCheap, &lockedLow, true, "unlocked before locked"},
        {&lockedLow, &lockedHigh, true, "locked: the lower unlock level first"},
        {&cash, &coinDear, true, "cash before coins"},
        {&coinDear, &coinCheap, true, "the dearer first"},
        {&coinCheap, &coinCheapLater, true, "same price: the lower unlock level first"},
        {&owned, &cash, true, "owned first"},
        {&coinCheap, &coinCheap, false, "not before itself"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(NewBallStore::TileBefore(*c.a, *c.b), c.before) << c.why;
        if (c.before) {
            EXPECT_FALSE(NewBallStore::TileBefore(*c.b, *c.a)) << c.why;
        }
    }
    owned.SetEquipped(true);
    EXPECT_TRUE(NewBallStore::TileBefore(owned, cash));
    EXPECT_TRUE(NewBallStore::TileBefore(owned, coinCheap));
}

TEST(NewBallStore, ShowingAPremiumBallSwitchesToItsTabAndSelectsIt) {
    BallStoreWorld w;
    const BallProfile* premium = nullptr;
    // Without a break the last cash ball in the catalogue wins.
    for (const BallProfile* b : Ball::all().All())
        if (b->price.type == MoneyType::Cash) premium = b;
    ASSERT_NE(premium, nullptr);
    OpenBallStoreAt(premium);
    w.engine().RunFor(0.2);
    EXPECT_TRUE(w.store->ballToggles[1]->isOn());
    EXPECT_FALSE(w.store->ballToggles[0]->isOn());
    EXPECT_EQ(w.store->selected(), premium);
    // Scrolled so that its tile can be seen, and a tap on it reaches it.
    GameObject* tile = w.TileOf(*premium);
    ASSERT_NE(tile, nullptr);
    const glm::vec2 at = EconomyWorld::Centre(tile);
    EXPECT_GT(at.y, 0.0f);
    // The bound works out at 360, so the tile's centre must lie between 0 and 360.
    EXPECT_LT(at.y, 960.0f - 700.0f + 100.0f);
    w.Back();
    w.Step(2);
    EXPECT_FALSE(w.store->gameObject()->activeInHierarchy());
}

TEST(NewBallStore, TheInfoPanelNamesTheRarityInWords) {
    BallStoreWorld w;
    struct Case {
        const char* ball;
        const char* word;
    };
    // The word is searched together with the tag brackets around it, so it has to fill its tag: a
    // name reading "Super rare" cannot pass for "Rare".
    for (const Case c : {Case{"ball_1", "Common"}, Case{"ball_6", "Rare"}, Case{"ball_13", "Super rare"}}) {
        SCOPED_TRACE(c.ball);
        w.store->ShowBall(Named(c.ball));
        w.Step();
        const std::string& name = w.store->infoPanel->nameText->text;
        EXPECT_NE(name.find(std::string(">") + c.word + "<"), std::string::npos) << name;
    }
}
