/*
 * Drives a swipe shooter with scripted pointer input, frame by frame, and checks which gestures
 * become shots and how the ball moves meanwhile. SwipeFixture brings up a shooter with a ready
 * ball; Play shifts a script to the current time, and the engine's Input hook delivers its events
 * before Driver calls the shooter. Shots are counted through the shoot event. AccuracyFixture
 * skips the gesture and launches a turned ball directly to measure the angle error.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>

#include "core/Random.h"
#include "platform/input/InputScript.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Time.h"
#include "shooting/ShootTest.h"
#include "support/TestEngine.h"

namespace swish {
namespace {

// Calls the shooter every frame, as a mode controller does while play runs.
class Driver : public Behaviour {
public:
    ShootTest* shooter = nullptr;
    void Update() override {
        if (shooter) shooter->UpdateShooter();
    }
};

class SwipeFixture : public ::testing::Test {
protected:
    void SetUp() override {
        // Fixed because the scripts give pixel positions, and the off-screen test relies on 1000
        // lying beyond the height of 960.
        Screen::width = 640;
        Screen::height = 960;
        // BeginFrame comes first so that it cannot clear what this frame's script events deliver.
        // The script member is read anew each frame, which lets Play swap it while the engine
        // runs.
        t.engine.AddHook(EnginePhase::Input, [this] {
            Input::BeginFrame();
            script.Deliver(Time::unscaledTime);
        });
        auto* go = GameObject::Create("Player");
        shooter = go->AddComponent<ShootTest>();
        go->AddComponent<Driver>()->shooter = shooter;
        shooter->Init();
        t.Step();
        shooter->ResetPos(ShootPoint{0.0f, 4.0f});
        StepUntilReady();
    }

    void StepUntilReady() {
        // Bounded, so a shooter that never becomes ready fails the assertion and does not hang the
        // run.
        for (int i = 0; i < 120 && !shooter->ballIsReady; ++i) t.Step();
        ASSERT_TRUE(shooter->ballIsReady);
    }

    // Plays a script whose times are relative to now, then a little more.
    void Play(const std::string& text, double tail = 0.5) {
        std::string shifted;
        const double now = Time::unscaledTime;
        std::istringstream in(text);
        std::string line;
        while (std::getline(in, line)) {
            std::istringstream ls(line);
            double at;
            std::string rest;
            ls >> at;
            std::getline(ls, rest);
            // The rest of the line keeps its leading space, so at time 2.5 the line "0.05 move 320
            // 205" becomes "2.550000 move 320 205".
            shifted += std::to_string(now + at) + rest + "\n";
        }
        std::string error;
        auto parsed = InputScript::Parse(shifted, &error);
        ASSERT_TRUE(parsed) << error;
        script = *parsed;
        t.RunFor(script.events().back().time - now + tail);
    }

    // Declared first and so destroyed last: the script and the event subscription go before the
    // engine.
    test::TestEngine t;
    InputScript script;
    ShootTest* shooter = nullptr;
    int shots = 0;
    EventSubscription<ShootBase*> counted{ShootBase::EventShoot, [this](ShootBase*) { ++shots; }};
};

TEST_F(SwipeFixture, TenPixelsUpShootsAndNineReturnTheBall) {
    Play("0 down 320 200\n0.05 move 320 205\n0.1 up 320 209\n");
    EXPECT_EQ(shots, 0);
    EXPECT_TRUE(shooter->ballIsReady);  // tweened back and ready again
    EXPECT_FALSE(shooter->isTouched());
    EXPECT_EQ(shooter->BeginPos(), shooter->CurPos());

    Play("0 down 320 200\n0.05 move 320 205\n0.1 up 320 210\n");
    EXPECT_EQ(shots, 1);
    // The drag counts from the press at 200, not from the last move at 205, which would give 5.
    EXPECT_FLOAT_EQ(shooter->lastDrag(), 10.0f);
    EXPECT_FALSE(shooter->ballIsReady);
}

TEST_F(SwipeFixture, DownwardDragAndTapDoNotShoot) {
    Play("0 down 320 300\n0.1 move 320 200\n0.2 up 320 150\n");
    Play("0 down 320 300\n0.02 up 320 300\n");
    EXPECT_EQ(shots, 0);
}

TEST_F(SwipeFixture, DraggingOverAButtonCancelsEvenIfTheFingerComesBack) {
    // A button covering heights 400 to 460. The move to 430 lands on it; 600 and 650 are past it,
    // so without a lasting cancel the release would count as a 450 pixel swipe.
    shooter->uiRaycast = [](glm::vec2 p) { return p.y > 400.0f && p.y < 460.0f; };
    Play("0 down 320 200\n0.05 move 320 300\n0.1 move 320 430\n0.15 move 320 600\n0.2 up 320 650\n");
    EXPECT_EQ(shots, 0);
    EXPECT_TRUE(shooter->ballIsReady);
    // A press on the button never starts a drag.
    Play("0 down 320 430\n0.1 move 320 600\n0.2 up 320 700\n");
    EXPECT_EQ(shots, 0);
}

TEST_F(SwipeFixture, LeavingTheScreenCancelsTheDrag) {
    Play("0 down 320 200\n0.05 move 320 500\n0.1 move 320 1000\n0.15 move 320 600\n0.2 up 320 650\n");
    EXPECT_EQ(shots, 0);
}

TEST_F(SwipeFixture, TheBallRisesWithTheFingerWithinItsLimit) {
    const float rest = shooter->ballParent->position().y;
    Play("0 down 320 100\n0.05 move 320 900\n", 1.0);  // held up high
    // The finger rose 800 pixels, but the ball stops 0.2 above its holder.
    EXPECT_NEAR(shooter->currentBall->transform()->position().y, rest + 0.2f, 0.01f);
}

TEST_F(SwipeFixture, AimTurnsTheBallWithinTheConeAndANullHitKeepsTheHeading) {
    // A target far to the right: the ball turns, but no more than the cone allows.
    shooter->aimRaycast = [this](glm::vec2) {
        // In the holder's frame this lies about 79 degrees to the right, far outside the 15 degree
        // limit.
        return std::optional<glm::vec3>(shooter->ballParent->TransformPoint({5.0f, 0.0f, 1.0f}));
    };
    Play("0 down 320 100\n0.05 move 330 300\n", 3.0);
    const float yaw = shooter->currentBall->transform()->localEulerAngles().y;
    EXPECT_GT(yaw, 5.0f);
    EXPECT_LE(yaw, 15.0f + 1e-3f);
    shooter->aimRaycast = [](glm::vec2) { return std::optional<glm::vec3>(); };
    // Starts with a move because the previous script never released: the same drag is still held.
    Play("0 move 300 320\n", 0.5);
    EXPECT_NEAR(shooter->currentBall->transform()->localEulerAngles().y, yaw, 1e-3f);
}

// Direction error of the shot by accuracy, straight from a held ball.
class AccuracyFixture : public SwipeFixture {
protected:
    float ShootWithYaw(float accuracy, float yaw) {
        shooter->SetAccuracy(accuracy);
        Transform* ball = shooter->currentBall->transform();
        // Brings the ball of the previous shot back to its holder, so one ball can be launched
        // again and again without stepping the engine.
        ball->SetParent(shooter->ballParent, false);
        ball->localPosition = glm::vec3(0.0f);
        ball->SetLocalEulerAngles({0.0f, yaw, 0.0f});
        shooter->Shoot();
        return shooter->lastAngleError();
    }
};

TEST_F(AccuracyFixture, ErrorGrowsAsAccuracyFalls) {
    Random::Seed(5);
    const struct {
        float accuracy;
        float error;
        double share;  // of shots that get it
    } cases[] = {{100.0f, 0.0f, 1.0}, {0.0f, 3.0f, 1.0}, {60.0f, 1.2f, 0.4}};
    for (const auto& c : cases) {
        int withError = 0;
        const int n = 2000;
        for (int i = 0; i < n; ++i) {
            const float e = ShootWithYaw(c.accuracy, 0.0f);
            if (e != 0.0f) {
                ++withError;
                EXPECT_NEAR(e, c.error, 1e-4f) << c.accuracy;
            }
        }
        if (c.error == 0.0f) {
            EXPECT_EQ(withError, 0);
        } else {
            // Over 2000 shots the share of 0.4 has a standard deviation of about 0.011, so 0.04
            // leaves ample room, and the fixed seed makes the count repeatable.
            EXPECT_NEAR(withError / double(n), c.share, 0.04) << c.accuracy;
        }
    }
}

TEST_F(AccuracyFixture, ErrorPushesTheAimAwayFromTheCentreAndAStraightAimRight) {
    const struct {
        float yaw;
        float expectedHeading;
    } cases[] = {{0.0f, 3.0f}, {10.0f, 13.0f}, {-10.0f, 347.0f}};
    // Accuracy 0 gives the full 3 degrees on every shot, so no seed is needed. An aim of -10 is
    // pushed to -13, which reads as 347 once wrapped to 0 to 360.
    for (const auto& c : cases) {
        ShootWithYaw(0.0f, c.yaw);
        float heading = std::fmod(shooter->currentBall->transform()->eulerAngles().y + 360.0f, 360.0f);
        EXPECT_NEAR(heading, c.expectedHeading, 1e-3f) << c.yaw;
        // Positive yaw is to the right of the hoop line.
        if (c.yaw == 0.0f) {
            EXPECT_GT(shooter->currentBall->transform()->forward().x, 0.0f);
        }
    }
}

TEST_F(SwipeFixture, NextBallAfterAGoalAppearsNoEarlierThanHalfASecond) {
    Play("0 down 320 200\n0.1 up 320 500\n", 0.1);
    ASSERT_EQ(shots, 1);
    // The goal is staged by hand, as no ball passes a hoop here: the flags are set first, then the
    // outcome is reported and the next spot requested.
    shooter->isShooting = false;
    shooter->onGoal = true;
    shooter->OnGoal(GoalType::NORMAL);
    const double goalAt = Time::time;
    shooter->ResetPos(ShootPoint{20.0f, 3.0f});
    GameObject* next = shooter->currentBall->gameObject();
    double shownAt = -1.0, readyAt = -1.0;
    for (int i = 0; i < 120; ++i) {
        t.Step();
        if (shownAt < 0 && next->activeSelf()) shownAt = Time::time;
        if (readyAt < 0 && shooter->ballIsReady) readyAt = Time::time;
    }
    ASSERT_GT(shownAt, 0.0);
    EXPECT_GE(shownAt - goalAt, 0.5 - 1e-6);
    // Both times are noted only after a whole step, so the gap may read up to one frame short of
    // 0.3 s.
    EXPECT_GE(readyAt - shownAt, 0.3 - 1.0 / 60.0);
    EXPECT_EQ(shooter->comb(), 1);
}

TEST_F(SwipeFixture, CheerStreakStopsAtThreeAndAMissResetsIt) {
    for (int i = 0; i < 5; ++i) shooter->OnGoal(GoalType::NORMAL);
    // The count itself is not capped at three; it goes on to 5.
    EXPECT_EQ(shooter->comb(), 5);
    shooter->OnFail();
    EXPECT_EQ(shooter->comb(), 0);
}

}  // namespace
}  // namespace swish
