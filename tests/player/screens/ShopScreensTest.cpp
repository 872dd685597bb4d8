/*
 * Plays the store as a user would: it taps controls found by object name, lets frames run, then
 * reads balances, open dialogs, the scroll position and the host's purchase or video state. Goods
 * offers are paid from the wallet, while cash packs and videos go through the simulated host and
 * pay out only after it has answered. Taps and key presses are followed by frames before their
 * effects are checked wherever the result arrives later.
 */
#include <gtest/gtest.h>

#include "platform/prefs/PlayerPrefs.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "player/Goods.h"
#include "player/MoneyBarCore.h"
#include "player/UserData.h"
#include "player/store/CashStore.h"
#include "player/store/NoMoreMoneyDialog.h"
#include "player/store/Purchase.h"
#include "player/store/ShopManager.h"
#include "player/store/ShopPanel.h"
#include "player/store/SpecialStore.h"
#include "support/EconomyWorld.h"

using namespace swish;
using test::EconomyWorld;

namespace {

// An economy world with the shop manager already in place. The frame run in the constructor comes
// before a test opens a section.
struct StoreWorld : EconomyWorld {
    StoreWorld() {
        shop = ShopManager::Ensure();
        Step();
    }
    // Runs 0.4 seconds so that the panel is up and scrolled before it is returned. The result is
    // the shared panel pointer, so opening a second section hands back whatever panel is current.
    ShopPanel* Open(StoreType type) {
        shop->OpenShop(type);
        engine().RunFor(0.4);
        return ShopPanel::share;
    }
    // The tile of a goods offer or a cash product, by its object name.
    GameObject* Tile(const std::string& name) { return Find(name); }
    // Tiles have equally named buttons, so the search starts at the tile rather than at the scene.
    GameObject* BuyOf(const std::string& tile) { return FindUnder(Tile(tile), "Buy"); }
    UserData& user() { return *UserData::share; }
    ShopManager* shop = nullptr;
};

// Needs at least one offer for the currency, since front() on an empty list is undefined.
const GoodsProfile& FirstOffer(MoneyType currency) { return *GameGoods::GetMoneysByType(currency).front(); }

}  // namespace

TEST(ShopScreens, AShortBalanceOpensTheTipWhoseButtonLeadsToTheStoreSectionAndEnoughMoneyBuys) {
    StoreWorld w;
    ShopPanel* panel = w.Open(StoreType::COIN);
    ASSERT_NE(panel, nullptr);
    const GoodsProfile& offer = FirstOffer(MoneyType::Coin);
    ASSERT_EQ(offer.price.type, MoneyType::Cash);
    const std::string tile = "Goods_" + std::to_string(offer.id);
    // One unit below the price, the closest balance that must still be refused.
    w.user().AddMoney(MoneyType::Cash, offer.price.num - 1);
    w.Step();

    w.Tap(w.BuyOf(tile));
    EXPECT_EQ(w.user().Coin(), 0);
    EXPECT_EQ(w.user().Cash(), offer.price.num - 1);
    ASSERT_EQ(w.Dialogs(), std::vector<std::string>{"No More Money Tip"});
    auto* tip = EconomyWorld::Find("No More Money Tip")->GetComponent<NoMoreMoneyDialog>();
    // The tip names the currency that is lacking, cash, not the coins that were being bought.
    EXPECT_EQ(tip->type(), MoneyType::Cash);
    EXPECT_NE(tip->tipText->text.find("cash"), std::string::npos) << tip->tipText->text;

    w.Tap(EconomyWorld::FindUnder(EconomyWorld::Find("No More Money Tip"), "GoShop"));
    EXPECT_TRUE(w.Dialogs().empty());
    EXPECT_EQ(panel->type(), StoreType::CASH);
    EXPECT_TRUE(panel->gameObject()->activeInHierarchy());
    // Scrolled to the cash section, which is the first: the top of the page.
    EXPECT_FLOAT_EQ(panel->contentView->verticalNormalizedPosition(), 1.0f);

    // Tops the balance up to exactly the price, which is enough to buy.
    w.user().AddMoney(MoneyType::Cash, 1);
    panel->OpenStore(StoreType::COIN);
    w.Step();
    // A position of 1 is the top of the page and smaller values lie further down, so the coin
    // section must be below the top.
    EXPECT_LT(panel->contentView->verticalNormalizedPosition(), 1.0f);
    w.Tap(w.BuyOf(tile));
    // Cash is spent only once the player has said yes to it.
    ASSERT_EQ(w.Dialogs(), std::vector<std::string>{"Dialog_Confirm"});
    EXPECT_EQ(w.user().Cash(), offer.price.num);
    w.Tap(EconomyWorld::FindUnder(EconomyWorld::Find("Dialog_Confirm"), "Confirm"));
    EXPECT_EQ(w.user().Coin(), offer.nowCount);
    EXPECT_EQ(w.user().Cash(), 0);
    EXPECT_EQ(w.Dialogs(), std::vector<std::string>{"Dialog_ShowItem"});
}

