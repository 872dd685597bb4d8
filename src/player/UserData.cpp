/*
 * Keeps balances, level and experience in fields that Awake loads, and reads names, flags, the
 * ball in use and prop stocks from the preference store on each call. Setters write field and
 * preference together, and the three balance setters also report the change. Rewards enter through
 * AddItem, which routes each one to a balance, a prop stock or a ball's ownership; spends end in
 * AddMoney, where the result is clamped. Energy belongs to EnergyKeeper whenever one exists.
 * OnDestroy takes back the callbacks that Awake registered.
 */
#include "player/UserData.h"

#include <algorithm>

#include <cstdio>

#include "bridge/GameDataStatistics.h"
#include "core/Log.h"
#include "core/ProgressEvents.h"
#include "core/Random.h"
#include "platform/clock/Clock.h"
#include "platform/l10n/Localization.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/runtime/StateReport.h"
#include "player/EnergyKeeper.h"
#include "player/Goods.h"
#include "player/JourneyProgress.h"
#include "player/PlayerReports.h"

namespace swish {

namespace {
// Weekly task counted for every purchase in the stores.

std::string PropKey(PropType type) { return UserData::k_PropPrefix + PropTypeName(type); }
}  // namespace

// Points needed to finish levels 1 to 7, so level 1 takes 30; GetLvExp uses a formula from level 8
// on.
UserData::UserData() : _lvExps{30, 50, 82, 168, 300, 490, 736} {}

void UserData::Awake() {
    RegisterShare(this);
    // A stored balance outside the range (an older build could wrap one) reads as its nearest bound.
    _coin = ClampBalance(PlayerPrefs::GetInt(k_Coins, 0));
    _cash = ClampBalance(PlayerPrefs::GetInt(k_Cashes, 0));
    _token = ClampBalance(PlayerPrefs::GetInt(k_Tokens, 0));
    _lv = PlayerPrefs::GetInt(k_UserLevel, 1);
    _exp = PlayerPrefs::GetInt(k_UserExp, 0);
    // The statistics reports read the player's balances, energy and journey stage from here.
    GameDataStatistics::snapshotSource = [] {
        // Looks up the shared instance at each call instead of capturing this, so the callback
        // holds no pointer that could go stale.
        StatisticsSnapshot s;
        if (UserData* u = UserData::share) {
            s.coin = u->Coin();
            s.cash = u->Cash();
            s.token = u->Token();
        }
        s.energy = EnergyKeeper::share ? EnergyKeeper::share->EnergyCount() : 0;
        s.currentStage = JourneyProgress::Stage();
        return s;
    };
    // Headless runs report the player's record with the rest of the game's state.
    _reportSection = StateReport::AddSection("user", [this] {
        // This callback does capture this, which is why OnDestroy has to remove the section.
        nlohmann::ordered_json j;
        j["coin"] = _coin;
        j["cash"] = _cash;
        j["token"] = _token;
        j["lv"] = _lv;
        j["exp"] = _exp;
        j["currentBall"] = CurrentBall();
        j["energy"] = EnergyKeeper::share ? EnergyKeeper::share->EnergyCount() : 0;
        j["currentStage"] = JourneyProgress::Stage();
        return j;
    });
    // Levels count from 1, and SetLv also rewrites the preference, so the correction lasts beyond
    // this run.
    if (_lv < 1) {
        LogLine("UserData: stored level ", _lv, " is not a level; using 1");
        SetLv(1);
    }
}

void UserData::OnDestroy() {
    // A negative handle means no section is registered; resetting it afterwards keeps a second
    // call from removing it twice.
    if (_reportSection >= 0) StateReport::RemoveSection(_reportSection);
    _reportSection = -1;
    // Only the shared instance clears the statistics source, and the test comes before
    // UnregisterShare because it depends on share.
    if (share == this) GameDataStatistics::snapshotSource = nullptr;
    UnregisterShare(this);
}

// Stores the value as given; AddMoney and Awake do the clamping, so a direct caller must pass a
// value already in range.
void UserData::SetCoin(int value) {
    _coin = value;
    PlayerPrefs::SetInt(k_Coins, value);
    ReportBalance();
}

void UserData::SetCash(int value) {
    _cash = value;
    PlayerPrefs::SetInt(k_Cashes, value);
    ReportBalance();
}

void UserData::SetToken(int value) {
    _token = value;
    PlayerPrefs::SetInt(k_Tokens, value);
    ReportBalance();
}

// Raises no level-up event; only AddExp does that.
void UserData::SetLv(int value) {
    _lv = value;
    PlayerPrefs::SetInt(k_UserLevel, value);
}

void UserData::SetExp(int value) {
    _exp = value;
    PlayerPrefs::SetInt(k_UserExp, value);
}

void UserData::ReportBalance() { PlayerReports::BalanceChanged(); }

// The first call without a stored name draws a six-digit number and saves it, so a guest keeps the
// same one afterwards; a draw of 42 becomes "000042". The localized guest word is added on reading
// and not stored, so it follows the language.
std::string UserData::PlayerName() const {
    if (!PlayerPrefs::HasKey(k_UserName)) {
        char digits[8];
        std::snprintf(digits, sizeof digits, "%06d", Random::RangeInclusive(0, 999999));
        PlayerPrefs::SetString(k_UserName, digits);
    }
    const std::string stored = PlayerPrefs::GetString(k_UserName);
    if (NameSet()) return stored;
    return Localization::Text("Text/Universal/GUEST") + stored;
}

// Setting the flag is what stops PlayerName from putting the guest word in front.
void UserData::SetPlayerName(const std::string& name) {
    PlayerPrefs::SetString(k_UserName, name);
    SetNameSet(true);
}

bool UserData::NameSet() const { return PlayerPrefs::GetBool(k_NameSet, false); }
void UserData::SetNameSet(bool value) { PlayerPrefs::SetBool(k_NameSet, value); }
bool UserData::NewLogin() const { return PlayerPrefs::GetBool(k_LoginNew, true); }
void UserData::SetNewLogin(bool value) { PlayerPrefs::SetBool(k_LoginNew, value); }

// Compares dates instead of reading a flag, so yesterday's mark stops counting at local midnight
// without a reset.
bool UserData::LoginToday() const {
    return PlayerPrefs::GetString(k_LoginToday) == DateText::Format(Clock::LocalMidnight(Clock::Now()));
}

void UserData::SetLoginToday(bool value) {
    PlayerPrefs::SetString(k_LoginToday, value ? DateText::Format(Clock::LocalMidnight(Clock::Now())) : "");
}

bool UserData::IsRate() const { return PlayerPrefs::GetBool(k_IsRate, false); }
void UserData::SetIsRate(bool value) { PlayerPrefs::SetBool(k_IsRate, value); }
int UserData::CurrentBall() const { return PlayerPrefs::GetInt(k_UsingBallId, 1); }
void UserData::SetCurrentBall(int ballId) { PlayerPrefs::SetInt(k_UsingBallId, ballId); }

int UserData::GetMoney(MoneyType type) const {
    switch (type) {
        case MoneyType::Coin: return _coin;
        case MoneyType::Cash: return _cash;
        case MoneyType::Token: return _token;
    }
    // Reached only by a value outside the enum, which a cast from an item's ID could produce.
    return 0;
}

// Takes a wide value so that callers can add before clamping: 999,999,990 plus 50 gives
// 999,999,999, and 100 minus 250 gives 0.
int UserData::ClampBalance(long long value) {
    return static_cast<int>(std::clamp<long long>(value, 0, k_BalanceMax));
}

// The sum is formed in long long because a full balance plus a large delta would overflow int.
void UserData::AddMoney(MoneyType type, int delta) {
    const auto sum = [delta](int balance) { return ClampBalance(static_cast<long long>(balance) + delta); };
    switch (type) {
        case MoneyType::Coin: SetCoin(sum(_coin)); break;
        case MoneyType::Cash: SetCash(sum(_cash)); break;
        case MoneyType::Token: SetToken(sum(_token)); break;
    }
}

// A price equal to the balance is affordable, leaving zero.
bool UserData::CanAfford(const GameMoney& price) const { return GetMoney(price.type) >= price.num; }

bool UserData::CheckBalance(const GameMoney& price, WhenShort whenShort) {
    if (CanAfford(price)) return true;
    switch (whenShort) {
        case WhenShort::Dialog: PlayerReports::NoMoreMoney(price.type); break;
        case WhenShort::Store: PlayerReports::OpenMoneyStore(price.type); break;
        case WhenShort::Silent: break;
    }
    return false;
}

bool UserData::TrySpend(const GameMoney& price, WhenShort whenShort) {
    if (!CheckBalance(price, whenShort)) return false;
    // A negative price would turn into a gain when negated, and a zero price needs no write or
    // balance report.
    if (price.num > 0) AddMoney(price.type, -price.num);
    return true;
}

void UserData::Grant(const GameMoney& money) {
    if (money.num > 0) AddMoney(money.type, money.num);
}

void UserData::Grant(const std::vector<GameItemData>& items) { AddItems(items); }

// Levels up to 7 come from the table, with anything below 1 read as level 1. Level 8 uses the
// formula: 8 * (40 + 93) - 20 = 1044.
int UserData::GetLvExp(int level) const {
    if (level - 1 < static_cast<int>(_lvExps.size())) return _lvExps[level - 1 < 0 ? 0 : level - 1];
    return level * (5 * level + 93) - 20;
}

// Works with rest, the points beyond the current level's need; a negative rest is the distance
// still to go. At level 1 with 20 points, adding 50 gives 20 + 50 - 30 = 40, so level 2 is
// reached; 40 - 50 = -10 ends the loop, and -10 + 50 stores 40 points towards level 3.
void UserData::AddExp(int points) {
    int level = _lv;
    int rest = _exp + points - GetLvExp(level);
    while (rest >= 0) {
        ++level;
        rest -= GetLvExp(level);
    }
    SetExp(rest + GetLvExp(level));
    if (level > _lv) {
        const int old = _lv;
        // Listeners run between the two saves: Exp() already holds the points within the new
        // level, while Lv() and GetCurrentLvExp() still answer for the old one.
        EventLevelUp.Raise(old, level);
        SetLv(level);
    }
}

void UserData::LevelUp(int n) { AddExp(GetLvExp(_lv + n)); }

void UserData::AddEnergy(int amount) {
    if (EnergyKeeper::share) EnergyKeeper::share->AddEnergy(amount);
}

// A stock that was never stored reads as 1.
int UserData::GetPropNum(PropType type) const {
    // Before the first change the energy count is the cap, not the stock default of 1.
    if (type == PropType::ENERGY && EnergyKeeper::share) return EnergyKeeper::share->EnergyCount();
    return ClampBalance(PlayerPrefs::GetInt(PropKey(type), 1));
}

void UserData::AddProp(PropType type, int n) {
    // The energy stock is the energy count: it changes through the energy keeper, so that the
    // refill timer stays in step with it and a reward below the cap is not lost at the next refill.
    if (type == PropType::ENERGY && EnergyKeeper::share) {
        EnergyKeeper::share->AddEnergy(n);
        return;
    }
    // Starts from GetPropNum, so the default counts too: adding 2 to a stock never stored saves 3.
    PlayerPrefs::SetInt(PropKey(type), ClampBalance(static_cast<long long>(GetPropNum(type)) + n));
}

// The item's type decides how its itemID is read, as a MoneyType or as a PropType. Balls are
// looked up by itemName instead, and their count is ignored because a ball is either owned or not.
void UserData::AddItem(const GameItemData& data) {
    if (data.item == nullptr) {
        Log("UserData: a reward without an item was not granted");
        return;
    }
    switch (data.item->itemtype) {
        case GameItemType::MONEY: AddMoney(static_cast<MoneyType>(data.item->itemID), data.itemNum); break;
        case GameItemType::BALL:
            if (const BallBase* ball = BallBase::FindRegistered(data.item->itemName))
                ball->SetOwned(true);
            else
                LogLine("UserData: ball reward \"", data.item->itemName, "\" is not in the ball catalogue");
            break;
        case GameItemType::PROP: AddProp(static_cast<PropType>(data.item->itemID), data.itemNum); break;
    }
}

void UserData::AddItems(const std::vector<GameItemData>& items) {
    for (const auto& i : items) AddItem(i);
}

// Charges without comparing the balance first. AddMoney stops at zero instead of refusing, so the
// caller must have checked the price.
void UserData::BuyGoods(const GoodsProfile* p) {
    if (p == nullptr) return;
    AddMoney(p->price.type, -p->price.num);
    if (p->itemBase.itemtype == GameItemType::MONEY)
        AddMoney(static_cast<MoneyType>(p->itemBase.itemID), p->nowCount);
    else if (p->itemBase.itemtype == GameItemType::PROP)
        AddProp(static_cast<PropType>(p->itemBase.itemID), p->nowCount);
    // Reported after the grant, so the stocks and balances are already up to date when the report
    // goes out.
    PlayerReports::ItemsReceived({GameItemData(&p->itemBase, p->nowCount)});
    // Counts one purchase, however many items the goods contain.
    ProgressEvents::RaiseTask(WeeklyTaskId::StorePurchases, 1);
}

// Charges, marks the ball as owned and only then reports it, so the reports see the finished
// purchase.
void UserData::BuyBall(const BallBase* p) {
    if (p == nullptr) return;
    AddMoney(p->price.type, -p->price.num);
    p->SetOwned(true);
    PlayerReports::ItemsReceived({GameItemData(p, 1)});
    ProgressEvents::RaiseTask(WeeklyTaskId::StorePurchases, 1);
    PlayerReports::Analytics("buy", {{"type", "ball"},
                                     {"BallName", p->itemName},
                                     {"Lv", std::to_string(_lv)},
                                     {"Stage", std::to_string(JourneyProgress::Stage())}});
}

}  // namespace swish
