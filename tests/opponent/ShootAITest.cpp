#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "core/Random.h"
#include "opponent/ShootAI.h"
#include "platform/physics/Collider.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Resources.h"
#include "shooting/BackboardCore.h"
#include "shooting/BallCore.h"
#include "shooting/CourtBuilder.h"
#include "support/TestEngine.h"

namespace swish {
namespace {

// The opponent alone on a real court, its shots flown through the physics world.
class AICourt : public ::testing::Test {
protected:
    void SetUp() override {
        CourtBuilder::Register();
        ShootAI::RegisterTemplate();
        CourtBuilder::BuildCourt("S1");
        GameObject* go = Resources::Instantiate(ShootAI::k_Template);
        ASSERT_NE(go, nullptr);
        go->transform()->SetPosition(BackboardCore::share->PlayerPosition());
        ai = go->GetComponent<ShootAI>();
        ASSERT_NE(ai, nullptr);
        ShootBallData ball;
        ball.accuracy = 60.0f;
        ball.power = 50.0f;
        ai->SetBallData(ball);
        ai->Init();
        t.Step(2, 0.02f);
    }

    // Flies the current ball until its shot settles; what it touched and how it ended.
    std::string Fly() {
        BallCoreBase* flying = ai->currentBall;
        touchedBoard = false;
        outcome.clear();
        EventSubscription<BallCoreBase*, const Collision&> enter{
            BallCoreBase::EventCollisionEnter, [&](BallCoreBase* b, const Collision& c) {
                if (b == flying && c.gameObject && c.gameObject->tag == "Board") touchedBoard = true;
            }};
        for (int i = 0; i < 400 && ai->isShooting; ++i) t.Step(1, 0.02f);
        return outcome;
    }

