/*
 * Checks the match record of one player: the fire meter, the points of a goal, the running counts
 * and streaks, and the report section that shows them. Events enter through RecordShot, RecordGoal
 * and RecordMiss, or through ScoreGoal where scoring alone is under test. The meter ties the parts
 * together: goals fill it, a full meter lights the fire and doubles the points, and an empty one
 * puts it out.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/runtime/StateReport.h"
#include "shooting/GamePlayer.h"

namespace swish {
namespace {

BoardBonus Bonus(BoardBonusType type, int value) {
    BoardBonus b;
    b.cfg.type = type;
    b.cfg.value = value;
    b.prob = 1.0f;
    return b;
}

TEST(GamePlayerFireMeter, ClampsAndSwitchesTheFireAtTheEnds) {
    const struct {
        float set;
        float stored;
        bool fire;
        int factor;
    } cases[] = {
        {150.0f, 100.0f, true, 2}, {-5.0f, 0.0f, false, 1}, {100.0f, 100.0f, true, 2},
        {50.0f, 50.0f, false, 1},  {0.0f, 0.0f, false, 1},
    };
    for (const auto& c : cases) {
        // A fresh player for each row keeps the fire from carrying over: 50 lies between the ends,
        // where the fire stays as it was, so it is unlit here but would stay lit after a 100.
        GamePlayer p;
        p.SetMP(c.set);
        EXPECT_FLOAT_EQ(p.MP(), c.stored) << c.set;
        EXPECT_EQ(p.IsFire(), c.fire) << c.set;
        EXPECT_EQ(p.scoreFactor, c.factor) << c.set;
    }
}

TEST(GamePlayerFireMeter, FireLastsUntilTheMeterIsEmptyAndGoalsAddNothingMeanwhile) {
    GamePlayer p;
    p.ScoreGoal(GoalType::NORMAL, nullptr);
    EXPECT_FLOAT_EQ(p.MP(), 50.0f);
    EXPECT_FALSE(p.IsFire());
    p.ScoreGoal(GoalType::NORMAL, nullptr);  // two goals fill an empty meter
    EXPECT_TRUE(p.IsFire());
    p.SetMP(p.MP() - 30.0f);
    EXPECT_TRUE(p.IsFire());  // still burning between the ends
    EXPECT_EQ(p.scoreFactor, 2);
    // Burning at 70, a goal still scores but does not refill the meter, so scoring cannot prolong
    // the fire.
    p.ScoreGoal(GoalType::PERFECT, nullptr);
    EXPECT_FLOAT_EQ(p.MP(), 70.0f);
    p.SetMP(0.0f);
    EXPECT_FALSE(p.IsFire());
    EXPECT_EQ(p.scoreFactor, 1);
}

TEST(GamePlayerScoring, PointsByGoalTypeFactorAndBoardBonus) {
    const BoardBonus fourPoints = Bonus(BoardBonusType::BONUS_4P, 4);
    const BoardBonus moreTime = Bonus(BoardBonusType::BONUS_TIME, 5);
    const struct {
        const char* name;
        GoalType type;
        bool onFire;
        const BoardBonus* bonus;
        // Points are the base plus the bonus value, times the factor, with a base of 3 for a clean
        // goal and 2 otherwise. A bank shot with the four-point bonus gives 2 + 4 = 6, and 12 on
        // fire. A time bonus is collected but adds no points, so on fire it gives 2 * 2 = 4.
        int points;
        bool collects;
    } cases[] = {
        {"clean", GoalType::PERFECT, false, nullptr, 3, false},
        {"clean on fire", GoalType::PERFECT, true, nullptr, 6, false},
        {"ring", GoalType::NORMAL, false, &fourPoints, 2, false},  // only a bank shot collects
        {"bank", GoalType::HITBOARD, false, nullptr, 2, false},
        {"bank with points", GoalType::HITBOARD, false, &fourPoints, 6, true},
        {"bank with points on fire", GoalType::HITBOARD, true, &fourPoints, 12, true},
        {"bank with time", GoalType::HITBOARD, true, &moreTime, 4, true},
    };
    for (const auto& c : cases) {
        GamePlayer p;
        if (c.onFire) p.SetMP(100.0f);
        const GoalScore s = p.ScoreGoal(c.type, c.bonus);
        EXPECT_EQ(s.points, c.points) << c.name;
        EXPECT_EQ(p.score, c.points) << c.name;
        EXPECT_EQ(s.collected.has_value(), c.collects) << c.name;
        EXPECT_EQ(p.BoardBonusCount(), c.collects ? 1 : 0) << c.name;
        // The guard also protects the dereference, as some rows hold a null bonus, and asking for
        // a kind would enter it with zero.
        if (c.collects) {
            EXPECT_EQ(p.GetBonusNum(c.bonus->cfg.type), 1) << c.name;
        }
        EXPECT_EQ(p.clearGoals, c.type == GoalType::PERFECT ? 1 : 0) << c.name;
        EXPECT_EQ(p.boardGoals, c.type == GoalType::HITBOARD ? 1 : 0) << c.name;
    }
}

TEST(GamePlayerScoring, CleanStreakBreaksOnAnyOtherGoal) {
    GamePlayer p;
    p.ScoreGoal(GoalType::PERFECT, nullptr);
    p.ScoreGoal(GoalType::PERFECT, nullptr);
    EXPECT_EQ(p.clearCombo, 2);
    p.ScoreGoal(GoalType::HITBOARD, nullptr);
    EXPECT_EQ(p.clearCombo, 0);
    EXPECT_EQ(p.boardGoalCombo, 1);
}

TEST(GamePlayerRecord, ShotsGoalsAndMissesKeepEveryCountAndCombo) {
    // A run of events and the record after each: shots, goals, combo, best combo, clean and bank
    // streaks, score.
    enum class Ev { Shot, Ring, Clean, Bank, Miss };
    const struct {
        Ev ev;
        // Score trace: two clean goals give 3 + 3, the bank goal on fire adds 2 * 2 for 10, and
        // the ring goal after the miss adds another 4 for 14, so a miss breaks the combos but
        // leaves the fire burning.
        int shots, goals, combo, maxCombo, clearCombo, boardGoalCombo, score;
    } steps[] = {
        {Ev::Shot, 1, 0, 0, 0, 0, 0, 0},   {Ev::Clean, 1, 1, 1, 1, 1, 0, 3},
        {Ev::Shot, 2, 1, 1, 1, 1, 0, 3},   {Ev::Clean, 2, 2, 2, 2, 2, 0, 6},  // the meter is full now
        {Ev::Shot, 3, 2, 2, 2, 2, 0, 6},   {Ev::Bank, 3, 3, 3, 3, 0, 1, 10},  // on fire: doubled
        {Ev::Shot, 4, 3, 3, 3, 0, 1, 10},  {Ev::Miss, 4, 3, 0, 3, 0, 0, 10},  // the best combo stays
        {Ev::Shot, 5, 3, 0, 3, 0, 0, 10},  {Ev::Ring, 5, 4, 1, 3, 0, 0, 14},
    };
    GamePlayer p;
    int i = 0;
    for (const auto& s : steps) {
        // Names the failing row, since the checks below are the same for each step.
        SCOPED_TRACE(i++);
        switch (s.ev) {
            case Ev::Shot: p.RecordShot(); break;
            case Ev::Ring: p.RecordGoal(GoalType::NORMAL, nullptr); break;
            case Ev::Clean: p.RecordGoal(GoalType::PERFECT, nullptr); break;
            case Ev::Bank: p.RecordGoal(GoalType::HITBOARD, nullptr); break;
            case Ev::Miss: p.RecordMiss(); break;
        }
        EXPECT_EQ(p.shots, s.shots);
        EXPECT_EQ(p.goals, s.goals);
        EXPECT_EQ(p.combo, s.combo);
        EXPECT_EQ(p.maxCombo, s.maxCombo);
        EXPECT_EQ(p.clearCombo, s.clearCombo);
        EXPECT_EQ(p.boardGoalCombo, s.boardGoalCombo);
        EXPECT_EQ(p.score, s.score);
    }
    EXPECT_EQ(p.clearGoals, 2);
    EXPECT_EQ(p.boardGoals, 1);
}

TEST(GamePlayerRecord, AGoalSaysWhetherTheFireWasLitBeforeIt) {
    GamePlayer p;
    EXPECT_FALSE(p.RecordGoal(GoalType::NORMAL, nullptr).onFire);
    // The goal that fills the meter lights the fire but was not scored on it.
    EXPECT_FALSE(p.RecordGoal(GoalType::NORMAL, nullptr).onFire);
    ASSERT_TRUE(p.IsFire());
    EXPECT_TRUE(p.RecordGoal(GoalType::NORMAL, nullptr).onFire);
    // Counting a burned net is a separate call: the goal on fire above left burnNetCount at 0, or
    // this would read 2.
    p.RecordNetBurned();
    EXPECT_EQ(p.burnNetCount, 1);
}

TEST(GamePlayerRecord, TheReportSectionShowsTheNamedPlayerOrNothingYet) {
    const GamePlayer* shown = nullptr;
    // The section reads shown by reference when a report is collected, so changing the pointer
    // changes what is reported. It has to be removed before shown and the player go out of scope.
    const int token = GamePlayer::AddReportSection("recordUnderTest", [&] { return shown; });
    EXPECT_EQ(StateReport::Collect()["recordUnderTest"], nlohmann::ordered_json::object());

    GamePlayer p;
    p.RecordShot();
    p.SetMP(100.0f);
    const BoardBonus sixPoints = Bonus(BoardBonusType::BONUS_6P, 6);
    // The meter was filled beforehand, so this scores (2 + 6) * 2 = 16.
    p.RecordGoal(GoalType::HITBOARD, &sixPoints);
    shown = &p;
    const nlohmann::ordered_json j = StateReport::Collect()["recordUnderTest"];
    StateReport::RemoveSection(token);
    EXPECT_EQ(j["score"], 16);
    EXPECT_EQ(j["scoreFactor"], 2);
    EXPECT_EQ(j["shots"], 1);
    EXPECT_EQ(j["goals"], 1);
    EXPECT_EQ(j["clearGoals"], 0);
    EXPECT_EQ(j["boardGoals"], 1);
    EXPECT_EQ(j["maxCombo"], 1);
    EXPECT_EQ(j["boardGoalCombo"], 1);
    EXPECT_EQ(j["MP"], 100.0);
    EXPECT_EQ(j["IsFire"], true);
    EXPECT_EQ(j["boardBonusDic"]["BONUS_6P"], 1);
    EXPECT_EQ(j["boardBonusCount"], 1);
    EXPECT_FALSE(StateReport::Collect().contains("recordUnderTest"));
}

TEST(GamePlayer, ResetClearsTheMatchButKeepsTheSpotAndMeterSpeeds) {
    GamePlayer p;
    p.posIndex = 4;
    p.mpIncreaseSpeed = 25.0f;
    p.mpDecreaseSpeed = 7.0f;
    // The counts get nonzero values first, since a fresh record would pass the zero checks without
    // Reset doing anything.
    p.shots = p.goals = p.clearGoals = p.boardGoals = 3;
    p.combo = p.maxCombo = p.clearCombo = p.boardGoalCombo = 2;
    p.burnNetCount = 1;
    p.SetMP(100.0f);
    p.ScoreGoal(GoalType::HITBOARD, nullptr);
    p.AddBoardBonus(BoardBonusType::BONUS_6P, 2);
    p.Reset();
    EXPECT_EQ(p.posIndex, 4);
    EXPECT_FLOAT_EQ(p.mpIncreaseSpeed, 25.0f);
    EXPECT_FLOAT_EQ(p.mpDecreaseSpeed, 7.0f);
    for (int v : {p.shots, p.goals, p.clearGoals, p.boardGoals, p.combo, p.maxCombo, p.clearCombo,
                  p.boardGoalCombo, p.burnNetCount, p.score, p.BoardBonusCount()})
        EXPECT_EQ(v, 0);
    EXPECT_TRUE(p.boardBonusDic.empty());
    EXPECT_FLOAT_EQ(p.MP(), 0.0f);
    EXPECT_FALSE(p.IsFire());
    EXPECT_EQ(p.scoreFactor, 1);
}

TEST(GamePlayer, AskingForAnUncollectedBonusEntersItWithZero) {
    GamePlayer p;
    // The read itself inserts the kind, so a lookup changes boardBonusDic, and code going over its
    // entries has to accept zeros.
    EXPECT_EQ(p.GetBonusNum(BoardBonusType::BONUS_BALL), 0);
    EXPECT_EQ(p.boardBonusDic.count(BoardBonusType::BONUS_BALL), 1u);
    p.AddBoardBonus(BoardBonusType::BONUS_BALL, 2);
    p.AddBoardBonus(BoardBonusType::BONUS_2P, 1);
    // The sum of the amounts, 2 + 1, not the number of kinds.
    EXPECT_EQ(p.BoardBonusCount(), 3);
}

}  // namespace
}  // namespace swish