TEST(ShopScreens, OpeningForASectionScrollsToItAndOtherTypesShowTheTop) {
    StoreWorld w;
    struct Case {
        StoreType type;
        bool top;
    };
    // The rows follow one another on the same store. TOKEN leaves the page scrolled down, so BALL
    // proves that a type without a section moves it back to the top instead of keeping the old
    // position.
    float coin = 0.0f;
    for (const Case& c : {Case{StoreType::TOKEN, false}, Case{StoreType::BALL, true}, Case{StoreType::COIN, false},
                          Case{StoreType::ENERGY, true}, Case{StoreType::CASH, true}, Case{StoreType::MAIN, true}}) {
        ShopPanel* panel = w.Open(c.type);
        const float pos = panel->contentView->verticalNormalizedPosition();
        if (c.top) {
            EXPECT_FLOAT_EQ(pos, 1.0f) << static_cast<int>(c.type);
        } else {
            EXPECT_LT(pos, 1.0f) << static_cast<int>(c.type);
        }
        if (c.type == StoreType::COIN) coin = pos;
        if (c.type == StoreType::TOKEN) {
            EXPECT_LT(pos, 0.9f);
        }
    }
    // The token section lies below the coin section.
    ShopPanel* panel = w.Open(StoreType::TOKEN);
    // The lower the section, the smaller its position, so tokens must come out below the value
    // kept from the COIN row.
    EXPECT_LT(panel->contentView->verticalNormalizedPosition(), coin);
}

TEST(ShopScreens, ACashPackIsGrantedOnlyWhenTheSimulatedPurchaseIsConfirmed) {
    StoreWorld w;
    w.Open(StoreType::CASH);
    const PurchaseProfile& pack = *Purchase::GetCashPurchase().front();
    const std::string tile = "Cash_" + std::to_string(pack.id);
    const int amount = pack.goodsList.front().itemNum;
    // Points a little inside the host's own buttons, measured from the rectangle's x and y. These
    // buttons belong to the host's layout, so they are tapped by position instead of by object
    // name.
    const glm::vec2 cancel{DesktopHostLayout::kCancelButton.x + 50, DesktopHostLayout::kCancelButton.y + 40};
    const glm::vec2 confirm{DesktopHostLayout::kConfirmButton.x + 50, DesktopHostLayout::kConfirmButton.y + 40};

    w.Tap(w.BuyOf(tile));
    ASSERT_TRUE(w.host->state().purchase.visible);
    EXPECT_EQ(w.host->state().purchase.productId, pack.purchaseID);
    // The tap has only opened the host's confirmation; cash must not move before it is answered.
    EXPECT_EQ(w.user().Cash(), 0);
    w.TapAt(cancel);
    EXPECT_FALSE(w.host->state().purchase.visible);
    w.Step(3);
    EXPECT_EQ(w.user().Cash(), 0);

    // The back key closes the confirmation, and only it: the store stays.
    w.Tap(w.BuyOf(tile));
    ASSERT_TRUE(w.host->state().purchase.visible);
    w.Back();
    w.Step(3);
    EXPECT_FALSE(w.host->state().purchase.visible);
    EXPECT_EQ(w.user().Cash(), 0);
    EXPECT_TRUE(ShopPanel::share->gameObject()->activeInHierarchy());
    // Neither the cancelled nor the dismissed attempt may mark the pack as bought.
    EXPECT_FALSE(pack.IsBuy());

    w.Tap(w.BuyOf(tile));
    w.TapAt(confirm);
    w.Step(3);
    EXPECT_EQ(w.user().Cash(), amount);
    EXPECT_TRUE(pack.IsBuy());
    EXPECT_EQ(w.Dialogs(), std::vector<std::string>{"Dialog_ShowItem"});
}

