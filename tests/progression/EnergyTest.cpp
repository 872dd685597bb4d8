/*
 * Checks how the energy count and its refill timer follow from one another, in a test world whose
 * clock is moved by hand. Below the cap, the expected count is the cap minus the seconds left
 * until full divided by the 360 s refill, rounded up. Spending and gaining therefore move the end
 * of the timer, Step lets the assistant refresh, and Reopen shows what survives a restart. Further
 * tests cover level steps, unlimited energy and buying.
 */
#include <gtest/gtest.h>

#include "player/store/ShopManager.h"
#include "player/store/ShopPanel.h"
#include "player/store/ShopScreens.h"
#include "platform/runtime/GameObject.h"

#include "platform/clock/Clock.h"
#include "platform/prefs/PlayerPrefs.h"
#include "player/UserData.h"
#include "progression/EnergyAssistant.h"
#include "support/PlayerWorld.h"

using namespace swish;

namespace {

// The shipped steps start at 30 with a refill of 360 s, the example's numbers.
EnergyAssistant& Energy30(test::PlayerWorld& world) {
    EnergyAssistant& e = *EnergyAssistant::share;
    EXPECT_EQ(e.cd, 360);
    EXPECT_EQ(e.EnergyMax(), 30);
    return e;
}

}  // namespace

TEST(Energy, FirstRunIsFullAndTheWorkedExampleRefills) {
    test::PlayerWorld world;
    EnergyAssistant& e = Energy30(world);
    EXPECT_EQ(e.EnergyCount(), 30);
    EXPECT_FALSE(e.IsInCD());
    // Five missing points are 1800 s; after 600 s, 1200 are left, and ceil(1200 / 360) = 4 missing
    // gives 26. Gaining 3 takes off 1080 s, so 120 are left and the count is 29.
    e.AddEnergy(-5);
    EXPECT_EQ(e.EnergyCount(), 25);
    EXPECT_EQ(e.GetTimeSpanTotalSeconds(), 1800);
    world.Wait(600);
    EXPECT_EQ(e.EnergyCount(), 26);
    e.AddEnergy(3);
    world.Step();
    EXPECT_EQ(e.GetTimeSpanTotalSeconds(), 120);
    EXPECT_EQ(e.EnergyCount(), 29);
    world.Wait(120);
    EXPECT_EQ(e.EnergyCount(), 30);
    world.Step();
    // The default "x" tells an end stored as empty from a missing key: at full the key stays, with
    // empty text.
    EXPECT_EQ(PlayerPrefs::GetString("Energy_CDEnd", "x"), "");
}

TEST(Energy, RefillsWhileTheGameIsClosed) {
    test::PlayerWorld world;
    EnergyAssistant& e = Energy30(world);
    e.AddEnergy(-10);
    EXPECT_EQ(e.GetTimeStr(), "01:00:00");
    world.Wait(1000);
    EXPECT_EQ(e.EnergyCount(), 22);  // 2600 s left: 30 - ceil(2600 / 360)
    Clock::Advance(30 * 60);
    // Time passed while closed counts: 2600 - 1800 = 800 s are left, three points short of 30.
    // From here the assistant is fetched through share, not through e, which was bound before the
    // restart.
    world.Reopen();
    EXPECT_EQ(EnergyAssistant::share->EnergyCount(), 27);
    Clock::Advance(90 * 60);
    world.Reopen();
    EXPECT_EQ(EnergyAssistant::share->EnergyCount(), 30);
    EXPECT_FALSE(EnergyAssistant::share->IsInCD());
}

TEST(Energy, TimeTextAndSteps) {
    test::PlayerWorld world;
    EnergyAssistant& e = *EnergyAssistant::share;
    PlayerPrefs::SetString("Energy_CDEnd", DateText::Format(Clock::Now() + 3725));
    EXPECT_EQ(e.GetTimeStr(), "01:02:05");
    EXPECT_TRUE(e.IsInCD());
    PlayerPrefs::SetString("Energy_CDEnd", DateText::Format(Clock::Now() - 5));
    // A past end gives a negative span, not 0, so a reader that wants the time left must clamp it,
    // as the case table below does.
    EXPECT_EQ(e.GetTimeSpanTotalSeconds(), -5);
    EXPECT_FALSE(e.IsInCD());
    PlayerPrefs::SetString("Energy_CDEnd", "garbage");
    EXPECT_EQ(e.GetTimeSpanTotalSeconds(), 0);

    // Pairs of level and cap. The highest step at or below the level applies, so 4 still has 20
    // and 7 keeps 25; a level under the first step, or an empty table, gives 0.
    e.energyLevels = {{1, 20}, {5, 25}};
    const std::vector<std::pair<int, int>> caps = {{1, 20}, {4, 20}, {5, 25}, {7, 25}, {0, 0}};
    for (auto [lv, cap] : caps) EXPECT_EQ(e.GetEnergyMax(lv), cap) << lv;
    EXPECT_TRUE(e.IsDilatationAtLv(5));
    EXPECT_FALSE(e.IsDilatationAtLv(7));
    e.energyLevels.clear();
    EXPECT_EQ(e.EnergyMax(), 0);
}

