/*
 * Covers the product catalogue, the granting of paid products and the store's pure helpers for
 * bonuses, tips and scrolling. The fixture loads a small catalogue and puts a test host behind the
 * SDK bridge. A purchase starts with billing, the host answers with success, and only then do
 * goods, flags, dialogs and reports follow. Tests read those effects from the player's data, the
 * host's recorded calls and the recorded dialogs.
 */
#include "player/store/Purchase.h"

#include <gtest/gtest.h>

#include "bridge/GameSDKManager.h"
#include "core/ProgressEvents.h"
#include "platform/l10n/Localization.h"
#include "platform/native/NativeJson.h"
#include "platform/native/TestHost.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/runtime/Resources.h"
#include "platform/ui/Canvas.h"
#include "player/UserData.h"
#include "player/store/Store.h"
#include "progression/EnergyAssistant.h"
#include "support/PlayerWorld.h"
#include "support/RecordingDialogs.h"
#include "ui/PopDialogManager.h"
#include "ui/TextDialogPanel.h"
#include "ui/UiKit.h"

namespace swish {
namespace {

using Json = nlohmann::ordered_json;

using test::MoneyTip;
using test::ShownItem;

// Ids follow the position in this list, starting at 1, so cash_a is 4 and forever is 5. The kinds
// are deliberately mixed and cash_b stands before cash_a, which tells id order apart from order by
// name or price. Two products remove adverts, so a lookup has to choose between them.
constexpr const char* kProducts = R"({"products": [
  {"purchaseID": "cash_b", "price": 4.99, "type": "CASH", "isUnlimitedEnergy": true,
   "goodsList": [{"item": {"itemtype": "MONEY", "itemID": "Cash"}, "itemNum": 500, "oldCount": 400}]},
  {"purchaseID": "special_a", "price": 1.99, "originalPrice": 4.99, "type": "SPECIAL", "sellerType": "BEST", "buyOut": true,
   "goodsList": [{"item": {"itemtype": "MONEY", "itemID": "Coin"}, "itemNum": 3000},
                 {"item": {"itemtype": "PROP", "itemID": "BALL_BURN"}, "itemNum": 2}]},
  {"purchaseID": "no_ads", "price": 2.99, "type": "REMOVE_AD", "buyOut": true},
  {"purchaseID": "cash_a", "price": 0.99, "type": "CASH",
   "goodsList": [{"item": {"itemtype": "MONEY", "itemID": "Cash"}, "itemNum": 60}]},
  {"purchaseID": "forever", "price": 6.99, "type": "UNLIMITED_ENERGY"},
  {"purchaseID": "no_ads_2", "price": 1.99, "type": "REMOVE_AD"}
]})";

// The player's services, the bridge on the test host and the dialog container, with a catalogue
// of products made for the test.
class PurchaseTest : public ::testing::Test {
public:
    // The host is installed before the world and the bridge are built, so calls they make while
    // starting reach it. The records are cleared only after the first frame, which keeps start-up
    // calls out of the counts the tests check.
    void SetUp() override {
        auto owned = std::make_unique<TestHost>();
        // Ownership passes to Native on the next line; this plain pointer stays usable until
        // TearDown replaces the host.
        host = owned.get();
        Native::SetHost(std::move(owned));
        world = std::make_unique<test::PlayerWorld>();
        Purchase::LoadConfig(ConfigFile::FromText("products.json", kProducts).root());
        test::RegisterRecordingDialogs();
        pop = PopDialogManager::Create(Canvas::Create("dialogs", 10)->transform());
        sdk = GameSDKManager::Create();
        world->Step();
        host->calls.clear();
        ShownItem::shown.clear();
        MoneyTip::shown.clear();
        // Adds up the progress per task id. The handler captures the fixture, so the subscription
        // must end before the fixture does.
        tasks = EventSubscription<int, int>(ProgressEvents::EventTaskProgress,
                                            [this](int id, int n) { taskCounts[id] += n; });
    }
    // Takes things down in reverse: the subscription first, then the world, and the host last, so
    // that it is still there while the world is being destroyed.
    void TearDown() override {
        tasks.Reset();
        world.reset();
        Native::SetHost(nullptr);
    }
    // The texts of the text dialogs showing now.
    std::vector<std::string> TextDialogs() const {
        std::vector<std::string> out;
        // Inactive dialogs are included, but destroyed ones are skipped because they can still be
        // found in the tree.
        for (auto* d : pop->gameObject()->GetComponentsInChildren<TextDialogPanel>(true))
            if (!d->gameObject()->destroyed()) out.push_back(d->tipsText->text);
        return out;
    }
    // Runs a whole successful purchase: billing starts, the host answers with the same id, and one
    // frame lets the results arrive. The id is not checked here, so a test can pass one that the
    // catalogue lacks.
    void PaidFor(const std::string& id) {
        sdk->DoBilling(id);
        host->Answer("OnMessageBillingSuccess", id);
        world->Step();
    }

