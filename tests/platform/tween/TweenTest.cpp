/*
 * Checks easing curves, tween timing, loops, delays, killing, paths and typed text. Tweens are
 * made through the DO helpers, Tweens::To or DelayedCall, advanced by stepping a TestEngine, and
 * read back from the value they drive. The frame a tween is made in does not count towards its
 * time, so the tests that measure progress spend one step first and count from there.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/runtime/Engine.h"
#include "platform/runtime/Time.h"
#include "platform/tween/Tween.h"
#include "support/TestEngine.h"

using namespace swish;

TEST(Ease, CurvesStartAtZeroEndAtOneAndHitKnownMidpoints) {
    struct Case {
        Ease ease;
        float mid;  // value at t = 0.5
    };
    // The Out forms of Quad, Cubic and Back mirror the In forms as 1 - In(1 - t): InCubic gives
    // 0.5 cubed = 0.125 and OutCubic 0.875, InBack -0.0877 and OutBack 1.0877. The InOut curves
    // join their two halves at 0.5.
    for (const Case c : {Case{Ease::Linear, 0.5f}, Case{Ease::InQuad, 0.25f}, Case{Ease::OutQuad, 0.75f},
                         Case{Ease::InOutQuad, 0.5f}, Case{Ease::InCubic, 0.125f}, Case{Ease::OutCubic, 0.875f},
                         Case{Ease::InOutCubic, 0.5f}, Case{Ease::InOutSine, 0.5f}, Case{Ease::OutSine, 0.7071068f},
                         Case{Ease::InBack, -0.0876975f}, Case{Ease::OutBack, 1.0876975f},
                         Case{Ease::InOutBack, 0.5f}, Case{Ease::OutBounce, 0.765625f}}) {
        EXPECT_NEAR(Evaluate(c.ease, 0.0f), 0.0f, 1e-5f) << static_cast<int>(c.ease);
        EXPECT_NEAR(Evaluate(c.ease, 1.0f), 1.0f, 1e-5f) << static_cast<int>(c.ease);
        EXPECT_NEAR(Evaluate(c.ease, 0.5f), c.mid, 1e-4f) << static_cast<int>(c.ease);
    }
    // Out-back overshoots past the end before settling; in-back dips below the start first.
    float peak = 0.0f, dip = 0.0f;
    for (int i = 0; i <= 100; ++i) {
        peak = std::max(peak, Evaluate(Ease::OutBack, i / 100.0f));
        dip = std::min(dip, Evaluate(Ease::InBack, i / 100.0f));
    }
    // At its midpoint the curve is only at 1.0877, so passing 1.09 needs the sampled maximum and
    // not that one known point.
    EXPECT_GT(peak, 1.09f);
    EXPECT_LT(dip, -0.09f);
    // Progress outside 0..1 is clamped, so a late frame never throws a value past the curve's end.
    EXPECT_FLOAT_EQ(Evaluate(Ease::OutQuad, 3.0f), 1.0f);
}

TEST(Tween, ReachesItsEndOnTheLastFrameOfItsDurationAndCompletesOnce) {
    test::TestEngine t;
    auto* go = GameObject::Create("box");
    int completions = 0;
    DOLocalMove(go->transform(), {10, 0, 0}, 1.0f)->SetEase(Ease::Linear)->OnComplete([&] { ++completions; });
    t.Step(1, 0.1f);  // the frame it was made in does not count
    EXPECT_FLOAT_EQ(go->transform()->localPosition.x, 0.0f);
    t.Step(5, 0.1f);
    EXPECT_NEAR(go->transform()->localPosition.x, 5.0f, 1e-3f);
    t.Step(4, 0.1f);
    EXPECT_LT(go->transform()->localPosition.x, 10.0f);
    EXPECT_EQ(completions, 0);
    t.Step(1, 0.1f);
    // Ten counted frames of 0.1 s make up the 1 s: half way after 5, still short after 9, and
    // exactly on the target at the tenth, where the callback runs and the tween leaves the active
    // list.
    EXPECT_FLOAT_EQ(go->transform()->localPosition.x, 10.0f);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(Tweens::ActiveCount(), 0u);
    t.Step(5, 0.1f);
    EXPECT_EQ(completions, 1);
}

TEST(Tween, DelayCapturesTheStartValueWhenTheTweenBegins) {
    test::TestEngine t;
    auto* go = GameObject::Create("box");
    DOLocalMoveX(go->transform(), 10.0f, 1.0f)->SetEase(Ease::Linear)->SetDelay(0.5f);
    t.Step(1, 0.1f);
    t.Step(3, 0.1f);
    go->transform()->localPosition.x = 4.0f;  // moved by someone else during the delay
    t.Step(2, 0.1f);                          // 0.5 s of delay spent; starts from 4
    EXPECT_NEAR(go->transform()->localPosition.x, 4.0f, 1e-3f);
    t.Step(5, 0.1f);
    // Half of the second has passed, so the value is 4 + (10 - 4) * 0.5 = 7. A start value read
    // when the tween was made would have been 0 and given 5.
    EXPECT_NEAR(go->transform()->localPosition.x, 7.0f, 1e-3f);
}

TEST(Tween, LoopsRestartOrPlayBackAndFinishWhereTheLastLoopEnds) {
    struct Case {
        int loops;
        LoopType type;
        float atOnePointFive;  // value after 1.5 s of a 1 s tween from 0 to 10
        float atEnd;
    };
    for (const Case c : {Case{2, LoopType::Restart, 5.0f, 10.0f}, Case{2, LoopType::Yoyo, 5.0f, 0.0f},
                         Case{3, LoopType::Yoyo, 5.0f, 10.0f}}) {
        test::TestEngine t;
        float v = 0.0f;
        bool done = false;
        Tweens::To<float>([&] { return v; }, [&](const float& x) { v = x; }, 10.0f, 1.0f)
            ->SetEase(Ease::Linear)
            ->SetLoops(c.loops, c.type)
            ->OnComplete([&] { done = true; });
        t.Step(1, 0.1f);
        t.Step(15, 0.1f);
        // 1.5 s is half way through the second loop, where a restart going up and a yoyo coming
        // back both read 5; the end value tells them apart. The steps that follow run past the
        // last loop, so a finished tween must also leave its value alone.
        EXPECT_NEAR(v, c.atOnePointFive, 1e-3f) << c.loops;
        t.Step(10 * c.loops, 0.1f);
        EXPECT_NEAR(v, c.atEnd, 1e-3f) << c.loops;
        EXPECT_TRUE(done);
    }
}

TEST(Tween, RealTimeTweensRunWhileTheGameIsPaused) {
    test::TestEngine t;
    float scaled = 0.0f, real = 0.0f;
    Tweens::To<float>([&] { return scaled; }, [&](const float& x) { scaled = x; }, 1.0f, 0.5f);
    Tweens::To<float>([&] { return real; }, [&](const float& x) { real = x; }, 1.0f, 0.5f)->SetUpdate(true);
    t.Step();
    Time::timeScale = 0.0f;
    // Sixty default frames are 1 s of real time, twice the tween's length, while scaled time
    // stands still.
    t.Step(60);
    EXPECT_FLOAT_EQ(scaled, 0.0f);
    EXPECT_FLOAT_EQ(real, 1.0f);
}

TEST(Tween, DiesWithItsTargetAndCanBeKilledOrCompletedByTarget) {
    test::TestEngine t;
    auto* a = GameObject::Create("a");
    auto* b = GameObject::Create("b");
    bool aDone = false, bDone = false;
    DOScale(a->transform(), 2.0f, 1.0f)->OnComplete([&] { aDone = true; });
    DOScale(b->transform(), 3.0f, 1.0f)->OnComplete([&] { bDone = true; });
    t.Step(2);
    GameObject::Destroy(a);
    t.Step(120);
    EXPECT_FALSE(aDone);  // killed, not completed

    DOScale(b->transform(), 3.0f, 1.0f);
    EXPECT_TRUE(Tweens::IsTweening(b));
    // The first tween on b ended during the 120 frames (2 s), so only the new one is counted; true
    // takes it to its end value instead of leaving it where it was.
    EXPECT_EQ(Tweens::Kill(b, true), 1);
    EXPECT_FLOAT_EQ(b->transform()->localScale.x, 3.0f);
    EXPECT_FALSE(Tweens::IsTweening(b));
    EXPECT_TRUE(bDone);  // the first one completed normally before
}

TEST(Tween, RotationTurnsTheShortWayRound) {
    test::TestEngine t;
    auto* go = GameObject::Create("r");
    go->transform()->SetLocalEulerAngles({0, 350, 0});
    DOLocalRotate(go->transform(), {0, 10, 0}, 1.0f)->SetEase(Ease::Linear);
    t.Step(1, 0.1f);
    t.Step(5, 0.1f);
    // Half way between 350 and 10 the short way is 0 (or 360), not 180.
    const glm::vec3 fwd = go->transform()->forward();
    EXPECT_NEAR(fwd.z, 1.0f, 1e-3f);
    EXPECT_NEAR(fwd.x, 0.0f, 1e-3f);
}

TEST(Tween, PathPassesThroughEveryPointAtAnEvenSpeed) {
    SmoothPath path({{0, 0, 0}, {1, 1, 0}, {2, 0, 0}, {3, 1, 0}});
    EXPECT_NEAR(glm::length(path.Evaluate(0.0f) - glm::vec3(0, 0, 0)), 0.0f, 1e-4f);
    EXPECT_NEAR(glm::length(path.Evaluate(1.0f) - glm::vec3(3, 1, 0)), 0.0f, 1e-4f);
    // The middle points lie on the curve.
    float best = 1e9f;
    for (int i = 0; i <= 1000; ++i) best = std::min(best, glm::length(path.Evaluate(i / 1000.0f) - glm::vec3(1, 1, 0)));
    EXPECT_LT(best, 0.01f);
    // Equal steps of progress cover about equal distances.
    const float d1 = glm::length(path.Evaluate(0.10f) - path.Evaluate(0.0f));
    const float d2 = glm::length(path.Evaluate(0.55f) - path.Evaluate(0.45f));
    EXPECT_NEAR(d1, d2, 0.05f * d1 + 0.01f);

    test::TestEngine t;
    auto* go = GameObject::Create("p");
    DOPath(go->transform(), {{1, 1, 0}, {2, 0, 0}}, 1.0f);
    t.Step(1, 0.1f);
    t.Step(10, 0.1f);
    EXPECT_NEAR(glm::length(go->transform()->position() - glm::vec3(2, 0, 0)), 0.0f, 1e-4f);
}

TEST(Tween, TypedTextKeepsMarkupAndCharactersWhole) {
    const std::string s = "Hi <color=#C3FF55>café</color>!";
    // The tags count for nothing, and é, two bytes in UTF-8, counts once: H, i, space, c, a, f, é
    // and ! make 8.
    EXPECT_EQ(TypedLength(s), 8u);
    EXPECT_EQ(TypedPrefix(s, 0), "");
    // A tag comes along as soon as the character before it is shown, so 3 characters already bring
    // the opening tag and 7 bring the closing one.
    EXPECT_EQ(TypedPrefix(s, 3), "Hi <color=#C3FF55>");
    EXPECT_EQ(TypedPrefix(s, 7), "Hi <color=#C3FF55>café</color>");
    EXPECT_EQ(TypedPrefix(s, 99), s);
    EXPECT_EQ(TypedPrefix("1 < 2", 3), "1 <");  // a lone '<' is just a character
}

TEST(Tween, CallbacksMayStartAndKillTweens) {
    test::TestEngine t;
    int second = 0;
    // Held here so that the callback below can reach it. If the kill failed, second would turn to
    // -1 at 5 s; the 430 steps in all run to about 7 s to show that it does not.
    TweenPtr other = Tweens::DelayedCall(5.0f, [&] { second = -1; });
    Tweens::DelayedCall(0.1f, [&] {
        other->Kill();
        Tweens::DelayedCall(0.1f, [&] { second = 1; });
    });
    t.Step(30);
    EXPECT_EQ(second, 1);
    t.Step(400);
    EXPECT_EQ(second, 1);
}
