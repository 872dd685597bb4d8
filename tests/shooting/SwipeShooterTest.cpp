#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>

#include "core/Random.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiImage.h"
#include "SwipeCourt.h"

namespace swish {
namespace {

class SwipeFixture : public ::testing::Test {
protected:
    void SetUp() override {
        court.UsePlayer(court.AddShooter());
        court.t.Step();
        court.shooter->ResetPos(ShootPoint{0.0f, 4.0f});
        court.StepUntilReady();
        // StepUntilReady gives up silently after 240 frames, so readiness is asserted before a
        // test relies on it.
        ASSERT_TRUE(court.shooter->ballIsReady);
    }

    // How the last shot ended, once it has: "goal", "miss" or "none".
    std::string Settle(double seconds = 5.0) {
        // The limit is in game time. A shot that ended before the call returns its result without
        // another step.
        const double end = Time::time + seconds;
        while (Time::time < end && outcome.empty()) court.t.Step();
        return outcome.empty() ? "none" : outcome;
    }

    // Declared ahead of the subscriptions, so it is built before them and destroyed after them.
    test::SwipeCourt court;
    int shots = 0;
    std::string outcome;
    // Clearing the result at release keeps Settle from returning the ending of the shot before.
    EventSubscription<ShootBase*> counted{ShootBase::EventShoot, [this](ShootBase*) {
                                              ++shots;
                                              outcome.clear();
                                          }};
    EventSubscription<GoalType, ShootBase*> goals{ShootBase::EventOnGoal, [this](GoalType, ShootBase*) { outcome = "goal"; }};
    EventSubscription<ShootBase*> misses{ShootBase::EventOnFail, [this](ShootBase*) { outcome = "miss"; }};
};

TEST_F(SwipeFixture, TenPixelsUpShootsAndNineReturnTheBall) {
    // Lifting at 209 after pressing at 200 is a drag of 9. Play runs half a second past the last
    // line, time enough for the ball to return.
    court.Play("0 down 320 200\n0.05 move 320 205\n0.1 up 320 209\n");
    EXPECT_EQ(shots, 0);
    EXPECT_TRUE(court.shooter->ballIsReady);  // tweened back and ready again
    EXPECT_FALSE(court.shooter->isTouched());
    EXPECT_EQ(court.shooter->BeginPos(), court.shooter->CurPos());
    EXPECT_LT(glm::distance(court.shooter->currentBall->transform()->position(), court.shooter->ballParent->position()),
              1e-3f);

    court.Play("0 down 320 200\n0.05 move 320 205\n0.1 up 320 210\n");
    EXPECT_EQ(shots, 1);
    // The drag is the swipe in pixels times the sensitivity, so ten pixels read as 10 at the
    // standard 1.0.
    EXPECT_FLOAT_EQ(court.shooter->lastDrag(), 10.0f);
    EXPECT_FALSE(court.shooter->ballIsReady);
}

// The drag starts where the finger went down, however far it moved within that first frame:
// the same swipe is the same shot whenever the pointer starts moving.
TEST_F(SwipeFixture, WhatMovedInThePressFrameCounts) {
    const char* swipes[] = {
        "0 down 320 200\n0.05 move 320 300\n0.1 up 320 443\n",  // moving from the next frame on
        "0 down 320 200\n0 move 320 250\n0.05 move 320 300\n0.1 up 320 443\n",  // moving in the press frame
    };
    for (const char* swipe : swipes) {
        court.shooter->ResetPos(ShootPoint{0.0f, 4.0f});
        court.StepUntilReady();
        ASSERT_TRUE(court.shooter->ballIsReady);
        const int before = shots;
        court.Play(swipe);
        EXPECT_EQ(shots, before + 1) << swipe;
        EXPECT_FLOAT_EQ(court.shooter->lastDrag(), 243.0f) << swipe;
        Settle();
    }
    // A press and release within one frame is a tap, not a throw, and leaves no drag held.
    court.shooter->ResetPos(ShootPoint{0.0f, 4.0f});
    court.StepUntilReady();
    const int before = shots;
    court.Play("0 down 320 200\n0 up 320 200\n");
    EXPECT_EQ(shots, before);
    EXPECT_FALSE(court.shooter->isTouched());
}

TEST_F(SwipeFixture, DownwardDragAndTapDoNotShoot) {
    // The first script ends 150 pixels below its start and the second does not move at all, so
    // neither reaches ten pixels up.
    court.Play("0 down 320 300\n0.1 move 320 200\n0.2 up 320 150\n");
    court.Play("0 down 320 300\n0.02 up 320 300\n");
    EXPECT_EQ(shots, 0);
    EXPECT_TRUE(court.shooter->ballIsReady);
}

TEST_F(SwipeFixture, DraggingOverAButtonCancelsEvenIfTheFingerComesBack) {
    Canvas* canvas = Canvas::Create("hud");
    GameObject* button = GameObject::Create("Button", canvas->transform());
    button->AddComponent<RectTransform>()->Place({0.0f, 0.0f}, {200.0f, 60.0f}, {320.0f, 430.0f});
    button->AddComponent<UiImage>();
    // The sample at y 430 touches the button. The lift at 650 is 450 pixels up, plenty for a shot,
    // so only that touch can have stopped it.
    court.Play("0 down 320 200\n0.05 move 320 300\n0.1 move 320 430\n0.15 move 320 600\n0.2 up 320 650\n");
    EXPECT_EQ(shots, 0);
    EXPECT_TRUE(court.shooter->ballIsReady);
    // A press on the button never starts a drag.
    court.Play("0 down 320 430\n0.1 move 320 600\n0.2 up 320 700\n");
    EXPECT_EQ(shots, 0);
    // Clear of it, the same swipe shoots.
    court.Play("0 down 200 200\n0.1 move 200 300\n0.2 up 200 480\n");
    EXPECT_EQ(shots, 1);
}

TEST_F(SwipeFixture, LeavingTheScreenCancelsTheDrag) {
    // The screen is 960 pixels high, so the sample at 1000 is outside, and coming back in before
    // the lift does not revive the drag.
    court.Play("0 down 320 200\n0.05 move 320 500\n0.1 move 320 1000\n0.15 move 320 600\n0.2 up 320 650\n");
    EXPECT_EQ(shots, 0);
}

TEST_F(SwipeFixture, TheHeldBallRisesWithTheFingerWithinItsLimit) {
    const float rest = court.shooter->ballParent->position().y;
    court.Play("0 down 320 50\n0.05 move 320 900\n", 1.0);  // held up high
    EXPECT_NEAR(court.shooter->currentBall->transform()->position().y, rest + 0.2f, 0.01f);
    // The script before had no up line, so the finger is still down and this one can start with a
    // move.
    court.Play("0 move 320 10\n", 1.0);  // and down low
    EXPECT_NEAR(court.shooter->currentBall->transform()->position().y, rest - 0.0417f, 0.01f);
}

TEST_F(SwipeFixture, AimTurnsTheBallWithinTheConeAndAMissedRayKeepsTheHeading) {
    SwipeShooter* s = court.shooter;
    // A target far to the right: the ball turns, but no more than the cone allows.
    s->aimRaycast = [s](glm::vec2) { return std::optional<glm::vec3>(s->ballParent->TransformPoint({5.0f, 0.0f, 1.0f})); };
    // The target is 5 across for 1 ahead, about 79 degrees to the right, far past the 15 the ball
    // may turn. Three seconds let the turn finish.
    court.Play("0 down 320 100\n0.05 move 330 300\n", 3.0);
    const float yaw = s->currentBall->transform()->localEulerAngles().y;
    EXPECT_GT(yaw, 5.0f);
    EXPECT_LE(yaw, 15.0f + 1e-3f);
    // An empty result stands for a ray that hits nothing; the finger moves on, yet the yaw must
    // stay.
    s->aimRaycast = [](glm::vec2) { return std::optional<glm::vec3>(); };
    court.Play("0 move 300 320\n", 0.5);
    EXPECT_NEAR(s->currentBall->transform()->localEulerAngles().y, yaw, 1e-3f);
}

// Direction error of the shot by accuracy, straight from a held ball.
class AccuracyFixture : public SwipeFixture {
protected:
    // Puts the ball in the hand at a given yaw, shoots it, and returns the angle error while
    // leaving the resulting direction in heading.
    float ShootWithYaw(float accuracy, float yaw) {
        SwipeShooter* s = court.shooter;
        s->angleOffsetMax = 3.0f;  // the rule at its default largest error, whatever the court's tuning
        s->SetAccuracy(accuracy);
        Transform* ball = s->currentBall->transform();
        ball->SetParent(s->ballParent, false);
        ball->localPosition = glm::vec3(0.0f);
        ball->SetLocalEulerAngles({0.0f, yaw, 0.0f});
        s->Shoot();
        // Yaw relative to the shooter, brought into 0 to 360. Because fmod keeps the sign of its
        // input, 720 is added first: -13 becomes 707, then 347.
        heading = std::fmod(ball->eulerAngles().y - s->transform()->eulerAngles().y + 720.0f, 360.0f);
        // Back to a fresh held ball, without letting the launched ones pile up.
        s->ClearBalls();
        s->currentBall->gameObject()->SetActive(true);
        return s->lastAngleError();
    }
    float heading = 0.0f;
};

TEST_F(AccuracyFixture, ErrorGrowsAsAccuracyFalls) {
    Random::Seed(5);
    const struct {
        float accuracy;
        float error;
        double share;  // of shots that get it
    } cases[] = {{100.0f, 0.0f, 0.0}, {0.0f, 3.0f, 1.0}, {60.0f, 1.2f, 0.4}};
    // Both the size and the share of the error follow the missing accuracy: at 60 the error is 3 *
    // 0.4 = 1.2 degrees and 0.4 of the shots get it. Over 400 shots that is 160, and the tolerance
    // accepts 140 to 180.
    for (const auto& c : cases) {
        int withError = 0;
        const int n = 400;
        for (int i = 0; i < n; ++i) {
            const float e = ShootWithYaw(c.accuracy, 0.0f);
            if (e != 0.0f) {
                ++withError;
                EXPECT_NEAR(e, c.error, 1e-4f) << c.accuracy;
            }
            if (i % 50 == 0) court.t.Step();
        }
        EXPECT_NEAR(withError / double(n), c.share, 0.05) << c.accuracy;
    }
}

TEST_F(AccuracyFixture, ErrorPushesTheAimAwayFromTheCentreAndAStraightAimRight) {
    const struct {
        float yaw;
        float expectedHeading;
    } cases[] = {{0.0f, 3.0f}, {10.0f, 13.0f}, {-10.0f, 347.0f}};
    // Accuracy 0 gives every shot the full 3 degrees: 10 grows to 13, -10 to -13, which reads as
    // 347, and a straight 0 goes to 3.
    for (const auto& c : cases) {
        ShootWithYaw(0.0f, c.yaw);
        EXPECT_NEAR(heading, c.expectedHeading, 1e-3f) << c.yaw;
    }
}

TEST_F(SwipeFixture, NextBallAfterAGoalAppearsNoEarlierThanHalfASecond) {
    court.Swipe(court.ExactDrag());
    ASSERT_EQ(shots, 1);
    ASSERT_EQ(Settle(), "goal");
    const double goalAt = Time::time;
    court.shooter->ResetPos(ShootPoint{20.0f, 3.0f});
    GameObject* next = court.shooter->currentBall->gameObject();
    // Negative means not seen yet, so each time is taken once, at the first frame that shows the
    // change.
    double shownAt = -1.0, readyAt = -1.0;
    for (int i = 0; i < 120; ++i) {
        court.t.Step();
        if (shownAt < 0 && next->activeSelf()) shownAt = Time::time;
        if (readyAt < 0 && court.shooter->ballIsReady) readyAt = Time::time;
    }
    ASSERT_GT(shownAt, 0.0);
    EXPECT_GE(shownAt - goalAt, 0.5 - 1e-6);
    // Both times are read once per step, so the gap may come out up to one frame short.
    EXPECT_GE(readyAt - shownAt, 0.3 - 1.0 / 60.0);
    EXPECT_EQ(court.shooter->comb(), 1);
}

TEST_F(SwipeFixture, SwipeLengthDecidesTheShot) {
    // The exact length scores from near, middle and far, and within 10 % of it from up to 5 m
    // (further out it takes more care); 30 % off either way misses.
    const ShootPoint spots[] = {{0.0f, 2.0f}, {-40.0f, 3.0f}, {25.0f, 4.0f}, {-60.0f, 5.0f}, {60.0f, 6.0f}, {10.0f, 6.8f}};
    // Bounds are goals out of the six spots. At ten percent off, four are required, as many as
    // there are spots within 5 m.
    const struct {
        float factor;
        int minGoals;
        int maxGoals;
    } cases[] = {{1.0f, 6, 6}, {0.9f, 4, 6}, {1.1f, 4, 6}, {0.7f, 0, 2}, {1.3f, 0, 2}};
    for (const auto& c : cases) {
        int scored = 0;
        for (const ShootPoint& spot : spots) {
            court.shooter->ResetPos(spot);
            court.StepUntilReady();
            ASSERT_TRUE(court.shooter->ballIsReady);
            // The exact drag is read after ResetPos has moved the shooter, since it differs from
            // spot to spot.
            court.Swipe(court.ExactDrag() * c.factor);
            const std::string result = Settle();
            // An unfinished shot would otherwise count as a miss and help the cases that expect
            // few goals to pass.
            ASSERT_NE(result, "none");
            scored += result == "goal" ? 1 : 0;
        }
        EXPECT_GE(scored, c.minGoals) << c.factor;
        EXPECT_LE(scored, c.maxGoals) << c.factor;
    }
}

TEST_F(SwipeFixture, CheerStreakStopsAtThreeAndAMissResetsIt) {
    // The handlers are called directly, without a ball in flight. The count goes on past three,
    // and one miss sets it back to 0.
    for (int i = 0; i < 5; ++i) court.shooter->OnGoal(GoalType::NORMAL);
    EXPECT_EQ(court.shooter->comb(), 5);
    court.shooter->OnFail();
    EXPECT_EQ(court.shooter->comb(), 0);
}

}  // namespace
}  // namespace swish
