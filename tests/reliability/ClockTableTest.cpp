// A player's clock is not to be trusted: it runs ahead, is put back, starts at 1970 with a flat
// battery or is set to the end of the calendar. Every stored timer is started at one clock and
// read at another; whatever the change, the timer is back within one of its own periods, energy
// stays between 0 and its cap, and every date stored still reads.
#include <gtest/gtest.h>

#include <ctime>
#include <functional>
#include <memory>
#include <regex>
#include <string>
#include <vector>

#include "flow/GameCatalogues.h"
#include "flow/PlayerServices.h"
#include "platform/clock/Clock.h"
#include "platform/l10n/Localization.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/runtime/GameObject.h"
#include "player/CDManager.h"
#include "progression/EnergyAssistant.h"
#include "rewards/DailyRewardAssistant.h"
#include "rewards/RewardCatalogues.h"
#include "rewards/RewardCore.h"
#include "rewards/RewardTime.h"
#include "rewards/SpinAssistant.h"
#include "rewards/WeeklyTaskAssistant.h"
#include "session/GameManager.h"
#include "player/UserData.h"
#include "support/TempDir.h"
#include "support/TestEngine.h"

namespace swish {
namespace {

constexpr std::time_t k_Day = 86400;
constexpr float k_CooldownSeconds = 600.0f;
constexpr const char* k_CooldownKey = "Clock_Test_CD";

// The player's services on a real store, opened at the clock of the moment, as a start of the game.
class Save {
public:
    Save() { Localization::Load("en"); }
    ~Save() {
        Close();
        GameCatalogues::Clear();
        Clock::Set(nullptr);
    }
    void Open(std::time_t at) {
        Close();
        Clock::Freeze(at);
        _store = std::make_unique<PrefStore>(_dir / "prefs.db");
        PlayerPrefs::Use(_store.get());
        GameCatalogues::Clear();
        GameCatalogues::LoadAll();
        _engine = std::make_unique<test::TestEngine>();
        GameObject* global = PlayerServices::Create();
        AddRewardServices(*global);
        _cooldown = GameObject::Create("Cooldown")->AddComponent<CDManager>();
        _cooldown->_CD = k_CooldownSeconds;
        _cooldown->_name = k_CooldownKey;
        _engine->Step();
    }
    void Close() {
        _engine.reset();
        _cooldown = nullptr;
        if (_store) _store->Flush();
        PlayerPrefs::Use(nullptr);
        _store.reset();
    }
    void Step() { _engine->Step(); }
    CDManager& cooldown() { return *_cooldown; }
    const PrefStore& store() const { return *_store; }

private:
    test::TempDir _dir;
    std::unique_ptr<PrefStore> _store;
    std::unique_ptr<test::TestEngine> _engine;
    CDManager* _cooldown = nullptr;
};

// One timer: started at the first clock; then, at the second, how long until it is free again
// (which may be no more than `period`), and whether it is free once that period has passed.
struct Timer {
    const char* name;
    std::function<void(Save&)> start;
    std::function<std::time_t()> period;
    std::function<long long(Save&)> waitLeft;  // seconds until it is free again, read at the second clock
    std::function<bool(Save&)> freeAgain;      // read after the period has passed (the game restarted)
};

std::vector<Timer> Timers() {
    return {
        {"energy refill", [](Save&) { EnergyAssistant::share->AddEnergy(-EnergyAssistant::share->EnergyMax()); },
         [] { return static_cast<std::time_t>(EnergyAssistant::share->EnergyMax()) * EnergyAssistant::share->cd; },
         [](Save&) {
             EnergyAssistant& e = *EnergyAssistant::share;
             EXPECT_GE(e.EnergyCount(), 0);
             EXPECT_LE(e.EnergyCount(), e.EnergyMax());
             return static_cast<long long>(e.GetTimeSpanTotalSeconds());
         },
         [](Save&) { return EnergyAssistant::share->EnergyCount() == EnergyAssistant::share->EnergyMax(); }},
        {"daily reward", [](Save&) { ASSERT_TRUE(DailyRewardAssistant::share->Receive()); },
         [] { return k_Day; },
         [](Save&) {
             const DailyRewardAssistant& d = *DailyRewardAssistant::share;
             return d.CanReceive() ? 0LL : static_cast<long long>(d.NextTime() - Clock::Now());
         },
         [](Save&) { return DailyRewardAssistant::share->CanReceive(); }},
        {"reward centre coins", [](Save&) { ASSERT_TRUE(RewardCore::share->CollectFreeCoin()); },
         [] { return static_cast<std::time_t>(RewardCore::share->freeCoinCd); },
         [](Save&) { return static_cast<long long>(RewardCore::share->CoinState().left); },
         [](Save&) { return RewardCore::share->CoinAvailable(); }},
        {"reward centre cash", [](Save&) { ASSERT_TRUE(RewardCore::share->CollectFreeCash()); },
         [] { return static_cast<std::time_t>(RewardCore::share->freeCashCd); },
         [](Save&) { return static_cast<long long>(RewardCore::share->CashState().left); },
         [](Save&) { return RewardCore::share->CashAvailable(); }},
        {"weekly reset", [](Save&) { WeeklyTaskAssistant::share->UpdateProgress(); },
         [] { return 7 * k_Day; },
         [](Save&) { return static_cast<long long>(WeeklyTaskAssistant::share->GetLeftTime()); },
         [](Save&) { return WeeklyTaskAssistant::share->FinishedCount() == 0; }},
        {"weekly box", [](Save&) {
             TaskTreasureBox& box = WeeklyTaskAssistant::share->treasureBoxs.front();
             box.SetProgress(box.target);
             ASSERT_TRUE(box.openCD <= 0 || box.InCD());
         },
         [] { return static_cast<std::time_t>(WeeklyTaskAssistant::share->treasureBoxs.front().openCD); },
         [](Save&) { return static_cast<long long>(WeeklyTaskAssistant::share->treasureBoxs.front().LeftSeconds()); },
         [](Save&) { return !WeeklyTaskAssistant::share->treasureBoxs.front().InCD(); }},
        {"video spins", [](Save&) { SpinAssistant::share->SetFreeSpinTimes(SpinAssistant::share->freeSpinMax); },
         [] { return k_Day; },
         [](Save&) {
             const auto reset = RewardTime::ReadMoment(SpinAssistant::k_freeSpinDate);
             return reset ? static_cast<long long>(*reset - Clock::Now()) : 0LL;
         },
         [](Save&) { return SpinAssistant::share->FreeSpinTimes() == 0; }},
        {"cash videos", [](Save&) { GameManager::share->SetVideoForCashTimes(3); },
         [] { return k_Day; },
         [](Save&) {
             const auto reset = DateText::Parse(PlayerPrefs::GetString(GameManager::k_VideoTomorrow));
             return reset ? static_cast<long long>(*reset - Clock::Now()) : 0LL;
         },
         [](Save&) { return GameManager::share->VideoForCashTimes() == 0; }},
        {"cooldown", [](Save& s) { s.cooldown().StartCD(); },
         [] { return static_cast<std::time_t>(k_CooldownSeconds); },
         [](Save& s) { return static_cast<long long>(s.cooldown().GetLeftTime()); },
         [](Save& s) { return !s.cooldown().CheckCD(); }},
    };
}

// Where the clock stood when the timers started, and where it stands when they are read.
struct ClockChange {
    const char* name;
    std::time_t started;
    std::time_t readAt;
};

std::vector<ClockChange> Changes() {
    const std::time_t now = Clock::MakeLocal(2026, 12, 20, 10, 0, 0);
    return {
        {"a day back", now, now - k_Day},
        {"a year ahead, then put right", Clock::MakeLocal(2027, 12, 20, 10, 0, 0), now},
        {"a flat battery: 1970", now, Clock::MakeLocal(1970, 1, 1, 0, 0, 0)},
        {"past 2038", now, Clock::MakeLocal(2040, 3, 1, 12, 0, 0)},
        {"started past 2038, then put right", Clock::MakeLocal(2040, 3, 1, 12, 0, 0), now},
        {"the end of the calendar", Clock::MakeLocal(9999, 12, 31, 12, 0, 0), Clock::MakeLocal(9999, 12, 31, 13, 0, 0)},
        {"the end of the calendar, then put right", Clock::MakeLocal(9999, 12, 31, 12, 0, 0), now},
    };
}

TEST(ClockTable, EveryTimerIsBackWithinItsOwnPeriodWhateverTheClockDid) {
    for (const ClockChange& change : Changes()) {
        for (const Timer& timer : Timers()) {
            SCOPED_TRACE(std::string(timer.name) + ", " + change.name);
            Save save;
            save.Open(change.started);
            timer.start(save);
            save.Step();
            const std::time_t period = timer.period();
            save.Open(change.readAt);
            // Every date the game stored reads back (none in a form its own reader refuses).
            static const std::regex dateShape(R"(\d{4,}-\d\d-\d\d \d\d:\d\d:\d\d)");
            for (const auto& [key, value] : save.store().values()) {
                const auto* text = std::get_if<std::string>(&value);
                if (text && std::regex_match(*text, dateShape)) {
                    EXPECT_TRUE(DateText::Parse(*text)) << key << " = \"" << *text << "\"";
                }
            }
            const long long left = timer.waitLeft(save);
            EXPECT_LE(left, period) << "the wait outlasts the timer's own length";
            // At the end of the calendar the clock stands still, and nothing can come round again.
            const std::time_t later = Clock::Now() + period + 1;
            if (later > Clock::k_Latest) continue;
            save.Open(later);
            EXPECT_TRUE(timer.freeAgain(save)) << "not free again one period later";
        }
    }
}

// A clock at the end of the calendar keeps its days apart: the day's reward, once claimed, is not
// claimable again at the next start, and the clock itself refuses to run past the years it keeps.
TEST(ClockTable, AtTheEndOfTheCalendarAClaimedDayStaysClaimed) {
    Save save;
    save.Open(Clock::MakeLocal(9999, 12, 31, 12, 0, 0));
    EXPECT_LE(Clock::Now(), Clock::k_Latest);
    ASSERT_TRUE(DailyRewardAssistant::share->Receive());
    save.Open(Clock::MakeLocal(9999, 12, 31, 12, 30, 0));
    EXPECT_FALSE(DailyRewardAssistant::share->CanReceive());
    EXPECT_TRUE(DailyRewardAssistant::share->TodayReceived());
    EXPECT_EQ(DateText::Format(Clock::MakeLocal(10000, 1, 1, 0, 0, 0)), "9999-12-31 23:59:59");
}

// Energy bought when it cannot be given takes nothing: not when full, not when the stored count
// is broken, not while energy is unlimited.
TEST(ClockTable, TheEnergyPackIsNotSoldWhenItCannotBeGiven) {
    Save save;
    save.Open(Clock::MakeLocal(2026, 12, 20, 10, 0, 0));
    EnergyAssistant& e = *EnergyAssistant::share;
    UserData& user = *UserData::share;
    ASSERT_GT(Energy::all().Count(), 0u);
    const EnergyProfile& pack = *Energy::all().Find(1);
    user.AddMoney(pack.costType, 1000);
    const int money = user.GetMoney(pack.costType);
    EXPECT_FALSE(e.BuyEnergy(pack)) << "sold at full";
    EXPECT_EQ(user.GetMoney(pack.costType), money);
    PlayerPrefs::SetInt(EnergyAssistant::k_EnergyCnt, -87335);
    EXPECT_EQ(e.EnergyCount(), 0) << "a broken count reads as 0";
    save.Step();
    EXPECT_GE(e.EnergyCount(), 0);
    e.AddEnergy(-e.EnergyMax());
    ASSERT_LT(e.EnergyCount(), e.EnergyMax());
    EXPECT_TRUE(e.BuyEnergy(pack));
    EXPECT_EQ(user.GetMoney(pack.costType), money - static_cast<int>(pack.price));
    e.AddEnergy(-e.EnergyMax());
    e.SetIsInfinity(true);
    EXPECT_FALSE(e.BuyEnergy(pack)) << "sold while unlimited";
}

}  // namespace
}  // namespace swish
