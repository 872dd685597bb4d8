// The ball catalogue: every ball's rarity, price, unlock level, power and accuracy growth, upgrade
// costs and extra property, with the per-ball state (owned, level, equipped) kept in the
// preference store, and the money operations on balls.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "core/Catalogue.h"
#include "platform/assets/Config.h"
#include "player/GameItem.h"
#include "player/Money.h"

namespace swish {

// The value is also the maximum upgrade level and the number of level stars shown.
enum class BallRalityType : int { N = 3, R = 4, SR = 5 };

enum class BallExtraPropertyType : int {
    NONE = 0,
    INCREASE_2P_RATE = 1,
    INCREASE_4P_RATE = 2,
    INCREASE_6P_RATE = 3,
    INCREASE_BALL_RATE = 4,
    INCREASE_TIME_RATE = 5,
    INCREASE_ACCURACY_RATE = 6,
    BALL_FIRE = 7,
    ADD_TIME = 8,
    ADD_BALL = 9,
    EXTRA_BONUS_COIN = 10,
    EXTRA_BONUS_CASH = 11,
    EXTRA_BONUS_ENERGY = 12,
    SHOW_METER = 13,
    COMBO_SWITCH_TO_SCORE = 14,
    FIREBALL_UPGRADE_BASEPROPERTY = 15,
    DOUBLE_XP = 16,
    EXTEND_FIREBALL_TIME = 17,
    CLEARSHOT_STOP_MOVING = 18,
};

inline constexpr std::array<const char*, 19> k_BallExtraPropertyNames = {
    "NONE", "INCREASE_2P_RATE", "INCREASE_4P_RATE", "INCREASE_6P_RATE", "INCREASE_BALL_RATE",
    "INCREASE_TIME_RATE", "INCREASE_ACCURACY_RATE", "BALL_FIRE", "ADD_TIME", "ADD_BALL",
    "EXTRA_BONUS_COIN", "EXTRA_BONUS_CASH", "EXTRA_BONUS_ENERGY", "SHOW_METER", "COMBO_SWITCH_TO_SCORE",
    "FIREBALL_UPGRADE_BASEPROPERTY", "DOUBLE_XP", "EXTEND_FIREBALL_TIME", "CLEARSHOT_STOP_MOVING"};

struct BallBaseProperty {
    int power = 0;
    float powerGrowthRate = 0.0f;
    int accuracy = 0;
    float accuracyGrowthRate = 0.0f;
};

struct BallExtraProperty {
    BallExtraPropertyType type = BallExtraPropertyType::NONE;
    std::vector<int> values;  // entry L - 1 applies at ball level L
};

struct BallProperty {
    BallBaseProperty baseProperty;
    BallExtraProperty extraProperty;
    std::vector<GameMoney> upgradeCosts;  // entry k - 1: from level k to k + 1
};

// Effect template names; empty when the ball uses the defaults.
struct BallEffect {
    std::string shopEffect;
    std::string gameEffect;
    std::string goalEffect;
};

class BallProfile : public BallBase {
public:
    int id = 0;
    int unlockLevel = 1;
    BallRalityType ralityType = BallRalityType::N;
    BallProperty property;
    BallEffect effects;

    static inline const std::string k_Equipped = "Ball_Equipped";

    int MaxLevel() const { return static_cast<int>(ralityType); }
    bool Equipped() const;
    // Writing either value makes this ball the equipped one.
    void SetEquipped(bool value) const;
    int Level() const;
    void SetLevel(int level) const;  // clamped to 1 … rarity
    bool LevelMax() const { return Level() == MaxLevel(); }
    bool Unlocked() const;  // player level has reached unlockLevel

    int Power() const { return PropertyAt(property.baseProperty.power, property.baseProperty.powerGrowthRate, Level()); }
    int Accuracy() const {
        return PropertyAt(property.baseProperty.accuracy, property.baseProperty.accuracyGrowthRate, Level());
    }
    // lv = -1: the stored level; otherwise clamped to 1 … rarity.
    int GetPower(int lv) const;
    int GetAccuracy(int lv) const;
    // The extra property's value at the stored level (0 for NONE).
    int ExtraValue() const;
    std::string GetExtraPropertyDescribe() const;
    std::string DisplayName() const;

    BallProfile GetClone() const { return *this; }

    static int PropertyAt(int base, float growthRate, int level);
};

// What an upgrade attempt did, so the ball screen can celebrate or offer the store.
enum class BallUpgradeResult { Upgraded, AtMaxLevel, NotEnoughMoney, NotOwned };

class Ball {
public:
    static Catalogue<BallProfile>& all();

    // Registers one profile under `id` (first registration wins). A free ball is owned from the
    // start, and the first of them ("ball_1") is the equipped ball of a fresh install.
    static bool Register(int id, BallProfile profile);
    // balls.json; ids 1 … N in file order.
    static void LoadConfig(const ConfigNode& root);

    // nullptr for an id not in the catalogue (a caller fault, logged).
    static const BallProfile* GetProfile(int id);
    static const BallProfile* GetProfileByName(const std::string& name);
    static const BallProfile* GetCurrentBall();
    // Empty when no ball unlocks at that level (the level-up events read "none" from that).
    static std::vector<const BallProfile*> GetUnlockBallsByLv(int lv);
    static std::vector<const BallProfile*> GetCanUseBalls(int lv);
    static int OwnNum();

    // Raises an owned ball one level when the player can pay the cost; on a short balance opens
    // the no-more-money dialog for the cost's currency.
    static BallUpgradeResult Upgrade(const BallProfile& ball);
    // Makes an owned ball the one used in matches and shown as equipped; false when not owned.
    static bool Equip(const BallProfile& ball);
    // True when the player can pay the price (and then pays and grants it); otherwise opens the
    // no-more-money dialog. Locked or owned balls are refused.
    static bool Buy(const BallProfile& ball);

    static void Clear();
};

}  // namespace swish