    // Not owned; Native holds the host.
    TestHost* host = nullptr;
    std::unique_ptr<test::PlayerWorld> world;
    PopDialogManager* pop = nullptr;
    GameSDKManager* sdk = nullptr;
    EventSubscription<int, int> tasks;
    // Total progress per task id since SetUp; reading an id that never advanced gives 0.
    std::map<int, int> taskCounts;
};

std::vector<std::string> Ids(const std::vector<const PurchaseProfile*>& list) {
    std::vector<std::string> out;
    for (const auto* p : list) out.push_back(p->purchaseID);
    return out;
}

TEST_F(PurchaseTest, TheCatalogueListsProductsByKindInIdOrder) {
    EXPECT_EQ(Ids(Purchase::GetCashPurchase()), (std::vector<std::string>{"cash_b", "cash_a"}));
    EXPECT_EQ(Ids(Purchase::GetSpecialPurchase()), std::vector<std::string>{"special_a"});
    ASSERT_NE(Purchase::GetRemoveAdPurchase(), nullptr);
    // The first of the two advert products wins; no_ads_2 is not returned.
    EXPECT_EQ(Purchase::GetRemoveAdPurchase()->purchaseID, "no_ads");
    EXPECT_EQ(Purchase::GetUnlimitedEnergyPurchase()->id, 5);
    EXPECT_EQ(Purchase::GetProfileById("cash_a")->id, 4);
    // Ids are matched with regard to case, so a different spelling finds nothing.
    EXPECT_EQ(Purchase::GetProfileById("CASH_A"), nullptr);
    const PurchaseProfile* special = Purchase::GetProfileById("special_a");
    EXPECT_EQ(special->sellerType, SellerType::BEST);
    EXPECT_FLOAT_EQ(special->originalPrice, 4.99f);
    EXPECT_TRUE(special->buyOut);
    ASSERT_EQ(special->goodsList.size(), 2u);
    EXPECT_EQ(special->goodsList[1].itemNum, 2);
    EXPECT_EQ(special->goodsList[1].oldCount, 2);  // no earlier amount given: the same
}

TEST_F(PurchaseTest, TheShippedCatalogueOffersEveryKindOfProduct) {
    // Replaces the fixture's catalogue with the one the game ships. The checks use minimum counts,
    // so adding products does not break them.
    Purchase::LoadConfig(ConfigFile("config/products.json").root());
    EXPECT_GE(Purchase::GetCashPurchase().size(), 3u);
    EXPECT_GE(Purchase::GetSpecialPurchase().size(), 2u);
    EXPECT_NE(Purchase::GetRemoveAdPurchase(), nullptr);
    EXPECT_NE(Purchase::GetUnlimitedEnergyPurchase(), nullptr);
    bool ribbon = false, oneTime = false;
    for (const auto* p : Purchase::GetSpecialPurchase()) {
        ribbon = ribbon || p->sellerType != SellerType::NORMAL;
        oneTime = oneTime || p->buyOut;
    }
    EXPECT_TRUE(ribbon);
    EXPECT_TRUE(oneTime);
}

