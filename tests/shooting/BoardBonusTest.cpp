/*
 * Checks how a list of weights becomes a bonus on the board. Init takes the weights and their
 * total, Draw makes a random choice, and Pick makes the same kind of choice from a given number,
 * so the bounds can be tested without chance. A choice that matches no weight leaves the current
 * bonus alone, so the tests call Hide first where they need the result of one draw alone.
 */
#include <gtest/gtest.h>

#include <map>

#include "core/Random.h"
#include "shooting/BoardBonus.h"

namespace swish {
namespace {

BoardBonus Bonus(BoardBonusType type, float prob, int value = 2) {
    BoardBonus b;
    b.cfg.type = type;
    b.cfg.value = value;
    b.prob = prob;
    return b;
}

TEST(BoardBonusDraw, CannotActivateBeforeInit) {
    BoardBonusDraw draw;
    EXPECT_FALSE(draw.CanActiveBonus());
    EXPECT_FALSE(draw.Draw());
    EXPECT_FALSE(draw.CurrentBonus().has_value());
}

// With no weight to match, the total is still raised to 1. Draw returns true because a draw took
// place, which does not mean that a bonus was found.
TEST(BoardBonusDraw, WeightsSummingToZeroOrNothingNeverYieldABonus) {
    for (const auto& list : {std::vector<BoardBonus>{}, std::vector<BoardBonus>{Bonus(BoardBonusType::BONUS_2P, 0.0f),
                                                                                 Bonus(BoardBonusType::BONUS_4P, 0.0f)}}) {
        BoardBonusDraw draw;
        draw.Init(list);
        EXPECT_FLOAT_EQ(draw.totalProb(), 1.0f);
        EXPECT_TRUE(draw.CanActiveBonus());
        Random::Seed(7);
        for (int i = 0; i < 500; ++i) {
            EXPECT_TRUE(draw.Draw());
            ASSERT_FALSE(draw.CurrentBonus().has_value());
        }
        // The edges of the range too.
        draw.Pick(0.0f);
        draw.Pick(1.0f);
        EXPECT_FALSE(draw.CurrentBonus().has_value());
    }
}

// A total above 1 is kept, not scaled down: rolls up to 1 take the first bonus and those from
// there to 2 the second.
TEST(BoardBonusDraw, WeightsSummingToTwoSplitTheDrawsEvenly) {
    BoardBonusDraw draw;
    draw.Init({Bonus(BoardBonusType::BONUS_2P, 1.0f), Bonus(BoardBonusType::BONUS_6P, 1.0f)});
    EXPECT_FLOAT_EQ(draw.totalProb(), 2.0f);
    Random::Seed(11);
    std::map<BoardBonusType, int> seen;
    const int n = 4000;
    for (int i = 0; i < n; ++i) {
        draw.Hide();
        draw.Draw();
        ASSERT_TRUE(draw.CurrentBonus().has_value());
        ++seen[draw.CurrentBonus()->cfg.type];
    }
    // For 4000 fair draws the standard deviation is about 0.008, so 0.04 leaves room for about
    // five of them.
    EXPECT_NEAR(seen[BoardBonusType::BONUS_2P] / double(n), 0.5, 0.04);
    EXPECT_NEAR(seen[BoardBonusType::BONUS_6P] / double(n), 0.5, 0.04);
}

TEST(BoardBonusDraw, PickSelectsByRunningSumWithUpperBoundsIncluded) {
    BoardBonusDraw draw;
    draw.Init({Bonus(BoardBonusType::BONUS_2P, 0.5f), Bonus(BoardBonusType::BONUS_4P, 0.25f),
               Bonus(BoardBonusType::BONUS_6P, 0.25f)});
    // The running sums are 0.5, 0.75 and 1.0, and each pick takes the first entry whose sum is not
    // below it.
    const struct {
        float r;
        BoardBonusType expected;
    } cases[] = {
        {0.01f, BoardBonusType::BONUS_2P}, {0.5f, BoardBonusType::BONUS_2P},  // on the bound: this one
        {0.51f, BoardBonusType::BONUS_4P}, {0.75f, BoardBonusType::BONUS_4P},
        {0.76f, BoardBonusType::BONUS_6P}, {1.0f, BoardBonusType::BONUS_6P},
    };
    for (const auto& c : cases) {
        draw.Hide();
        draw.Pick(c.r);
        ASSERT_TRUE(draw.CurrentBonus().has_value()) << c.r;
        EXPECT_EQ(draw.CurrentBonus()->cfg.type, c.expected) << c.r;
    }
}

TEST(BoardBonusDraw, ShortfallBelowOneIsTheChanceOfNoBonusAndKeepsTheCurrentOne) {
    BoardBonusDraw draw;
    // The weights sum to 0.3, so a roll in the range up to 1 finds a bonus about three times in
    // ten. 0.1 falls within the first weight's 0.2.
    draw.Init({Bonus(BoardBonusType::BONUS_TIME, 0.2f, 5), Bonus(BoardBonusType::BONUS_BALL, 0.1f, 1)});
    EXPECT_FLOAT_EQ(draw.totalProb(), 1.0f);
    draw.Pick(0.1f);
    ASSERT_TRUE(draw.CurrentBonus().has_value());
    EXPECT_EQ(draw.CurrentBonus()->cfg.type, BoardBonusType::BONUS_TIME);
    draw.Pick(0.9f);  // matches nothing: the bonus on show stays
    ASSERT_TRUE(draw.CurrentBonus().has_value());
    EXPECT_EQ(draw.CurrentBonus()->cfg.type, BoardBonusType::BONUS_TIME);

    Random::Seed(3);
    int found = 0;
    const int n = 4000;
    for (int i = 0; i < n; ++i) {
        draw.Hide();
        draw.Draw();
        found += draw.CurrentBonus().has_value() ? 1 : 0;
    }
    EXPECT_NEAR(found / double(n), 0.3, 0.03);
}

}  // namespace
}  // namespace swish
