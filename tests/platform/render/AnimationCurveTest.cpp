// Keyframed curves: values between keys, slopes, and the wrap modes before and after the keys.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/render/AnimationCurve.h"

namespace swish {
namespace {

// No keys gives 0, and a lone key gives its value at times before, on and after it. The slopes of
// 1 on that key must not matter: extended as a line they would give 8 at t=3.
TEST(AnimationCurveTest, EmptyAndSingleKeyCurves) {
    AnimationCurve empty;
    EXPECT_EQ(empty.Evaluate(0.5f), 0.0f);
    AnimationCurve one({{2.0f, 7.0f, 1.0f, 1.0f}});
    for (float t : {-10.0f, 2.0f, 3.0f, 100.0f}) EXPECT_EQ(one.Evaluate(t), 7.0f);
}

TEST(AnimationCurveTest, LinearAndEasedSegments) {
    // Both curves join the same end points, so the table can compare them at equal times. They
    // agree at the ends and the middle and differ between.
    const AnimationCurve line = AnimationCurve::Linear(0.0f, 0.0f, 2.0f, 10.0f);
    const AnimationCurve ease = AnimationCurve::EaseInOut(0.0f, 0.0f, 2.0f, 10.0f);
    struct Case {
        float t, line, ease;
    };
    // With u = t / 2 the eased value is 10 * (3u² - 2u³). At t=0.5, u is 0.25 and the result is 10
    // * (0.1875 - 0.03125) = 1.5625, below the line's 2.5.
    const Case cases[] = {
        {0.0f, 0.0f, 0.0f}, {0.5f, 2.5f, 1.5625f}, {1.0f, 5.0f, 5.0f}, {1.5f, 7.5f, 8.4375f}, {2.0f, 10.0f, 10.0f},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(line.Evaluate(c.t), c.line, 1e-4f) << c.t;
        EXPECT_NEAR(ease.Evaluate(c.t), c.ease, 1e-4f) << c.t;
    }
    // Keys are hit exactly and the eased curve leaves and arrives flat.
    EXPECT_NEAR(ease.Evaluate(0.01f), 0.0f, 0.01f);
    // A straight line would be 0.05 short of 10 here, outside the tolerance, while the eased curve
    // is less than 0.001 short. The check therefore fails if the end slope is not flat.
    EXPECT_NEAR(ease.Evaluate(1.99f), 10.0f, 0.01f);
}

TEST(AnimationCurveTest, WrapModesOutsideTheKeys) {
    // A ramp from 0 at t=1 to 4 at t=3.
    AnimationCurve c = AnimationCurve::Linear(1.0f, 0.0f, 3.0f, 4.0f);
    struct Case {
        WrapMode mode;
        float t, expected;
    };
    // The keys span 2 seconds. Loop at 6.5 is 5.5 past the first key, which leaves 1.5 after two
    // whole spans: t=2.5, value 3. Loop at 5.0 lands on the first key, not the last. PingPong at
    // 5.5 is 0.5 into its second forward run: t=1.5, value 1.
    const Case after[] = {
        {WrapMode::Clamp, 3.5f, 4.0f},   {WrapMode::Clamp, 50.0f, 4.0f},  {WrapMode::Loop, 3.5f, 1.0f},
        {WrapMode::Loop, 5.0f, 0.0f},    {WrapMode::Loop, 6.5f, 3.0f},    {WrapMode::PingPong, 3.5f, 3.0f},
        {WrapMode::PingPong, 5.0f, 0.0f}, {WrapMode::PingPong, 5.5f, 1.0f}, {WrapMode::PingPong, 4.0f, 2.0f},
    };
    for (const Case& k : after) {
        c.postWrapMode = k.mode;
        EXPECT_NEAR(c.Evaluate(k.t), k.expected, 1e-4f) << static_cast<int>(k.mode) << " at " << k.t;
    }
    // Times before the first key need a remainder that is not negative. Loop at 0.5 is -0.5 from
    // the first key and becomes 1.5 into the span, value 3. PingPong mirrors instead, so 0.5 reads
    // as t=1.5, value 1.
    const Case before[] = {
        {WrapMode::Clamp, 0.0f, 0.0f}, {WrapMode::Loop, 0.5f, 3.0f}, {WrapMode::Loop, -1.0f, 0.0f},
        {WrapMode::PingPong, 0.5f, 1.0f}, {WrapMode::PingPong, -1.5f, 3.0f},
    };
    // The loop above leaves PingPong here. The last check of this test needs Clamp after the keys.
    c.postWrapMode = WrapMode::Clamp;
    for (const Case& k : before) {
        c.preWrapMode = k.mode;
        EXPECT_NEAR(c.Evaluate(k.t), k.expected, 1e-4f) << static_cast<int>(k.mode) << " at " << k.t;
    }
    // The wrap before the keys does not change the value after them.
    c.preWrapMode = WrapMode::Loop;
    EXPECT_NEAR(c.Evaluate(10.0f), 4.0f, 1e-4f);
}

TEST(AnimationCurveTest, KeysStayInOrderAndSmoothSlopesFollowNeighbours) {
    AnimationCurve c;
    c.AddKey(2.0f, 4.0f);
    c.AddKey(0.0f, 0.0f);
    // Added last but sorted between the other two, so the returned index is its place in time
    // order. Both neighbours exist by now, which the slope check below relies on.
    const int mid = c.AddKey(1.0f, 1.0f);
    EXPECT_EQ(mid, 1);
    ASSERT_EQ(c.length(), 3);
    EXPECT_EQ(c.keys()[0].time, 0.0f);
    EXPECT_EQ(c.keys()[2].time, 2.0f);
    EXPECT_NEAR(c.keys()[1].outTangent, 2.0f, 1e-5f);  // (4 - 0) / (2 - 0)
    EXPECT_NEAR(c.Evaluate(1.0f), 1.0f, 1e-5f);
    // A key at an existing time replaces it rather than doubling it.
    c.AddKey(Keyframe{1.0f, 3.0f, 0.0f, 0.0f});
    EXPECT_EQ(c.length(), 3);
    EXPECT_NEAR(c.Evaluate(1.0f), 3.0f, 1e-5f);
    c.RemoveKey(1);
    c.RemoveKey(9);  // out of range: nothing
    EXPECT_EQ(c.length(), 2);
}

TEST(AnimationCurveTest, InfiniteSlopeIsAStep) {
    const float inf = std::numeric_limits<float>::infinity();
    // The left key's outgoing slope and the right key's incoming one are infinite. The curve must
    // hold 1 up to the second key's time and take 5 exactly there, with no blend between.
    AnimationCurve c({{0.0f, 1.0f, 0.0f, inf}, {1.0f, 5.0f, inf, 0.0f}});
    EXPECT_EQ(c.Evaluate(0.5f), 1.0f);
    EXPECT_EQ(c.Evaluate(0.999f), 1.0f);
    EXPECT_EQ(c.Evaluate(1.0f), 5.0f);
    // NaN compares false with each key time, yet the answer must still be a real key value: the
    // first.
    EXPECT_EQ(c.Evaluate(std::nanf("")), 1.0f);
}

TEST(AnimationCurveTest, LinearThroughPointsWrapsBeyondTheKeys) {
    AnimationCurve c = AnimationCurve::Linear({{0.0f, 0.0f}, {1.0f, 1.0f}});
    const struct {
        WrapMode wrap;
        float time;
        float expected;
    } cases[] = {
        {WrapMode::Clamp, 5.0f, 1.0f},     {WrapMode::Clamp, -2.0f, 0.0f},
        {WrapMode::Loop, 2.25f, 0.25f},    {WrapMode::Loop, -0.25f, 0.75f},
        {WrapMode::PingPong, 1.25f, 0.75f}, {WrapMode::PingPong, 2.25f, 0.25f},
        {WrapMode::PingPong, -0.25f, 0.25f},
    };
    for (const auto& k : cases) {
        // The table has times on both sides of the keys, so both modes are set together.
        c.preWrapMode = c.postWrapMode = k.wrap;
        EXPECT_NEAR(c.Evaluate(k.time), k.expected, 1e-5) << int(k.wrap) << " at " << k.time;
    }
    EXPECT_FLOAT_EQ(AnimationCurve{}.Evaluate(3.0f), 0.0f);
}

TEST(AnimationCurveTest, SmoothCurvePassesThroughItsPointsAndLoopsSeamlessly) {
    AnimationCurve c =
        AnimationCurve::Smooth({{0.0f, 0.0f}, {0.25f, 1.0f}, {0.5f, 0.0f}, {0.75f, -1.0f}, {1.0f, 0.0f}}, WrapMode::Loop);
    EXPECT_NEAR(c.Evaluate(0.25f), 1.0f, 1e-5);
    EXPECT_NEAR(c.Evaluate(0.75f), -1.0f, 1e-5);
    // Three whole loops after t=0.25, so the same key's value comes back.
    EXPECT_NEAR(c.Evaluate(3.25f), 1.0f, 1e-5);
    // No jump across the seam.
    EXPECT_NEAR(c.Evaluate(0.999f), c.Evaluate(1.001f), 0.02f);
    // Between keys it stays within the swing.
    for (float t = 0.0f; t <= 1.0f; t += 0.01f) EXPECT_LE(std::abs(c.Evaluate(t)), 1.2f);
}

}  // namespace
}  // namespace swish
