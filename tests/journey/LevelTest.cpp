/*
 * Checks the journey part of the game: what a finished level pays, how progress and chests are
 * remembered, and which level data the loader accepts. Each test builds a PlayerWorld before it
 * touches the catalogues or the share objects, because both are global state reached through
 * static calls. Some tests change progress through the profiles or directly through PlayerPrefs
 * and read it back through LevelAssistant. Others feed short JSON texts to the loaders, and the
 * last ones hold the shipped data to its design rules, so editing that data can fail them.
 */
#include <gtest/gtest.h>

#include <set>

#include "flow/GameCatalogues.h"
#include "journey/LevelAssistant.h"
#include "platform/assets/Config.h"
#include "platform/prefs/PlayerPrefs.h"
#include "player/UserData.h"
#include "shooting/BoardBonusSettings.h"
#include "support/PlayerWorld.h"

using namespace swish;

namespace {

// Gives the first entry of the type, or -1 when there is none. The amounts expected below are all
// 0 or more, so a missing entry can't pass as a zero reward.
int Bonus(const LevelRewards& r, LevelBonusType t) {
    for (const auto& b : r.bonusList)
        if (b.type == t) return b.value;
    return -1;
}

}  // namespace

TEST(LevelProfile, RewardsForAResult) {
    // best is the star count stored before the run and star is the new result. Both 0 and -1 stand
    // for a run without stars, which still pays about 30 coins but no exp or energy.
    struct Case {
        int lv, best, star, coins, exp, energy;
    };
    // Coins with stars fit 300, 350 or 400 plus 5 per player level: level 4 with two stars gives
    // 350 + 20 = 370. Energy pays only for improvement, with totals of 1, 3 and 5 for one to three
    // stars: going from 1 to 3 gives 5 - 1 = 4, while repeating 3 or dropping from 2 to 1 gives 0.
    // Coins and exp ignore the earlier best.
    const std::vector<Case> cases = {
        {1, 0, 1, 305, 10, 1},  {10, 1, 3, 450, 45, 4}, {10, 1, 0, 31, 0, 0}, {3, 0, 0, 30, 0, 0},
        {4, 0, 2, 370, 15, 3},  {5, 2, 3, 425, 20, 2},  {5, 3, 3, 425, 20, 0}, {5, 2, 1, 325, 20, 0},
        {3, 0, 3, 415, 10, 5},  {12, 0, -1, 31, 0, 0},
    };
    for (const auto& c : cases) {
        // Built anew for each row, so the player level and best star set by one row don't leak
        // into the next.
        test::PlayerWorld world;
        UserData::share->SetLv(c.lv);
        const LevelProfile& level = *Level::all().Find(7);
        level.SetStar(c.best);
        const LevelRewards r = level.GetRewards(c.star);
        // An assertion rather than an expectation, because the lines below index three entries and
        // rely on their fixed order.
        ASSERT_EQ(r.bonusList.size(), 3u);
        EXPECT_EQ(r.bonusList[0].type, LevelBonusType::CHIP);
        EXPECT_EQ(r.bonusList[1].type, LevelBonusType::EXP);
        EXPECT_EQ(r.bonusList[2].type, LevelBonusType::ENERGY);
        EXPECT_EQ(Bonus(r, LevelBonusType::CHIP), c.coins) << "lv " << c.lv << " best " << c.best << " star " << c.star;
        EXPECT_EQ(Bonus(r, LevelBonusType::EXP), c.exp) << "lv " << c.lv << " best " << c.best << " star " << c.star;
        EXPECT_EQ(Bonus(r, LevelBonusType::ENERGY), c.energy) << "lv " << c.lv << " best " << c.best << " star " << c.star;
        EXPECT_TRUE(r.extraList.empty());
    }
}

