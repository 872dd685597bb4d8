/*
 * Checks which dialogs a purchase brings up, using recording dialogs that note what they were
 * asked to show. A purchase without enough money records the currency that is short, while a
 * successful one records the item received and its count. The records add up within the test, so
 * the order of the purchases matters.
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
    // Compares addresses: the dialog must point at the ball's own profile, not at a copy.
    EXPECT_EQ(ShownItem::shown[0].item, &ball);

    GoodsProfile offer;
    offer.itemBase = GameItem(GameItemType::PROP, static_cast<int>(PropType::POS_REFRESH));
    offer.nowCount = 3;
    UserData::share->BuyGoods(&offer);
    // The ball's record is still at index 0, so the goods are at index 1.
    ASSERT_EQ(ShownItem::shown.size(), 2u);
    EXPECT_EQ(ShownItem::shown[1].itemNum, 3);
    EXPECT_EQ(ShownItem::shown[1].item->itemID, static_cast<int>(PropType::POS_REFRESH));
    world.Step();
    EXPECT_TRUE(world.pop->HasDialog());
}