TEST_F(PurchaseTest, ABrokenCatalogueNamesTheField) {
    struct Case {
        const char* text;
        const char* path;
    };
    const Case cases[] = {
        {R"({"products": [{"purchaseID": "a", "price": 1, "type": "CASH"}, {"purchaseID": "a", "price": 1, "type": "CASH"}]})",
         "/products/1/purchaseID"},
        {R"({"products": [{"purchaseID": "", "price": 1, "type": "CASH"}]})", "/products/0/purchaseID"},
        {R"({"products": [{"purchaseID": "a", "price": -1, "type": "CASH"}]})", "/products/0/price"},
        {R"({"products": [{"purchaseID": "a", "price": 1, "type": "GEMS"}]})", "/products/0/type"},
        {R"({"products": [{"purchaseID": "a", "price": 1, "type": "CASH", "goodsList": [{"item": {"itemtype": "MONEY", "itemID": "Gold"}, "itemNum": 1}]}]})",
         "/products/0/goodsList/0/item"},
        {R"({"items": []})", "/products"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        try {
            Purchase::LoadConfig(ConfigFile::FromText("products.json", c.text).root());
            // Reached only if the load did not throw, which would mean the broken text was
            // accepted.
            ADD_FAILURE() << "loaded";
        } catch (const ConfigError& e) {
            EXPECT_EQ(e.file, "products.json");
            // Checks that the reported path begins with the expected one. An error deeper inside,
            // for example below /products/0/goodsList/0/item, therefore passes too.
            EXPECT_EQ(e.jsonPath.rfind(c.path, 0), 0u) << e.jsonPath;
        }
    }
    // The fixture's six products are still there, even though the first text holds a valid product
    // before its duplicate. A load must therefore not touch the catalogue until the whole file has
    // been read.
    EXPECT_EQ(Purchase::all().Count(), 6u);  // a broken file leaves the loaded catalogue alone
}

TEST_F(PurchaseTest, GoodsAreGrantedOnlyOnTheSuccessAnswer) {
    UserData& user = *UserData::share;
    const int cash = user.Cash();
    sdk->DoBilling("cash_b");
    world->Step(5);
    EXPECT_EQ(user.Cash(), cash);  // starting billing grants nothing
    EXPECT_FALSE(Purchase::GetProfileById("cash_b")->IsBuy());

    // Starts billing a second time, but only one success answer arrives, so the goods and the
    // payment report must come once.
    PaidFor("cash_b");
    EXPECT_EQ(user.Cash(), cash + 500);
    EXPECT_EQ(PlayerPrefs::GetInt("IsBuy_cash_b"), 1);
    ASSERT_EQ(ShownItem::shown.size(), 1u);  // one dialog listing the goods
    EXPECT_EQ(ShownItem::shown[0].itemNum, 500);
    // This pack carries the isUnlimitedEnergy flag, so it switches energy to unlimited on top of
    // granting its cash.
    EXPECT_TRUE(EnergyAssistant::share->IsInfinity());
    EXPECT_EQ(taskCounts[21], 1);
    const auto pay = host->CallsTo("umengPay");
    ASSERT_EQ(pay.size(), 1u);
    EXPECT_FLOAT_EQ(std::get<float>(pay[0]->args[0]), 4.99f);
    EXPECT_EQ(NativeArgsToJson(host->CallsTo("umengBuy").at(0)->args), Json::parse(R"(["cash_b",1,0])"));
}

TEST_F(PurchaseTest, ProductsWithoutGoodsSwitchOffAdvertsOrMakeEnergyUnlimited) {
    PaidFor("no_ads");
    EXPECT_FALSE(GameSDKManager::hasAd());
    EXPECT_EQ(host->CountOf("hideNativeAds"), 1u);  // whatever advert was up comes down
    EXPECT_EQ(PlayerPrefs::GetInt("IsBuy_no_ads"), 1);
    EXPECT_EQ(TextDialogs(), std::vector<std::string>{"You will no longer receive any ads."});
    // Removing adverts must leave energy as it was; this also shows that the change below comes
    // from the second purchase.
    EXPECT_FALSE(EnergyAssistant::share->IsInfinity());

    PaidFor("forever");
    EXPECT_TRUE(EnergyAssistant::share->IsInfinity());
    // Looks at the last text only, since the dialog of the first purchase may still be open.
    EXPECT_EQ(TextDialogs().back(), "You have purchased unlimited life.");
    EXPECT_TRUE(ShownItem::shown.empty());
    // One step for each of the two purchases, as the counts add up over the test.
    EXPECT_EQ(taskCounts[21], 2);
}

TEST_F(PurchaseTest, AnUnknownProductGrantsNothingButCountsTheTask) {
    UserData& user = *UserData::share;
    const int coin = user.Coin(), cash = user.Cash(), token = user.Token();
    // Differs from cash_b only in case, so a lookup that ignored case would wrongly grant 500
    // cash.
    PaidFor("Cash_B");
    EXPECT_EQ(std::make_tuple(user.Coin(), user.Cash(), user.Token()), std::make_tuple(coin, cash, token));
    EXPECT_FALSE(Purchase::GetProfileById("cash_b")->IsBuy());
    EXPECT_EQ(taskCounts[21], 1);
    // No product was found, so there is no price to report as a payment.
    EXPECT_EQ(host->CountOf("umengPay"), 0u);
    EXPECT_EQ(host->CountOf("umengBuy"), 1u);  // the bridge still reports what it was told
    EXPECT_TRUE(ShownItem::shown.empty());
}

TEST_F(PurchaseTest, AGoodsOfferIsBoughtOnlyWithEnoughMoneyAndReportedByItsStore) {
    UserData& user = *UserData::share;
    GoodsProfile offer;
    offer.id = 4;
    offer.goodsId = 7;
    offer.itemBase = GameItem(GameItemType::PROP, static_cast<int>(PropType::EXTRA_TIME));
    offer.nowCount = 2;
    offer.price = GameMoney(MoneyType::Coin, 300);
    // Adds the difference to bring the balance to exactly 299 whatever it was before, one coin
    // short of the price.
    user.AddMoney(MoneyType::Coin, 299 - user.Coin());
    EXPECT_FALSE(Store::BuyGoods(GoodsStore::Coin, offer));
    EXPECT_EQ(MoneyTip::shown, std::vector<MoneyType>{MoneyType::Coin});
    EXPECT_EQ(user.Coin(), 299);
    EXPECT_EQ(host->CountOf("umengBuy"), 0u);

    struct Case {
        GoodsStore store;
        const char* name;
    };
    // The prop store names an offer by the prop's number and the offer's goods id.
    const std::string propName = "prop" + std::to_string(static_cast<int>(PropType::EXTRA_TIME)) + "_7";
    const Case cases[] = {{GoodsStore::Coin, "chip_4"}, {GoodsStore::Token, "token_4"}, {GoodsStore::Prop, propName.c_str()}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Drops the reports of the previous pass, so that the first umengBuy call below belongs to
        // this one.
        host->calls.clear();
        // Restores what a purchase costs: 299 + 300 = 599, and after paying 300 the balance is 299
        // again for the next pass.
        user.AddMoney(MoneyType::Coin, 300);
        const int props = user.GetPropNum(PropType::EXTRA_TIME);
        EXPECT_TRUE(Store::BuyGoods(c.store, offer));
        EXPECT_EQ(user.GetPropNum(PropType::EXTRA_TIME), props + 2);
        // The same offer is reported under a different name by each store: the coin and token
        // stores use its id 4, the prop store its goods id 7.
        EXPECT_EQ(NativeArgsToJson(host->CallsTo("umengBuy").at(0)->args), Json::array({c.name, 1, 300}));
    }
}

TEST(StoreTest, BonusBadges) {
    struct Case {
        int now, old;
        int percent;
        bool coinShows, tokenShows;
        bool coinBadge, tokenBadge;
        const char* text;
    };
    // An unchanged token offer keeps its struck-through amount but wears no "+0%" badge.
    const Case cases[] = {
        {1200, 1000, 20, true, true, true, true, "+20%"},
        {1000, 1000, 0, false, true, false, false, "+0%"},
        {4, 3, 33, true, true, true, true, "+33%"},
        {2, 3, -33, true, true, true, true, "-33%"},
        {1560, 1200, 30, true, true, true, true, "+30%"},
        {5, 0, 0, true, true, false, false, "+0%"},  // no earlier amount: nothing to divide by
        {1001, 1000, 0, true, true, false, false, "+0%"},  // rounds to nothing
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.now) + " / " + std::to_string(c.old));
        // The percentage is the change measured against the old amount: 1560 against 1200 is 360 /
        // 1200, or 30, and 4 against 3 is 33.3, cut to 33. With an old amount of 0 the result is
        // 0.
        EXPECT_EQ(Store::BonusPercent(c.now, c.old), c.percent);
        // For coins the old amount is shown only when it differs from the new one, while tokens
        // show it even at 1000 against 1000.
        EXPECT_EQ(Store::ShowsBonus(false, c.now, c.old), c.coinShows);
        EXPECT_EQ(Store::ShowsBonus(true, c.now, c.old), c.tokenShows);
        // The badge depends on the percentage, not on the amounts: 1001 against 1000 differs, but
        // comes to 0 percent and gets no badge.
        EXPECT_EQ(Store::ShowsBadge(false, c.now, c.old), c.coinBadge);
        EXPECT_EQ(Store::ShowsBadge(true, c.now, c.old), c.tokenBadge);
        EXPECT_EQ(Store::BonusText(c.now, c.old), c.text);
    }
}