TEST(LevelAssistant, CurrentStageAndStarsFollowTheFinishedLevels) {
    test::PlayerWorld world;
    LevelAssistant& a = *LevelAssistant::share;
    EXPECT_EQ(a.CurrentStage(), 1);
    EXPECT_EQ(a.StageStarCount(), 0);
    for (int id = 1; id <= 4; ++id) {
        Level::all().Find(id)->SetFinished(true);
        // Stars are 2, 3, 2, 2, which makes the 9 expected below. The odd value on level 2 shows
        // that the stars are summed per level.
        Level::all().Find(id)->SetStar(id == 2 ? 3 : 2);
    }
    EXPECT_EQ(a.CurrentStage(), 5);
    EXPECT_EQ(a.StageStarCount(), 9);
    // Opening a gap moves the current stage back to the lowest unfinished level, although 3 and 4
    // stay finished. The star count covers only levels before the current stage, so just the 2
    // stars of level 1 remain.
    Level::all().Find(2)->SetFinished(false);
    EXPECT_EQ(a.CurrentStage(), 2);
    EXPECT_EQ(a.StageStarCount(), 2);
    PlayerPrefs::SetInt("Level_2", 2);  // only 1 reads as finished
    EXPECT_EQ(a.CurrentStage(), 2);
    world.Reopen();
    // Goes through share again instead of the reference a, which was taken before the reopening.
    // The stage must come from stored progress.
    EXPECT_EQ(LevelAssistant::share->CurrentStage(), 2);
    EXPECT_EQ(JourneyProgress::Stage(), 2);
    for (const LevelProfile* p : Level::all().All()) p->SetFinished(true);
    // With nothing left to finish the stage is 0, not the last id plus one. No level lies before
    // stage 0, so the star count drops to 0 too.
    EXPECT_EQ(LevelAssistant::share->CurrentStage(), 0);
    EXPECT_EQ(LevelAssistant::share->StageStarCount(), 0);
}

TEST(Level, TheFirstRegistrationOfAnIdWins) {
    test::PlayerWorld world;
    LevelProfile later;
    later.starScores = {1, 2, 3};
    EXPECT_FALSE(Level::Register(1, later));
    // The scores of the refused profile start with 1, so any other first score shows that the
    // entry already registered was kept.
    EXPECT_NE(Level::all().Find(1)->starScores[0], 1);
    EXPECT_EQ(Level::all().Find(1)->levelId, 1);
}

TEST(LevelStageReward, ChestsCountBeforeAStageAndRememberOpening) {
    test::PlayerWorld world;
    // The world comes with the shipped chests registered, and they would add to the counts below.
    LevelStageReward::all().Clear();
    LevelStageRewardProfile a, b;
    a.levelId = 3;
    b.levelId = 5;
    LevelStageReward::Register(1, a);
    LevelStageReward::Register(2, b);
    // The comparison is strict: the chest on level 5 doesn't count while stage 5 is still being
    // played, only from stage 6 on.
    EXPECT_EQ(LevelStageReward::GetStagedRewardsCount(5), 1);
    EXPECT_EQ(LevelStageReward::GetStagedRewardsCount(6), 2);
    EXPECT_EQ(LevelStageReward::GetStagedRewardsCount(1), 0);
    const LevelStageRewardProfile& chest = *LevelStageReward::all().Find(2);
    EXPECT_FALSE(chest.Opened());
    // The key carries the chest's registration id, 2, and not its levelId, 5. As with finished
    // levels, a stored value other than 1 doesn't count as set.
    PlayerPrefs::SetInt("lsrp_2", 5);
    EXPECT_FALSE(chest.Opened());
    chest.SetOpened(true);
    EXPECT_EQ(PlayerPrefs::GetInt("lsrp_2"), 1);
}

TEST(LevelAssistant, LookupsReturnTheFirstMatchOrNothing) {
    test::PlayerWorld world;
    LevelAssistant& a = *LevelAssistant::share;
    ASSERT_NE(a.GetExtraByType(GameLimitType::TIME), nullptr);
    EXPECT_EQ(a.GetExtraByType(GameLimitType::TIME)->type, GameLimitType::TIME);
    // A type that isn't in the configured lists yields null, so callers have to test the pointer
    // before using it.
    EXPECT_EQ(a.GetExtraByType(GameLimitType::TIME_BALL), nullptr);
    EXPECT_EQ(a.GetBoardBonusConfigByType(BoardBonusType::BONUS_4P)->value, 4);
    EXPECT_EQ(a.GetLevelTargetByType(LevelTargetType::PERFECT_GOALS)->LabelKey(), "Text/StageTarget/PERFECT_GOALS");
    EXPECT_NE(a.GetShootPointModeByType(ShootPointType::THREE_POINT), nullptr);
    EXPECT_NE(a.GetBoardMoveConfigByType(BackboardMoveType::TYPE_S), nullptr);
    EXPECT_EQ(a.GetBasketMoveConfigByType(BasketMoveType::NONE), nullptr);
    EXPECT_EQ(a.GetLevelPropByType(PropType::ENERGY), nullptr);
    ASSERT_NE(a.GetLevelPropByType(PropType::BALL_BURN), nullptr);
    EXPECT_GT(a.GetLevelPropByType(PropType::BALL_BURN)->usingCD, 0.0f);
}

