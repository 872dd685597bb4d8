/*
 * Pins down how the player's saved record behaves: balances, item stocks, level and experience,
 * name, flags, rewards and purchases, along with the goods lists, the friend ranking and the
 * reading of catalogue amounts. Tests that touch the record first build a test::PlayerWorld and
 * then work through UserData::share. Results are read back from that object, from PlayerPrefs,
 * from event subscribers or from the energy refill timer. Where persistence matters the world is
 * reopened, and the record is then fetched from UserData::share again instead of through an
 * earlier reference.
 */
#include <gtest/gtest.h>

#include <climits>

#include <algorithm>
#include <regex>
#include <utility>
#include <vector>

#include "balls/Ball.h"
#include "core/ProgressEvents.h"
#include "platform/clock/Clock.h"
#include "platform/prefs/PlayerPrefs.h"
#include "player/GameItemAssistant.h"
#include "player/Goods.h"
#include "player/UserComparer.h"
#include "player/PlayerConfig.h"
#include "player/UserData.h"
#include "platform/runtime/StateReport.h"
#include "progression/EnergyAssistant.h"
#include "support/PlayerWorld.h"

using namespace swish;

namespace {

// Collects task progress events while it is in scope, so it has to be created before the purchase
// under test.
struct TaskLog {
    std::vector<std::pair<int, int>> calls;
    // The callback holds this object's address, so a TaskLog must stay where it was built. The
    // list is declared above the subscription so that it exists before the first event and
    // outlives the last.
    EventSubscription<int, int> sub{ProgressEvents::EventTaskProgress,
                                    [this](int id, int n) { calls.emplace_back(id, n); }};
};

}  // namespace

TEST(UserData, FreshInstallDefaultsAndAStableGuestName) {
    test::PlayerWorld world;
    UserData& u = *UserData::share;
    EXPECT_EQ(u.Coin(), 0);
    EXPECT_EQ(u.Cash(), 0);
    EXPECT_EQ(u.Token(), 0);
    EXPECT_EQ(u.Lv(), 1);
    EXPECT_EQ(u.Exp(), 0);
    EXPECT_EQ(u.CurrentBall(), 1);
    for (int p = 1; p <= 6; ++p) EXPECT_EQ(u.GetPropNum(static_cast<PropType>(p)), 1) << PropTypeName(static_cast<PropType>(p));
    EXPECT_EQ(u.GetPropNum(PropType::ENERGY), 30);  // the energy stock is the full energy count
    EXPECT_FALSE(u.NameSet());
    EXPECT_TRUE(u.NewLogin());
    EXPECT_FALSE(u.IsRate());
    const std::string name = u.PlayerName();
    EXPECT_TRUE(std::regex_match(name, std::regex("Guest [0-9]{6}"))) << name;
    // A name made up afresh on each call would pass the pattern check but fail here or after the
    // reopen.
    EXPECT_EQ(u.PlayerName(), name);
    world.Reopen();
    EXPECT_EQ(UserData::share->PlayerName(), name);
}

TEST(UserData, ANameTheBridgeStoredShowsAsGuestUntilThePlayerNamesHimself) {
    test::PlayerWorld world;
    PlayerPrefs::SetString(UserData::k_UserName, "court_king");
    // NameSet is still false at this point, so the stored text gets the Guest prefix.
    // SetPlayerName raises the flag, and from then on the name is shown as given.
    EXPECT_EQ(UserData::share->PlayerName(), "Guest court_king");
    UserData::share->SetPlayerName("Ace");
    EXPECT_TRUE(UserData::share->NameSet());
    EXPECT_EQ(UserData::share->PlayerName(), "Ace");
}

