// The journey's levels and the chests on its map: the records, their per-level progress in the
// preference store, and the reward formula that turns a result into coins, experience and energy.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "core/Catalogue.h"
#include "player/GameItem.h"
#include "player/Money.h"
#include "player/PropType.h"
#include "shooting/BoardBonus.h"
#include "shooting/BoardMovement.h"
#include "shooting/GameLimit.h"
#include "shooting/ShootPointMode.h"

namespace swish {

enum class LevelTargetType : int {
    NONE = 0,
    GOALS = 1,
    PERFECT_GOALS = 2,
    BACKBOARD_GOALS = 3,
    COMBOS = 4,
    PERFECT_COMBO = 5,
    BACKBOARD_COMBO = 6,
    BACKBOARD_BONUS = 7,
    BONUS_2P = 8,
    BONUS_4P = 9,
    BONUS_6P = 10,
    BONUS_TIME = 11,
    BONUS_BALL = 12,
    BURN_NET = 13,
    BASKET_UNLOCK = 14,
    POINTS = 15,
};

inline constexpr std::array<const char*, 16> k_LevelTargetTypeNames = {
    "NONE",      "GOALS",    "PERFECT_GOALS", "BACKBOARD_GOALS", "COMBOS",     "PERFECT_COMBO",
    "BACKBOARD_COMBO", "BACKBOARD_BONUS", "BONUS_2P", "BONUS_4P", "BONUS_6P", "BONUS_TIME",
    "BONUS_BALL", "BURN_NET", "BASKET_UNLOCK", "POINTS"};

struct LevelTargetBase {
    LevelTargetType type = LevelTargetType::NONE;
    std::string icon;
    std::string desc;

    // "Text/StageTarget/PERFECT_GOALS".
    std::string LabelKey() const { return std::string("Text/StageTarget/") + k_LevelTargetTypeNames[static_cast<int>(type)]; }
};

// One target of one level; progress and isFinished are the running match's state.
struct LevelTarget : LevelTargetBase {
    int value = 0;
    int progress = 0;
    bool isFinished = false;

    void Reset() {
        progress = 0;
        isFinished = false;
    }
};

enum class LevelBonusType : int { CHIP = 0, CASH = 1, EXP = 2, ENERGY = 3 };

struct LevelBonus {
    LevelBonusType type = LevelBonusType::CHIP;
    int value = 0;
};

struct LevelRewards {
    std::vector<LevelBonus> bonusList;
    std::vector<LevelBonus> extraList;
};

// What is offered when a level's limit runs out.
struct LevelExtra {
    GameLimitType type = GameLimitType::TIME;
    std::string icon;
    GameMoney cost;
    int value = 0;  // seconds or balls granted
};

class LevelProp : public PropBase {
public:
    int unlockLevel = 1;  // first level id on which the prop is offered
    GameMoney price;
    float usingCD = 0.0f;  // seconds of cooldown after a use, also how long a lasting effect holds
};

class LevelProfile {
public:
    int levelId = 0;
    int id = 0;
    GameLimit limit;
    Backboard board;
    Basket basket;
    ShootPointMode shootPos;
    std::vector<BoardBonus> boardBonuses;
    std::vector<LevelTarget> targets;
    std::vector<LevelProp> preProps;
    std::vector<LevelProp> props;
    std::array<int, 3> starScores{0, 0, 0};
    bool recommendBall = false;
    std::string recommendBallName;
    bool hasGuide = false;
    int guideId = 0;

    // "Level_" + levelId; true only when the stored value is 1.
    bool Finished() const;
    void SetFinished(bool value) const;
    // "Level_Star_" + levelId: best stars so far, 0–3.
    int Star() const;
    void SetStar(int star) const;

    // The result rewards for earning `star` stars now (reads the best before this result and the
    // player's level; grants nothing).
    LevelRewards GetRewards(int star) const;
    // Stars a score earns on this level, 0–3.
    int StarsForScore(int score) const;
};

// The level catalogue: ids 1 … N in file order; the first registration of an id wins.
class Level {
public:
    static Catalogue<LevelProfile>& all();
    static bool Register(int id, LevelProfile profile);
};

class LevelStageRewardProfile {
public:
    int id = 0;
    int levelId = 0;  // the level after which the chest stands and which opens it
    std::vector<GameItemData> rewards;

    // "lsrp_" + id; true only when the stored value is 1.
    bool Opened() const;
    void SetOpened(bool value) const;
};

class LevelStageReward {
public:
    static Catalogue<LevelStageRewardProfile>& all();
    static bool Register(int id, LevelStageRewardProfile profile);
    // Chests standing after levels below `stageId`.
    static int GetStagedRewardsCount(int stageId);
};

}  // namespace swish