TEST(LevelAssistant, TheListsSetTheBonusKindsEveryModeReads) {
    test::PlayerWorld world;
    const auto& shipped = LevelAssistant::ConfiguredLists().boardBonusConfigs;
    // Equal sizes together with the lookup of each type below rule out leftover kinds that the
    // lists don't name.
    ASSERT_EQ(BoardBonusSettings::All().size(), shipped.size());
    for (const auto& c : shipped) {
        ASSERT_NE(BoardBonusSettings::ByType(c.type), nullptr) << BoardBonusTypeName(c.type);
        EXPECT_EQ(BoardBonusSettings::ByType(c.type)->value, c.value);
        EXPECT_EQ(BoardBonusSettings::ByType(c.type)->sp, c.sp);
    }
    // Lists loaded again replace the kinds: the first of a type wins, an absent type gives none.
    LevelAssistant::LoadListsConfig(ConfigFile::FromText("level_assistant.json", R"({
        "targets": [{"type": "GOALS"}],
        "extras": [{"type": "TIME", "cost": {"type": "Cash", "num": 2}, "value": 15},
                   {"type": "BALL", "cost": {"type": "Cash", "num": 2}, "value": 5}],
        "boardBonusConfigs": [{"type": "BONUS_4P", "value": 7}, {"type": "BONUS_4P", "value": 9}],
        "levelProps": [], "shootModes": [], "boardCfgs": [], "basketCfgs": []})").root());
    ASSERT_NE(BoardBonusSettings::ByType(BoardBonusType::BONUS_4P), nullptr);
    EXPECT_EQ(BoardBonusSettings::ByType(BoardBonusType::BONUS_4P)->value, 7);
    // The shipped lists aren't merged in: a kind missing from the new text is gone.
    EXPECT_EQ(BoardBonusSettings::ByType(BoardBonusType::BONUS_2P), nullptr);
    // Empties the catalogues so that the tiny lists loaded above don't carry over to later tests.
    GameCatalogues::Clear();
}