TEST(StoreTest, NoMoreMoneyTipsBreakLinesWhereTheTextSaysSo) {
    Localization::Load("en");
    EXPECT_EQ(Store::NoMoreMoneyTip(MoneyType::Coin), "You are low on coins.\nGet more in the store?");
    // Searches for a backslash followed by the letter n, the escape as it would look if it had not
    // been turned into a line break.
    EXPECT_EQ(Store::NoMoreMoneyTip(MoneyType::Cash).find("\\n"), std::string::npos);
    EXPECT_NE(Store::NoMoreMoneyTip(MoneyType::Token).find("tokens"), std::string::npos);
    // A value that is no known currency gives an empty text.
    EXPECT_EQ(Store::NoMoreMoneyTip(static_cast<MoneyType>(7)), "");
}

TEST(StoreTest, SectionScrollPositions) {
    struct Case {
        float view, content, y, position;
    };
    // The page can scroll by content minus view, here 2400 - 800 = 1600. The first section's
    // offset of 40 counts as the top, so a section at -840 lies 800 down and gives 1 - 800 / 1600
    // = 0.5. When content and view are equal that range is 0, and the answer is the top instead of
    // a division by zero.
    const Case cases[] = {
        {800, 2400, -40, 1.0f},     // the first section, at the top
        {800, 2400, -840, 0.5f},    // half way down
        {800, 2400, -2000, 0.0f},   // past the end: clamped
        {800, 2400, 100, 1.0f},     // above the top: clamped
        {800, 800, -300, 1.0f},     // nothing to scroll
    };
    for (const auto& c : cases) EXPECT_FLOAT_EQ(Store::SectionScrollPosition(c.view, c.content, c.y), c.position);
}

}  // namespace
}  // namespace swish