    test::TestEngine t;
    ShootAI* ai = nullptr;
    bool touchedBoard = false;
    std::string outcome;
    EventSubscription<GoalType, ShootBase*> scored{ShootBase::EventOnGoal, [this](GoalType g, ShootBase*) {
        outcome = g == GoalType::PERFECT ? "PERFECT" : g == GoalType::HITBOARD ? "HITBOARD" : "NORMAL";
    }};
    EventSubscription<ShootBase*> missed{ShootBase::EventOnFail, [this](ShootBase*) { outcome = "FAIL"; }};
};

TEST(ShootAIChoice, FightDecidesTheKindOfShot) {
    struct Case {
        float fight;
        bool bonus;
        std::map<AIShotKind, double> share;  // expected share of each kind
    };
    const std::vector<Case> cases = {
        {0.0f, false, {{AIShotKind::RANDOM, 1.0}}},
        {0.0f, true, {{AIShotKind::RANDOM, 1.0}}},
        {1.0f, false, {{AIShotKind::PERFECT, 1.0}}},
        {1.0f, true, {{AIShotKind::BANK, 1.0}}},
        // Half the throws random; of the rest half the preferred kind, then half of what is left.
        {0.5f, false, {{AIShotKind::RANDOM, 0.5}, {AIShotKind::PERFECT, 0.25}, {AIShotKind::BANK, 0.125}, {AIShotKind::NORMAL, 0.125}}},
        {0.5f, true, {{AIShotKind::RANDOM, 0.5}, {AIShotKind::BANK, 0.25}, {AIShotKind::PERFECT, 0.125}, {AIShotKind::NORMAL, 0.125}}},
    };
    Random::Seed(5);
    constexpr int n = 20000;
    for (const Case& c : cases) {
        std::map<AIShotKind, int> seen;
        for (int i = 0; i < n; ++i) ++seen[ShootAI::ChooseShot(c.fight, c.bonus)];
        for (AIShotKind k : {AIShotKind::RANDOM, AIShotKind::NORMAL, AIShotKind::PERFECT, AIShotKind::BANK}) {
            const double want = c.share.count(k) ? c.share.at(k) : 0.0;
            const double got = static_cast<double>(seen[k]) / n;
            if (want == 0.0 || want == 1.0)
                EXPECT_EQ(got, want) << AIShotKindName(k) << " fight " << c.fight << " bonus " << c.bonus;
            else
                EXPECT_NEAR(got, want, 0.015) << AIShotKindName(k) << " fight " << c.fight << " bonus " << c.bonus;
        }
    }
}

TEST(ShootAIBank, NoFiniteShotStraightInFrontOfTheBoard) {
    // Ball straight out from the ring centre: there is no side of the board to bank from.
    const glm::vec3 ringInBoard{0.0f, -0.4f, 0.375f};
    const float ballZ = 4.0f;
    EXPECT_FALSE(ShootAI::SolveBankShot({0.0f, -0.55f, -ballZ}, {0.0f, -0.95f, ballZ + 0.375f}, ringInBoard, -9.81f));
    // The ball exactly at the ring centre's line, even if displaced in height.
    EXPECT_FALSE(ShootAI::SolveBankShot({0.0f, 0.0f, 0.0f}, {0.0f, -0.4f, 0.375f}, ringInBoard, -9.81f));
}

TEST_F(AICourt, PerfectShotIsTheSolversVelocityWhateverThePower) {
    for (float power : {0.0f, 50.0f, 100.0f}) {
        ShootBallData ball;
        ball.power = power;
        ai->SetBallData(ball);
        ai->ResetPos({0.0f, 4.0f});
        t.Step(1, 0.02f);
        const glm::vec3 exact = ai->GetCurrentBallShootVelocity();
        ai->PerfectGoal();
        EXPECT_NEAR(glm::length(ai->ballVelocity - exact), 0.0f, 1e-4f) << power;
        EXPECT_EQ(Fly(), "PERFECT") << power;
    }
}

TEST_F(AICourt, BankShotsFromEitherSideStrikeTheBoardBesideTheRingAndDropIn) {
    for (float angle : {-50.0f, -35.0f, -20.0f, 20.0f, 35.0f, 50.0f}) {
        for (float z : {2.5f, 3.5f, 4.5f}) {
            ai->ResetPos({angle, z});
            t.Step(1, 0.02f);
            ai->BankGoal();
            ASSERT_TRUE(ai->isShooting);
            // The ball turns towards the board on its own side of the ring, and the marker shows
            // where it is sent: between the ball's side and the ring, above the ring.
            EXPECT_EQ(ai->_angleOffset < 0.0f, angle < 0.0f) << angle;
            const glm::vec3 mark = BackboardCore::share->hitPoint->position() - BackboardCore::share->hoopTrans->position();
            EXPECT_EQ(mark.x > 0.0f, angle < 0.0f) << angle << " " << z;
            EXPECT_NEAR(mark.y, 0.55f, 1e-3f);
            EXPECT_EQ(Fly(), "HITBOARD") << angle << " " << z;
            EXPECT_TRUE(touchedBoard) << angle << " " << z;
        }
    }
}

TEST_F(AICourt, BankShotWithoutASideFallsBackToAPlainShot) {
    ai->ResetPos({0.0f, 4.0f});
    t.Step(1, 0.02f);
    ai->BankGoal();
    EXPECT_TRUE(ai->isShooting);
    EXPECT_FLOAT_EQ(ai->_angleOffset, 0.0f);
    EXPECT_NE(Fly(), "");
}

TEST_F(AICourt, NextShotWaitsForTheResolvedBallAndThenTheDelay) {
    ai->playerPf.fight = 1.0f;
    ai->ResetPos({0.0f, 3.0f});
    // 0.8 s of frames before the first shot: 38 frames of 0.02 s are not enough, 41 are.
    for (int i = 0; i < 38; ++i) {
        ai->UpdateShooter();
        t.Step(1, 0.02f);
        ASSERT_FALSE(ai->isShooting) << i;
    }
    for (int i = 0; i < 3 && !ai->isShooting; ++i) ai->UpdateShooter(), t.Step(1, 0.02f);
    ASSERT_TRUE(ai->isShooting);
    EXPECT_EQ(ai->shotsTaken(), 1);
    // While the ball flies, nothing counts towards the next shot.
    int flying = 0;
    while (ai->isShooting && flying < 400) {
        ai->UpdateShooter();
        t.Step(1, 0.02f);
        ++flying;
    }
    ASSERT_FALSE(ai->isShooting);
    EXPECT_GT(flying, 40);
    EXPECT_EQ(ai->shotsTaken(), 1);
    EXPECT_FLOAT_EQ(ai->_dt, 0.0f);
    ai->ResetPos({0.0f, 3.0f});
    for (int i = 0; i < 38; ++i) ai->UpdateShooter(), t.Step(1, 0.02f);
    EXPECT_EQ(ai->shotsTaken(), 1);
    for (int i = 0; i < 3; ++i) ai->UpdateShooter(), t.Step(1, 0.02f);
    EXPECT_EQ(ai->shotsTaken(), 2);
}

TEST_F(AICourt, ClearingLeavesAFreshBallAndNoShotInFlight) {
    ai->ResetPos({10.0f, 3.0f});
    ai->PerfectGoal();
    ASSERT_TRUE(ai->isShooting);
    ai->ClearBalls();
    EXPECT_FALSE(ai->isShooting);
    ASSERT_NE(ai->currentBall, nullptr);
    EXPECT_EQ(ai->shooterType, ShooterType::RIVAL);
}

}  // namespace
}  // namespace swish
