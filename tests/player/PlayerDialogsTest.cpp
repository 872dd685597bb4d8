/*
 * Makes purchases and wallet calls with recording dialogs registered, then compares balances with
 * the lists those dialogs filled. Both lists are static, so entries from successive purchases pile
 * up until a test clears them. The wallet table runs on a single balance, which makes the order of
 * its rows part of the test.
 */
#include <gtest/gtest.h>

#include "balls/Ball.h"
#include "platform/runtime/Resources.h"
#include "platform/ui/Canvas.h"
#include "player/Goods.h"
#include "player/UserData.h"
#include "support/PlayerWorld.h"
#include "support/RecordingDialogs.h"
#include "ui/PopDialogManager.h"
#include "ui/UiKit.h"

using namespace swish;

namespace {

using test::MoneyTip;
using test::ShownItem;

struct DialogWorld : test::PlayerWorld {
    DialogWorld() {
        test::RegisterRecordingDialogs();
        Canvas* canvas = Canvas::Create("dialogs", 10);
        pop = PopDialogManager::Create(canvas->transform());
    }
    PopDialogManager* pop = nullptr;
};

}  // namespace

TEST(PlayerDialogs, ABuyShowsWhatWasReceivedAndAShortBalanceShowsTheCurrency) {
    DialogWorld world;
    const BallProfile& ball = *Ball::GetProfileByName("ball_2");
    EXPECT_FALSE(Ball::Buy(ball));
    EXPECT_EQ(MoneyTip::shown, std::vector<MoneyType>{ball.price.type});
    EXPECT_TRUE(ShownItem::shown.empty());

    UserData::share->AddMoney(ball.price.type, ball.price.num);
    EXPECT_TRUE(Ball::Buy(ball));
    ASSERT_EQ(ShownItem::shown.size(), 1u);
    // Compares addresses: the dialog must receive the catalogue's own profile, not a copy of it.
    EXPECT_EQ(ShownItem::shown[0].item, &ball);

    GoodsProfile offer;
    offer.itemBase = GameItem(GameItemType::PROP, static_cast<int>(PropType::POS_REFRESH));
    offer.nowCount = 3;
    UserData::share->BuyGoods(&offer);
    // Two entries, because the ball bought above is still in the list; the new one is at index 1.
    ASSERT_EQ(ShownItem::shown.size(), 2u);
    EXPECT_EQ(ShownItem::shown[1].itemNum, 3);
    EXPECT_EQ(ShownItem::shown[1].item->itemID, static_cast<int>(PropType::POS_REFRESH));
    world.Step();
    EXPECT_TRUE(world.pop->HasDialog());
}

// The wallet is the one place a short balance is told: the dialog, the store or nothing, and never
// a partial payment.
TEST(PlayerDialogs, TheWalletTakesAWholePriceOrTellsTheShortBalanceOnce) {
    DialogWorld world;
    UserData& u = *UserData::share;
    u.AddMoney(MoneyType::Cash, 5);
    struct Case {
        GameMoney price;
        UserData::WhenShort whenShort;
        bool paid;
        int cashAfter;
        std::vector<MoneyType> tips;
    };
    // The rows share one wallet that starts with 5 cash. Paying 3 leaves 2, the next two requests
    // for 3 fail and leave it at 2, and a price of exactly 2 empties it. A price of 0 succeeds
    // even with no tokens.
    const Case cases[] = {
        {{MoneyType::Cash, 3}, UserData::WhenShort::Dialog, true, 2, {}},
        {{MoneyType::Cash, 3}, UserData::WhenShort::Dialog, false, 2, {MoneyType::Cash}},
        {{MoneyType::Cash, 3}, UserData::WhenShort::Silent, false, 2, {}},
        {{MoneyType::Cash, 2}, UserData::WhenShort::Silent, true, 0, {}},
        {{MoneyType::Token, 0}, UserData::WhenShort::Dialog, true, 0, {}},
    };
    for (const Case& c : cases) {
        MoneyTip::shown.clear();
        EXPECT_EQ(u.TrySpend(c.price, c.whenShort), c.paid) << c.price.num;
        EXPECT_EQ(u.Cash(), c.cashAfter) << c.price.num;
        EXPECT_EQ(MoneyTip::shown, c.tips) << c.price.num;
    }
    // A check alone takes nothing, and grants of nothing or less give nothing.
    MoneyTip::shown.clear();
    // Without a second argument the check still reports the missing currency, as the recorded tip
    // shows.
    EXPECT_FALSE(u.CheckBalance({MoneyType::Coin, 1}));
    EXPECT_EQ(MoneyTip::shown, std::vector<MoneyType>{MoneyType::Coin});
    // A grant of -4 must not act as a withdrawal, so the balance stays at 0 until the positive
    // grant.
    u.Grant(GameMoney(MoneyType::Coin, -4));
    u.Grant(GameMoney(MoneyType::Coin, 0));
    EXPECT_EQ(u.Coin(), 0);
    u.Grant(GameMoney(MoneyType::Coin, 4));
    EXPECT_TRUE(u.CheckBalance({MoneyType::Coin, 4}));
    EXPECT_EQ(u.Coin(), 4);
}
