// The player's persistent record: currencies, experience and level, prop stocks, name, the ball in
// use and a few flags. One shared instance lives for the whole run; every value is written to the
// preference store the moment it changes.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "core/Event.h"
#include "core/Share.h"
#include "platform/runtime/Behaviour.h"
#include "player/GameItem.h"
#include "player/Money.h"
#include "player/PropType.h"

namespace swish {

class GoodsProfile;

class UserData : public Behaviour, public SharedInstance<UserData> {
public:
    static inline const std::string k_UserName = "User_Name";
    static inline const std::string k_Coins = "Coin_Count";
    static inline const std::string k_Cashes = "Cash_Count";
    static inline const std::string k_Tokens = "Token_Count";
    static inline const std::string k_UserLevel = "User_Level";
    static inline const std::string k_UserExp = "User_Exp";
    static inline const std::string k_LoginNew = "Login_New";
    static inline const std::string k_LoginToday = "Login_Today";
    static inline const std::string k_NameSet = "NameSet";
    static inline const std::string k_IsRate = "isRate";
    static inline const std::string k_UsingBallId = "Using_Ball_ID";
    static inline const std::string k_PropPrefix = "Prop_";

    // Old level, new level; raised once per AddExp that crosses one or more levels, before Lv changes.
    static inline Event<int, int> EventLevelUp;

    UserData();
    void Awake() override;
    void OnDestroy() override;

    int Coin() const { return _coin; }
    void SetCoin(int value);
    int Cash() const { return _cash; }
    void SetCash(int value);
    int Token() const { return _token; }
    void SetToken(int value);
    int Lv() const { return _lv; }
    void SetLv(int value);
    int Exp() const { return _exp; }
    void SetExp(int value);

    std::string PlayerName() const;
    void SetPlayerName(const std::string& name);
    bool NameSet() const;
    void SetNameSet(bool value);
    bool NewLogin() const;
    void SetNewLogin(bool value);
    bool LoginToday() const;
    void SetLoginToday(bool value);
    bool IsRate() const;
    void SetIsRate(bool value);
    int CurrentBall() const;
    void SetCurrentBall(int ballId);

    // Balances and prop stocks stay between 0 and k_BalanceMax: a gain past the ceiling stops
    // there and a spend larger than the balance empties it (callers check a price before paying,
    // so this only guards against a faulty caller; a balance never shows a debt).
    static constexpr int k_BalanceMax = 999'999'999;
    static int ClampBalance(long long value);
    int GetMoney(MoneyType type) const;
    // The raw change of a balance, for the record's own operations and tests. Everything that pays
    // or is paid goes through the wallet verbs below instead.
    void AddMoney(MoneyType type, int delta);

    // The wallet. Every purchase, fee, relive, skip and money reward moves through these verbs, so
    // a short balance is told to the player in one way and in one place.
    //
    // Where a short balance leads: the no-more-money dialog for the currency (its button opens that
    // store section), or straight to the store's section, for an offer whose countdown must stay on
    // screen and wait while the store is open.
    enum class WhenShort { Dialog, Store, Silent };
    bool CanAfford(const GameMoney& price) const;
    // True when the balance covers `price`; otherwise tells the player as `whenShort` says and
    // returns false. Takes nothing (a price paid later, as a court loads, is checked with this).
    bool CheckBalance(const GameMoney& price, WhenShort whenShort = WhenShort::Dialog);
    // Takes `price` when the balance covers it and returns true; otherwise takes nothing, tells the
    // player as `whenShort` says and returns false.
    bool TrySpend(const GameMoney& price, WhenShort whenShort = WhenShort::Dialog);
    // Gives money (a reward, a prize, a refund); a negative or empty amount gives nothing.
    void Grant(const GameMoney& money);
    // Gives every item of a reward: money, balls and props (the same as AddItems).
    void Grant(const std::vector<GameItemData>& items);
    void AddExp(int points);
    void LevelUp(int n);
    int GetLvExp(int level) const;
    int GetCurrentLvExp() const { return GetLvExp(_lv); }
    void AddEnergy(int amount);
    int GetPropNum(PropType type) const;
    void AddProp(PropType type, int n);

    void AddItem(const GameItemData& data);
    void AddItems(const std::vector<GameItemData>& items);
    void BuyGoods(const GoodsProfile* goods);
    // Pays for and grants one ball; the caller has compared the balance with the price.
    void BuyBall(const BallBase* ball);
    // Grants a billing product once its payment is reported (defined with the store).
    void BuyPurchase(const std::string& productId);

private:
    void ReportBalance();

    int _reportSection = -1;
    int _coin = 0;
    int _cash = 0;
    int _token = 0;
    int _lv = 1;
    int _exp = 0;
    std::array<int, 7> _lvExps{};
};

}  // namespace swish