TEST(UserData, AddExpCrossesLevelsWithOneEventThatSeesTheOldLevel) {
    struct Case {
        int startLv, startExp, points, lv, exp;
        std::vector<std::pair<int, int>> events;
    };
    // Levels 1 and 2 need 30 and 50. From level 1 with 10 points, adding 100 makes 110; the two
    // requirements use up 80, which leaves level 3 with 30. Meeting a requirement exactly is
    // enough: 700 + 36 = 736 at level 7 gives level 8 with 0.
    const std::vector<Case> cases = {
        {1, 0, 29, 1, 29, {}},
        {1, 0, 30, 2, 0, {{1, 2}}},
        {1, 0, 80, 3, 0, {{1, 3}}},
        {1, 10, 100, 3, 30, {{1, 3}}},
        {7, 700, 36, 8, 0, {{7, 8}}},         // table to formula
        {8, 0, 1044 + 1222 + 5, 10, 5, {{8, 10}}},
        {3, 5, 0, 3, 5, {}},
    };
    for (const auto& c : cases) {
        test::PlayerWorld world;
        UserData& u = *UserData::share;
        u.SetLv(c.startLv);
        u.SetExp(c.startExp);
        std::vector<std::pair<int, int>> events;
        std::vector<int> lvDuringEvent;
        // Two levels gained in one call still give one event, from the first level to the last.
        // Reading Lv() inside the handler fixes that the event comes before the new level is
        // stored, so a listener that needs the new level must take the second argument.
        EventSubscription<int, int> sub(UserData::EventLevelUp, [&](int a, int b) {
            events.emplace_back(a, b);
            lvDuringEvent.push_back(UserData::share->Lv());
        });
        u.AddExp(c.points);
        EXPECT_EQ(u.Lv(), c.lv) << "from " << c.startLv << "/" << c.startExp << " +" << c.points;
        EXPECT_EQ(u.Exp(), c.exp) << "from " << c.startLv << "/" << c.startExp << " +" << c.points;
        EXPECT_EQ(events, c.events);
        for (int lv : lvDuringEvent) EXPECT_EQ(lv, c.startLv);
        world.Reopen();
        EXPECT_EQ(UserData::share->Lv(), c.lv);
        EXPECT_EQ(UserData::share->Exp(), c.exp);
    }
}

TEST(UserData, LevelRequirementsFromTheTableThenTheFormula) {
    test::PlayerWorld world;
    // Levels on both sides of the change from table to formula are listed, so an index that slips
    // by one shows up as a neighbour's number.
    const std::vector<std::pair<int, int>> cases = {{1, 30}, {2, 50}, {3, 82}, {4, 168}, {5, 300},
                                                    {6, 490}, {7, 736}, {8, 1044}, {9, 1222}, {10, 1410}};
    for (auto [level, exp] : cases) EXPECT_EQ(UserData::share->GetLvExp(level), exp) << level;
    UserData::share->SetLv(8);
    EXPECT_EQ(UserData::share->GetCurrentLvExp(), 1044);
}

TEST(UserData, LevelUpRaisesExactlyOneLevel) {
    test::PlayerWorld world;
    UserData& u = *UserData::share;
    for (int from : {1, 3, 7, 12}) {
        u.SetLv(from);
        // One point below the requirement, 29 of 30 at level 1, is the most a level holds. Even
        // then LevelUp(1) must give one level and not two.
        u.SetExp(u.GetLvExp(from) - 1);
        u.LevelUp(1);
        EXPECT_EQ(u.Lv(), from + 1) << from;
    }
}