TEST(LevelCatalogue, BrokenLevelsAreRefusedWithFileAndPath) {
    test::PlayerWorld world;
    struct Case {
        const char* level;
        const char* message;
    };
    // The valid rest of a level. Each fragment below opens the object and ends in a comma, this
    // text follows, and the loop closes the braces, so the fragment holds the only error.
    const std::string good = R"("shootPos":{"type":"FREE_THROW"},"targets":[{"type":"GOALS","value":3}],"starScores":[6,10,14])";
    // The weights case adds up to 0.7 + 0.7 = 1.4. Limits are tested at 0 and far above the
    // maximum, which guards against values that parse as numbers but make no sensible match.
    const std::vector<Case> cases = {
        {R"({"limit":{"type":"NONE"},)", "levels.json: /levels/0/limit/type: expected TIME, BALL or TIME_BALL: a journey level must end"},
        {R"({"limit":{"type":"BALL","limitBall":0},)", "levels.json: /levels/0/limit/limitBall: expected a whole number from 1 to 999, found 0"},
        {R"({"limit":{"type":"BALL","limitBall":2000000000},)", "levels.json: /levels/0/limit/limitBall: expected a whole number from 1 to 999, found 2000000000"},
        {R"({"limit":{"type":"TIME","limitTime":86400},)", "levels.json: /levels/0/limit/limitTime: expected a whole number from 1 to 3600, found 86400"},
        {R"({"limit":{"type":"TIME"},)", "levels.json: /levels/0/limit/limitTime: expected a value, found nothing (missing field)"},
        {R"({"limit":{"type":"BALLS","limitBall":5},)", "levels.json: /levels/0/limit/type: expected one of NONE, TIME, BALL, TIME_BALL, found \"BALLS\""},
        {R"({"limit":{"type":"BALL","limitBall":5},"boardBonuses":[{"type":"BONUS_TIME","prob":0.2}],)",
         "levels.json: /levels/0/boardBonuses/0/type: expected no BONUS_TIME on a level without a time limit"},
        {R"({"limit":{"type":"BALL","limitBall":5},"boardBonuses":[{"type":"BONUS_2P","prob":0.7},{"type":"BONUS_4P","prob":0.7}],)",
         "levels.json: /levels/0/boardBonuses: expected weights that add up to at most 1"},
        {R"({"limit":{"type":"BALL","limitBall":5},"board":{"moveType":"TYPE_S","speed":0},)",
         "levels.json: /levels/0/board/speed: expected a speed above 0 for a moving board"},
        {R"({"limit":{"type":"BALL","limitBall":5},"recommendBallName":"ball_99",)",
         "levels.json: /levels/0/recommendBallName: expected the name of a ball in balls.json"},
    };
    for (const auto& c : cases) {
        const std::string text = std::string(R"({"levels":[)") + c.level + good + "}]}";
        try {
            LevelAssistant::LoadLevelsConfig(ConfigFile::FromText("levels.json", text).root());
            // Reached only when the loader returns without throwing, so a level accepted by
            // mistake fails the test.
            ADD_FAILURE() << "accepted: " << c.level;
        } catch (const ConfigError& e) {
            // Searching backwards from position 0 can match only at the very start, so this is a
            // prefix test: the real message may go on after the expected text.
            EXPECT_EQ(std::string(e.what()).rfind(c.message, 0), 0u) << e.what();
        }
    }
    // Here and for the star scores the whole message has to match, so rewording it in the loader
    // means changing it here as well.
    const std::vector<std::pair<std::string, std::string>> targets = {
        {R"([{"type":"BONUS_6P","value":1}])", "levels.json: /levels/0/targets/0/type: expected a bonus the level can show (add BONUS_6P to boardBonuses)"},
        {R"([{"type":"BASKET_UNLOCK","value":1}])", "levels.json: /levels/0/targets/0/type: expected a target the match can count (not NONE or BASKET_UNLOCK)"},
        {R"([])", "levels.json: /levels/0/targets: expected at least one target"},
        {R"([{"type":"GOALS","value":0}])", "levels.json: /levels/0/targets/0/value: expected a whole number from 1 to 99999, found 0"},
        {R"([{"type":"GOALS","value":100000}])", "levels.json: /levels/0/targets/0/value: expected a whole number from 1 to 99999, found 100000"},
    };
    for (const auto& [t, message] : targets) {
        const std::string text = R"({"levels":[{"limit":{"type":"BALL","limitBall":5},"shootPos":{"type":"FREE_THROW"},"targets":)" +
                                 t + R"(,"starScores":[6,10,14]}]})";
        try {
            LevelAssistant::LoadLevelsConfig(ConfigFile::FromText("levels.json", text).root());
            ADD_FAILURE() << "accepted: " << t;
        } catch (const ConfigError& e) {
            EXPECT_EQ(std::string(e.what()), message);
        }
    }
    // Indexes in the path count from zero. In 6, 6, 14 the second score fails to exceed the first,
    // so the error points at starScores/1.
    const std::vector<std::pair<std::string, std::string>> stars = {
        {"[6,10]", "levels.json: /levels/0/starScores: expected three scores for one, two and three stars"},
        {"[6,6,14]", "levels.json: /levels/0/starScores/1: expected ascending scores above 0"},
    };
    for (const auto& [s, message] : stars) {
        const std::string text = R"({"levels":[{"limit":{"type":"BALL","limitBall":5},"shootPos":{"type":"FREE_THROW"},"targets":[{"type":"GOALS","value":3}],"starScores":)" +
                                 s + "}]}";
        try {
            LevelAssistant::LoadLevelsConfig(ConfigFile::FromText("levels.json", text).root());
            ADD_FAILURE() << "accepted: " << s;
        } catch (const ConfigError& e) {
            EXPECT_EQ(std::string(e.what()), message);
        }
    }
}