TEST(Energy, SpendsAndGainsKeepTheCountAndTheTimerInStep) {
    // After every change the next refresh must leave the count where the change put it, and the
    // timer must say exactly when the count is full again.
    struct Case {
        const char* what;
        int start;      // count before
        int elapsed;    // seconds of refill already running below the cap
        int change;
        int count;      // count after the change and a refresh
        int remaining;  // seconds until full
    };
    // The partial point worked out: 20 leaves 3600 s, 100 pass, and a gain of 4 takes off 1440, so
    // 2060 remain and the count is 24.
    const std::vector<Case> cases = {
        {"spend at the cap", 30, 0, -5, 25, 1800},
        {"spend from above the cap", 35, 0, -10, 25, 1800},
        {"spend clamped at zero", 3, 0, -5, 0, 30 * 360 - 0},
        {"gain below the cap keeps the partial point", 20, 100, 4, 24, 6 * 360 - 100},
        {"gain through the cap", 28, 0, 5, 33, 0},
        {"spend from above the cap to exactly the cap", 40, 0, -10, 30, 0},
    };
    for (const auto& c : cases) {
        test::PlayerWorld world;
        EnergyAssistant& e = *EnergyAssistant::share;
        // Below the cap the start is reached by spending, so that a timer runs; otherwise the
        // count is set directly and elapsed is not used.
        if (c.start < 30) {
            e.AddEnergy(c.start - 30);
            world.Wait(c.elapsed);
        } else {
            e.SetEnergyCount(c.start);
        }
        ASSERT_EQ(e.EnergyCount(), c.start) << c.what;
        e.AddEnergy(c.change);
        world.Step();
        EXPECT_EQ(e.EnergyCount(), c.count) << c.what;
        EXPECT_EQ(std::max(e.GetTimeSpanTotalSeconds(), 0), c.remaining) << c.what;
        if (c.count < 30) {
            // The next point comes exactly when the timer says, not earlier and not later.
            const int next = c.remaining % 360 == 0 ? 360 : c.remaining % 360;
            // With 2060 s left, next is 260: after 259 s, 1801 remain and still round up to six
            // missing points; one second more leaves 1800, which is five.
            world.Wait(next - 1);
            EXPECT_EQ(e.EnergyCount(), c.count) << c.what;
            world.Wait(1);
            EXPECT_EQ(e.EnergyCount(), c.count + 1) << c.what;
        }
    }
}

TEST(Energy, AboveTheCapNothingRefillsAndARaisedCapCarriesARunningTimer) {
    test::PlayerWorld world;
    EnergyAssistant& e = *EnergyAssistant::share;
    e.SetEnergyCount(45);
    world.Wait(3600);
    EXPECT_EQ(e.EnergyCount(), 45);
    EXPECT_FALSE(e.IsInCD());
    e.AddEnergy(-20);  // 25 of 30
    world.Step();
    UserData::share->SetLv(5);  // cap 35: the running timer now leaves the count 10 short
    world.Step();
    // The timer still holds 1800 s, five refills, and the count is taken from the new cap: 35 - 5
    // = 30.
    EXPECT_EQ(e.EnergyMax(), 35);
    EXPECT_EQ(e.EnergyCount(), 30);
}

TEST(Energy, UnlimitedEnergyStopsTheRefillAndSurvivesARestart) {
    test::PlayerWorld world;
    EnergyAssistant& e = *EnergyAssistant::share;
    e.AddEnergy(-10);
    e.SetIsInfinity(true);
    world.Wait(3600);
    // An hour is exactly the ten missing points, so a timer still running would show 30 here.
    EXPECT_EQ(e.EnergyCount(), 20);
    world.Reopen();
    EXPECT_TRUE(EnergyAssistant::share->IsInfinity());
    world.Wait(10);
    EXPECT_EQ(EnergyAssistant::share->EnergyCount(), 20);
}

TEST(Energy, TheStoreSellsForItsCurrencyOnly) {
    test::PlayerWorld world;
    ASSERT_GE(Energy::all().Count(), 2u);
    const EnergyProfile& offer = *Energy::all().Find(2);
    EXPECT_EQ(offer.id, 2);
    EnergyAssistant& e = *EnergyAssistant::share;
    UserData& u = *UserData::share;
    // One short of the price, so adding 1 later is just enough; the final balance of 0 relies on
    // the player starting with none of this currency.
    u.AddMoney(offer.costType, static_cast<int>(offer.price) - 1);
    ShopScreens::RegisterTemplates();
    e.AddEnergy(-10);  // energy is sold only below the cap
    EXPECT_FALSE(e.BuyEnergy(offer));
    EXPECT_EQ(e.EnergyCount(), 20);
    // Short of money: the cash store opens.
    ASSERT_NE(ShopManager::share, nullptr);
    ASSERT_NE(ShopManager::share->shop(), nullptr);
    EXPECT_TRUE(ShopManager::share->shop()->activeSelf());
    EXPECT_EQ(ShopManager::share->shop()->GetComponent<ShopPanel>()->type(), StoreType::CASH);
    u.AddMoney(offer.costType, 1);
    EXPECT_TRUE(e.BuyEnergy(offer));
    EXPECT_EQ(u.GetMoney(offer.costType), 0);
    EXPECT_EQ(e.EnergyCount(), 20 + offer.nowCount);
    EnergyProfile p;
    p.oldCount = 20;
    p.nowCount = 25;
    EXPECT_EQ(p.BonusText(), "+25%");
}

TEST(Energy, UserDataForwardsEnergy) {
    test::PlayerWorld world;
    UserData::share->AddEnergy(-7);
    EXPECT_EQ(EnergyAssistant::share->EnergyCount(), 23);
}