TEST(UserData, MoneyIsWrittenThroughAndStaysWithinItsRange) {
    test::PlayerWorld world;
    UserData& u = *UserData::share;
    u.AddMoney(MoneyType::Cash, 3);
    u.AddMoney(MoneyType::Cash, -5);  // a faulty caller: the balance empties, it never owes
    u.AddMoney(MoneyType::Coin, 2'000'000'000);
    u.AddMoney(MoneyType::Coin, 200'000'000);  // would wrap past 32 bits
    u.AddMoney(MoneyType::Token, 7);
    // Types 9, 3 and -1 have no balance: adding to one must leave the known balances alone, and
    // reading one gives 0.
    u.AddMoney(static_cast<MoneyType>(9), 100);
    EXPECT_EQ(u.GetMoney(MoneyType::Cash), 0);
    EXPECT_EQ(u.GetMoney(MoneyType::Coin), UserData::k_BalanceMax);
    EXPECT_EQ(u.GetMoney(static_cast<MoneyType>(3)), 0);
    EXPECT_EQ(u.GetMoney(static_cast<MoneyType>(-1)), 0);
    // Spending from the full balance shows that the bounded value is the real one: after the
    // reopen exactly this amount is missing from k_BalanceMax.
    u.AddMoney(MoneyType::Coin, -k_CatalogueAmountMax);
    world.Reopen();
    EXPECT_EQ(UserData::share->Cash(), 0);
    EXPECT_EQ(UserData::share->Coin(), UserData::k_BalanceMax - k_CatalogueAmountMax);
    EXPECT_EQ(UserData::share->Token(), 7);
}

TEST(UserData, WrappedOrNegativeStoredBalancesAndStocksReadAsTheirBounds) {
    test::PlayerWorld world;
    // This is what 2,000,000,000 + 200,000,000 becomes when it wraps in 32 bits: 2,200,000,000 -
    // 4,294,967,296. It has to read as an empty balance, not as a debt.
    PlayerPrefs::SetInt(UserData::k_Coins, -2'094'967'296);
    PlayerPrefs::SetInt("Prop_EXTRA_TIME", 2'147'483'647);
    world.Reopen();
    EXPECT_EQ(UserData::share->Coin(), 0);
    // The stored stock is already the largest int, so a plain sum with 5 would overflow; the
    // result must stop at the bound.
    UserData::share->AddProp(PropType::EXTRA_TIME, 5);
    EXPECT_EQ(UserData::share->GetPropNum(PropType::EXTRA_TIME), UserData::k_BalanceMax);
}

TEST(UserData, PropStocksAndFlagsUseTheirKeys) {
    test::PlayerWorld world;
    UserData& u = *UserData::share;
    // A fresh stock is 1, so adding 2 stores 3, while taking 2 from another fresh stock stops at 0
    // instead of reaching -1.
    u.AddProp(PropType::EXTRA_TIME, 2);
    EXPECT_EQ(PlayerPrefs::GetInt("Prop_EXTRA_TIME"), 3);
    u.AddProp(PropType::BALL_BURN, -2);
    EXPECT_EQ(u.GetPropNum(PropType::BALL_BURN), 0);
    u.SetIsRate(true);
    u.SetNewLogin(false);
    PlayerPrefs::SetInt("NameSet", 2);  // only 1 reads as true
    world.Reopen();
    EXPECT_TRUE(UserData::share->IsRate());
    EXPECT_FALSE(UserData::share->NewLogin());
    EXPECT_FALSE(UserData::share->NameSet());
    EXPECT_EQ(UserData::share->GetPropNum(PropType::EXTRA_TIME), 3);
}

TEST(UserData, LoginTodayHoldsUntilMidnight) {
    // Starts one minute before midnight. After 59 seconds it is 23:59:59 and the mark still holds;
    // one second more is the next day. The mark follows the calendar day and not a span of 24
    // hours.
    test::PlayerWorld world(Clock::MakeLocal(2026, 12, 20, 23, 59, 0));
    UserData& u = *UserData::share;
    EXPECT_FALSE(u.LoginToday());
    u.SetLoginToday(true);
    EXPECT_TRUE(u.LoginToday());
    world.Wait(59);
    EXPECT_TRUE(UserData::share->LoginToday());
    world.Wait(1);
    EXPECT_FALSE(UserData::share->LoginToday());
    UserData::share->SetLoginToday(true);
    UserData::share->SetLoginToday(false);
    EXPECT_EQ(PlayerPrefs::GetString("Login_Today", "x"), "");
}

TEST(UserData, GrantingACoinRewardAndABallTwice) {
    test::PlayerWorld world;
    const GameItem* coin = GameItemAssistant::share->GetMoneyByType(MoneyType::Coin);
    const BallProfile* ball = Ball::GetProfileByName("ball_2");
    ASSERT_NE(coin, nullptr);
    ASSERT_NE(ball, nullptr);
    ASSERT_FALSE(ball->Owned());
    const std::vector<GameItemData> rewards = {{coin, 100}, {ball, 1}};
    UserData::share->AddItems(rewards);
    EXPECT_EQ(UserData::share->Coin(), 100);
    EXPECT_TRUE(ball->Owned());
    // Raising the level between the two grants makes a reset visible: the repeat adds another 100
    // coins but must leave an owned ball at level 2.
    ball->SetLevel(2);
    UserData::share->AddItems(rewards);
    EXPECT_EQ(UserData::share->Coin(), 200);
    EXPECT_TRUE(ball->Owned());
    EXPECT_EQ(ball->Level(), 2);
}

TEST(UserData, ARewardNamingAnUnknownBallGrantsNothing) {
    test::PlayerWorld world;
    // The item is real but its name matches no ball profile, so no ownership entry may be written
    // for it. A null item must be tolerated as well.
    BallBase stray;
    stray.itemName = "ball_404";
    UserData::share->AddItem({&stray, 1});
    UserData::share->AddItem({nullptr, 5});
    EXPECT_FALSE(PlayerPrefs::HasKey("Ball_ball_404"));
}

TEST(UserData, BuyingGoodsPaysGrantsAndCountsTheTask) {
    test::PlayerWorld world;
    TaskLog tasks;
    // Offers are filled in by hand, so the expected sums do not depend on the catalogue.
    GoodsProfile offer;
    offer.itemBase = GameItem(GameItemType::MONEY, static_cast<int>(MoneyType::Coin));
    offer.price = GameMoney(MoneyType::Cash, 10);
    offer.nowCount = 1200;
    UserData::share->AddMoney(MoneyType::Cash, 15);
    UserData::share->BuyGoods(&offer);
    EXPECT_EQ(UserData::share->Cash(), 5);
    EXPECT_EQ(UserData::share->Coin(), 1200);
    EXPECT_EQ(tasks.calls, (std::vector<std::pair<int, int>>{{21, 1}}));

    // Costs exactly the 1200 coins just bought, so the balance ends at 0 and the stock goes from 1
    // to 4. The null purchase after it reports no task, hence two calls and not three.
    GoodsProfile props;
    props.itemBase = GameItem(GameItemType::PROP, static_cast<int>(PropType::ENLARGE_HOOP));
    props.price = GameMoney(MoneyType::Coin, 1200);
    props.nowCount = 3;
    UserData::share->BuyGoods(&props);
    UserData::share->BuyGoods(nullptr);
    EXPECT_EQ(UserData::share->Coin(), 0);
    EXPECT_EQ(UserData::share->GetPropNum(PropType::ENLARGE_HOOP), 4);
    EXPECT_EQ(tasks.calls.size(), 2u);
}

TEST(UserData, AnEnergyRewardBelowTheCapIsKeptByTheRefillTimer) {
    test::PlayerWorld world;
    EnergyAssistant& energy = *EnergyAssistant::share;
    energy.AddEnergy(-10);  // 20 of 30
    const GameItem* prop = GameItemAssistant::share->GetPropByType(PropType::ENERGY);
    ASSERT_NE(prop, nullptr);
    UserData::share->AddItem({prop, 4});
    world.Step();
    EXPECT_EQ(energy.EnergyCount(), 24);
    // Six units are missing from 30 at 360 seconds each, which makes 2160 seconds. A timer that
    // had missed the reward would still be working from 20.
    EXPECT_EQ(energy.GetTimeSpanTotalSeconds(), 6 * 360);
    // 24 + 10 = 34 is kept in full: the cap of 30 ends the refill but does not trim what is
    // granted.
    UserData::share->AddProp(PropType::ENERGY, 10);  // through the cap: the timer stops
    world.Step();
    EXPECT_EQ(UserData::share->GetPropNum(PropType::ENERGY), 34);
    EXPECT_FALSE(energy.IsInCD());
}

TEST(GameGoods, ListsAreFilteredAndSortedByGoodsId) {
    test::PlayerWorld world;
    const auto coins = GameGoods::GetMoneysByType(MoneyType::Coin);
    // With an empty list the loop below would pass without checking anything.
    ASSERT_FALSE(coins.empty());
    for (std::size_t i = 0; i < coins.size(); ++i) {
        EXPECT_EQ(coins[i]->itemBase.itemtype, GameItemType::MONEY);
        EXPECT_EQ(coins[i]->itemBase.itemID, static_cast<int>(MoneyType::Coin));
        if (i > 0) {
            EXPECT_LE(coins[i - 1]->goodsId, coins[i]->goodsId);
        }
    }
    for (int p = 0; p <= 6; ++p)
        EXPECT_FALSE(GameGoods::GetPropsByType(static_cast<PropType>(p)).empty()) << PropTypeName(static_cast<PropType>(p));
    EXPECT_FALSE(GameGoods::GetMoneysByType(MoneyType::Token).empty());
    EXPECT_TRUE(GameGoods::GetItemsByType(GameItemType::BALL).empty());
    // ids follow file order
    for (std::size_t i = 0; i < GameGoods::all().size(); ++i) EXPECT_EQ(GameGoods::all()[i].id, static_cast<int>(i) + 1);
}

TEST(UserComparer, RanksTheHighestScoreFirst) {
    std::vector<FacebookUserInfo> friends = {{"a", "A", 10, ""}, {"b", "B", 40, ""}, {"c", "C", 25, ""}};
    // The result is the second score minus the first, 40 - 10, so a positive value puts the second
    // user ahead.
    EXPECT_EQ(UserComparer::Compare(friends[0], friends[1]), 30);
    std::sort(friends.begin(), friends.end(), UserComparer());
    EXPECT_EQ(friends[0].id, "b");
    EXPECT_EQ(friends[2].id, "a");

    // Scores far apart must not wrap round: a plain int difference would rank INT_MIN above INT_MAX.
    const FacebookUserInfo top{"t", "T", INT_MAX, ""}, bottom{"m", "M", INT_MIN, ""};
    // The true difference is -4,294,967,295, which wraps to 1 in 32 bits and would flip the order.
    // Only the sign is checked, since that is what sorting depends on.
    EXPECT_LT(UserComparer::Compare(top, bottom), 0);
    EXPECT_GT(UserComparer::Compare(bottom, top), 0);
}

TEST(UserData, TheRunReportCarriesThePlayersRecord) {
    test::PlayerWorld world;
    UserData::share->AddMoney(MoneyType::Coin, 305);
    // Energy starts full at 30, so the report has to show 25.
    EnergyAssistant::share->AddEnergy(-5);
    const auto report = StateReport::Collect();
    ASSERT_TRUE(report.contains("user"));
    EXPECT_EQ(report["user"]["coin"], 305);
    EXPECT_EQ(report["user"]["energy"], 25);
    EXPECT_EQ(report["user"]["currentStage"], 1);
}

TEST(UserData, CatalogueAmountsBeyondASaneRangeAreRefusedNamingTheField) {
    // Both ends of the range are accepted, 0 and 10,000,000; one step outside either end is
    // refused.
    const ConfigFile file = ConfigFile::FromText("goods.json",
        R"({"ok": 10000000, "zero": 0, "negative": -1, "huge": 10000001, "max": 2147483647})");
    EXPECT_EQ(ReadCount(file.root()["ok"]), k_CatalogueAmountMax);
    EXPECT_EQ(ReadCount(file.root()["zero"]), 0);
    for (const char* field : {"negative", "huge", "max"}) {
        try {
            ReadCount(file.root()[field]);
            // Reached only when ReadCount did not throw. The error must carry the file and a path
            // such as /huge, so that the faulty entry can be found.
            ADD_FAILURE() << field;
        } catch (const ConfigError& e) {
            EXPECT_EQ(e.file, "goods.json");
            EXPECT_EQ(e.jsonPath, std::string("/") + field);
        }
    }
}
