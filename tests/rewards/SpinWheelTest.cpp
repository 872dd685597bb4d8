/*
 * Tests the wheel's two halves apart from money and saved data: drawing a cell by weight, and
 * moving the highlight until it stops there. PickSpinCell maps one number to a cell, DrawSpinCell
 * repeats random draws while the caller's predicate refuses the result, and SpinWheel is handed a
 * finished index and only animates towards it. Seeds keep the random tests repeatable.
 */
#include <gtest/gtest.h>

#include <set>

#include "core/Log.h"
#include "core/Random.h"
#include "rewards/SpinWheel.h"

using namespace swish;

TEST(SpinDraw, TheDrawFallsInTheCellWhoseWeightBandHoldsIt) {
    const std::vector<float> probs = {0.5f, 0.3f, 0.2f};
    struct Case {
        float r;
        int expected;
    } cases[] = {{0.5f, 0}, {0.01f, 0}, {0.7f, 1}, {0.8f, 1}, {0.81f, 2}, {1.0f, 2}};
    // The running sums form the bands (0, 0.5], (0.5, 0.8] and (0.8, 1], so 0.8 still belongs to
    // cell 1 and 0.81 to cell 2. The previous cell 7 isn't in the list, so falling back to it
    // would show at once.
    for (const Case& c : cases) EXPECT_EQ(PickSpinCell(probs, c.r, 7), c.expected) << "r = " << c.r;
    // r = 0 lies in no band (each band is open below): the previous cell stands.
    EXPECT_EQ(PickSpinCell(probs, 0.0f, 2), 2);
    // Weights adding up to less than the draw leave the previous cell too.
    EXPECT_EQ(PickSpinCell({0.2f, 0.2f}, 0.9f, 1), 1);
    // A cell without weight is never chosen, even at its boundary.
    EXPECT_EQ(PickSpinCell({0.5f, 0.0f, 0.5f}, 0.5f, 9), 0);
    EXPECT_EQ(PickSpinCell({0.5f, 0.0f, 0.5f}, 0.51f, 9), 2);
}

TEST(SpinDraw, AnOwnedBallIsDrawnAgainUntilAnotherCellWinsAndTheDrawsAreLogged) {
    const std::vector<float> probs = {0.1f, 0.1f, 0.1f, 0.1f, 0.1f, 0.1f, 0.1f, 0.3f};
    auto refused = [](int i) { return i == 7; };  // cell 7 is a ball the player owns
    Random::Seed(4);
    for (int spin = 0; spin < 200; ++spin) {
        LogCapture log;
        const int won = DrawSpinCell(probs, refused, 0);
        EXPECT_NE(won, 7);
        ASSERT_FALSE(log.Lines().empty());
        EXPECT_EQ(log.Lines().back(), "********reward index: " + std::to_string(won));
        // rfind with position 0 tests for a prefix: the log starts with a draw and ends with the
        // accepted index, with room for refused draws between.
        EXPECT_EQ(log.Lines().front().rfind("********random prob: ", 0), 0u);
    }
}

TEST(SpinDraw, AWheelWithNothingToWinStopsDrawing) {
    LogCapture log;
    // Cell 0 has no weight and cell 1 is refused, so no draw can succeed. The call must still
    // return, and what it returns is the refused index 1.
    const int won = DrawSpinCell({0.0f, 1.0f}, [](int i) { return i == 1; }, 0);
    EXPECT_EQ(won, 1);
    EXPECT_TRUE(log.Contains("no cell that can be won"));
}

TEST(SpinDraw, WeightsShapeHowOftenCellsWin) {
    const std::vector<float> probs = {0.5f, 0.3f, 0.2f};
    Random::Seed(11);
    int counts[3] = {};
    for (int i = 0; i < 20000; ++i) {
        LogCapture quiet;
        ++counts[DrawSpinCell(probs, [](int) { return false; }, 0)];
    }
    // With 20000 draws the standard deviation of a share is at most about 0.0035, so 0.02 leaves
    // more than five of them.
    EXPECT_NEAR(counts[0] / 20000.0, 0.5, 0.02);
    EXPECT_NEAR(counts[1] / 20000.0, 0.3, 0.02);
    EXPECT_NEAR(counts[2] / 20000.0, 0.2, 0.02);
}

TEST(SpinWheelSteps, RunsAtLeastThreeSecondsAndStopsOnTheReward) {
    for (int reward = 0; reward < SpinWheel::k_cellCount; ++reward) {
        SpinWheel wheel;
        wheel.Start(reward);
        const float dt = 1.0f / 60.0f;
        float t = 0.0f;
        bool stopped = false;
        // The ten-second limit turns an endless roll into a failed assertion.
        while (!stopped && t < 10.0f) {
            stopped = wheel.Update(dt);
            t += dt;
        }
        ASSERT_TRUE(stopped) << reward;
        // The small allowance covers the rounding that builds up while t is summed frame by frame.
        EXPECT_GE(t, SpinWheel::k_minRollSeconds - 1e-3f);
        EXPECT_LT(t, SpinWheel::k_minRollSeconds + 8 * 0.1f);  // at most one more lap of steps
        EXPECT_EQ(wheel.current(), reward);
        EXPECT_FALSE(wheel.rolling());
        EXPECT_EQ(wheel.rewardIndex(), reward);
    }
}

TEST(SpinWheelSteps, IdleHighlightMovesOnceASecondAndWrapsAfterTheLastCell) {
    SpinWheel wheel;
    std::set<int> seen;
    // 0.25 has an exact binary form, so four frames make exactly one second and no step slips into
    // a neighbouring frame.
    for (int frame = 0; frame < 4 * 9; ++frame) {  // nine seconds in quarter-second frames
        EXPECT_FALSE(wheel.Update(0.25f));
        seen.insert(wheel.current());
    }
    EXPECT_EQ(seen.size(), 8u);
    EXPECT_EQ(wheel.current(), 1);  // nine steps: 0 → 1 … 7 → 0 → 1
}