TEST(ShopScreens, FreeCashIsPaidForAWatchedVideoAFewTimesADay) {
    StoreWorld w;
    w.Open(StoreType::CASH);
    auto* cash = ShopPanel::share->cashStore();
    ASSERT_NE(cash, nullptr);
    GameObject* video = EconomyWorld::Find("FreeCash");
    ASSERT_NE(video, nullptr);
    GameObject* button = EconomyWorld::FindUnder(video, "Video");
    w.engine().RunFor(1.2);  // the bridge has asked whether a video is ready
    ASSERT_TRUE(w.sdk->HasVideo());

    // Abandoned: nothing.
    w.Tap(button);
    ASSERT_TRUE(w.host->state().video.visible);
    // Leaving the video early must not use up one of the day's turns either: the first pass of the
    // loop below still expects the counter to become 1.
    w.Back();
    w.engine().RunFor(1.5);
    EXPECT_EQ(w.user().Cash(), 0);

    // After pass i the balance is i times the reward and the stored counter is i, so a video paid
    // twice or left uncounted fails at once. The dialog is collected within the pass because the
    // next one expects exactly one dialog.
    for (int i = 1; i <= cash->freeTimesPerDay; ++i) {
        EXPECT_TRUE(EconomyWorld::Interactable(button)) << i;
        w.Tap(button);
        w.engine().RunFor(1.5);
        EXPECT_EQ(w.user().Cash(), cash->freeCashCount * i);
        EXPECT_EQ(PlayerPrefs::GetInt(CashStore::k_CashVideoTimes, 0), i);
        ASSERT_EQ(w.Dialogs(), std::vector<std::string>{"Dialog_ShowItem"});
        w.Tap(EconomyWorld::FindUnder(EconomyWorld::Find("Dialog_ShowItem"), "Collect"));
        EXPECT_TRUE(w.Dialogs().empty());
        w.engine().RunFor(1.2);  // until the provider has its next video
    }
    // The day's turns are used up: the button is disabled, and tapping it anyway must not start a
    // video.
    EXPECT_FALSE(EconomyWorld::Interactable(button));
    w.Tap(button);
    EXPECT_FALSE(w.host->state().video.visible);
}

TEST(ShopScreens, TheBackKeyClosesTheTopDialogFirstThenTheStore) {
    StoreWorld w;
    ShopPanel* panel = w.Open(StoreType::COIN);
    // The player has no cash, so this tap brings up a dialog over the store and gives the back key
    // two layers to close.
    w.Tap(w.BuyOf("Goods_" + std::to_string(FirstOffer(MoneyType::Coin).id)));
    ASSERT_EQ(w.Dialogs().size(), 1u);
    w.Back();
    w.Step(2);
    EXPECT_TRUE(w.Dialogs().empty());
    EXPECT_TRUE(panel->gameObject()->activeInHierarchy());
    w.Back();
    w.Step(2);
    EXPECT_FALSE(panel->gameObject()->activeInHierarchy());
    EXPECT_FALSE(w.shop->ShopIsShowing());

    // The back control does the same.
    w.Open(StoreType::MAIN);
    // Uses the pointer from the first opening: closing the store deactivates the panel, and
    // opening it again shows the same object.
    w.Tap(EconomyWorld::FindUnder(panel->gameObject(), "Back"));
    w.Step(2);
    EXPECT_FALSE(w.shop->ShopIsShowing());
}