TEST(LevelCatalogue, TheShippedJourneyGrowsAndUsesEveryFeature) {
    test::PlayerWorld world;
    const auto levels = Level::all().All();
    ASSERT_GE(levels.size(), 60u);
    std::set<int> limits, targets, spots, guides;
    // Zero means none seen yet, which works because level ids start at 1. If no level had a moving
    // board, the check for an id above 5 would fail on that zero.
    int firstMovingBoard = 0, firstMovingBasket = 0, recommended = 0;
    for (const LevelProfile* p : levels) {
        limits.insert(static_cast<int>(p->limit.type));
        spots.insert(static_cast<int>(p->shootPos.type));
        for (const auto& t : p->targets) targets.insert(static_cast<int>(t.type));
        if (p->hasGuide) {
            guides.insert(p->levelId);
            EXPECT_EQ(p->guideId, p->levelId);
        }
        if (!firstMovingBoard && p->board.cfg.moveType != BackboardMoveType::NONE) firstMovingBoard = p->levelId;
        if (!firstMovingBasket && p->basket.cfg.moveType != BasketMoveType::NONE) firstMovingBasket = p->levelId;
        if (p->board.cfg.moveType != BackboardMoveType::NONE) {
            // A moving board needs a curve on at least one axis; the other may be empty.
            EXPECT_FALSE(p->board.cfg.moveCurve.curveX.empty() && p->board.cfg.moveCurve.curveY.empty());
        }
        recommended += p->recommendBall ? 1 : 0;
        EXPECT_LT(p->starScores[0], p->starScores[1]);
        EXPECT_LT(p->starScores[1], p->starScores[2]);
        float total = 0.0f;
        for (const auto& b : p->boardBonuses) total += b.prob;
        // The small margin absorbs float rounding when weights such as 0.1 are added up to exactly
        // 1.
        EXPECT_LE(total, 1.0001f) << p->levelId;
    }
    // An exact set: it fails both when a kind of limit goes unused and when a level has one
    // outside these three.
    EXPECT_EQ(limits, (std::set<int>{1, 2, 3}));
    for (int t = 1; t <= 15; ++t) {
        // Left out because the loader refuses it as a target, so no loaded level can have it.
        if (t != static_cast<int>(LevelTargetType::BASKET_UNLOCK)) {
            EXPECT_TRUE(targets.count(t)) << k_LevelTargetTypeNames[t];
        }
    }
    EXPECT_EQ(spots.size(), 5u);
    EXPECT_EQ(guides, (std::set<int>{1, 3, 4, 9, 10}));
    EXPECT_GT(firstMovingBoard, 5);
    EXPECT_GT(firstMovingBasket, firstMovingBoard);
    EXPECT_GE(recommended, 5);
    // Later levels ask for more: the three-star score of the last ten outgrows that of the first ten.
    int early = 0, late = 0;
    // With at least 60 levels the two groups can't overlap: for 60 they are indexes 0 to 9 and 50
    // to 59.
    for (int i = 0; i < 10; ++i) {
        early += levels[i]->starScores[2];
        late += levels[levels.size() - 1 - i]->starScores[2];
    }
    EXPECT_GT(late, 2 * early);
    // Chests every few levels.
    const auto chests = LevelStageReward::all().All();
    ASSERT_GE(chests.size(), 10u);
    int previous = 0;
    for (const auto* c : chests) {
        // Since previous starts at 0, the first chest has to come by level 6, and later gaps are
        // at most 6 levels.
        EXPECT_LE(c->levelId - previous, 6);
        EXPECT_FALSE(c->rewards.empty());
        previous = c->levelId;
    }
}

TEST(LevelCatalogue, AChestRewardGrantsThroughThePlayerRecord) {
    test::PlayerWorld world;
    const LevelStageRewardProfile& chest = *LevelStageReward::all().Find(1);
    UserData::share->AddItems(chest.rewards);
    int coins = 0;
    for (const auto& r : chest.rewards)
        if (r.item->itemtype == GameItemType::MONEY && r.item->itemID == 0) coins += r.itemNum;
    // Keeps the next check from passing as 0 equal to 0. That check also relies on a new world
    // starting without coins.
    EXPECT_GT(coins, 0);
    EXPECT_EQ(UserData::share->Coin(), coins);
}