TEST(ShopScreens, TheMoneyBarRollsToANewBalanceAndItsChipsOpenTheirSections) {
    StoreWorld w;
    Canvas* menu = Canvas::Create("menu", 0);
    MoneyBarCore* bar = MoneyBarCore::Create(menu->transform(), {1.0f, 1.0f}, {-16, -16});
    w.Step(2);
    EXPECT_EQ(bar->counter(MoneyType::Coin).text->text, "0");
    w.user().AddMoney(MoneyType::Coin, 1200);
    // Two frames are enough to start the roll but not to finish it, so the text must lie strictly
    // between the old and the new amount while icons are still in flight.
    w.Step(2);
    const std::string rolling = bar->counter(MoneyType::Coin).text->text;
    EXPECT_NE(rolling, "0");
    EXPECT_NE(rolling, "1,200");
    EXPECT_GT(bar->flyingCount(), 0);
    w.engine().RunFor(1.5);
    EXPECT_EQ(bar->counter(MoneyType::Coin).text->text, "1,200");
    EXPECT_EQ(bar->flyingCount(), 0);
    // A negative amount takes coins away, so the counter has to roll down as well, from 1,200 to
    // 1,000.
    w.user().AddMoney(MoneyType::Coin, -200);
    w.engine().RunFor(1.0);
    EXPECT_EQ(bar->counter(MoneyType::Coin).text->text, "1,000");

    struct Case {
        MoneyType chip;
        StoreType section;
    };
    for (const Case& c : {Case{MoneyType::Token, StoreType::TOKEN}, Case{MoneyType::Cash, StoreType::CASH},
                          Case{MoneyType::Coin, StoreType::COIN}}) {
        w.Tap(bar->counter(c.chip).add->gameObject());
        ASSERT_NE(ShopPanel::share, nullptr);
        EXPECT_EQ(ShopPanel::share->type(), c.section);
        // Closes the store before the next chip is tapped, so that each pass opens it afresh.
        w.Back();
        w.Step(2);
        EXPECT_FALSE(w.shop->ShopIsShowing());
    }
}

TEST(ShopScreens, TheSpecialStoreOffersEveryPackAndWithdrawsABoughtOneTimePack) {
    StoreWorld w;
    w.shop->OpenSpecialStore();
    w.engine().RunFor(0.4);
    auto* store = w.shop->specialStore()->GetComponent<SpecialStore>();
    const auto packs = Purchase::GetSpecialPurchase();
    // One tile per special product; the search below relies on the tiles carrying their products.
    ASSERT_EQ(store->items.size(), packs.size());
    SpecialItem* once = nullptr;
    for (SpecialItem* item : store->items)
        if (!once && item->product->buyOut) once = item;
    ASSERT_NE(once, nullptr) << "the catalogue has a one-time pack";
    const glm::vec2 at = EconomyWorld::Centre(once->buyButton->gameObject());
    // The tap goes to the button's centre, so a button below y 0 would make the purchase fail for
    // a reason that has nothing to do with the store.
    ASSERT_GT(at.y, 0.0f) << at.x << "," << at.y;
    w.Tap(once->buyButton->gameObject());
    ASSERT_TRUE(w.host->state().purchase.visible);
    // Confirms on the host directly instead of tapping its button.
    w.host->ConfirmPurchase();
    w.Step(3);
    EXPECT_TRUE(once->product->IsBuy());
    // The tile is switched off, not destroyed, which is why its pointer can still be read here.
    EXPECT_FALSE(once->gameObject()->activeSelf());
    w.Back();  // the item-received dialog
    w.Back();
    w.Step(2);
    EXPECT_FALSE(w.shop->ShopIsShowing());
}
