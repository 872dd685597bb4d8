/*
 * Checks the throw solver, the shooter and the ball, from plain arithmetic up to launches in a
 * stepped court. Solver cases compare the angle and speed from CalculateShootVelocity with the
 * projectile formulas. Most of the others go through a ShotCourt: Place puts the current ball at a
 * spot, ExactDrag gives the swipe for the solved speed, and Shoot launches it. Subscriptions and
 * LogCapture objects are created before the action they watch, as they record only while alive.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "balls/Ball.h"
#include "core/Log.h"
#include "platform/physics/Rigidbody.h"
#include "platform/runtime/Resources.h"
#include "shooting/EffectPlayer.h"
#include "shooting/ShotFixture.h"

namespace swish {
namespace {

using test::ShotCourt;

// The height at horizontal distance x of a throw at `info`, under gravity g.
float HeightAt(const ShootInfo& info, float x, float g) {
    // The time to reach x is x / (power * cos(angle)); putting that into g * t * t / 2 gives the
    // second term. g is passed negative, so that term pulls the height down.
    const float c = std::cos(info.angle);
    return std::tan(info.angle) * x + g * x * x / (2.0f * info.power * info.power * c * c);
}

TEST(Solver, GivesTheLowestSpeedArcAndPassesThroughTheTargetForEveryShape) {
    float shape = -1.0f;
    // For a level target the slowest arc leaves at 45 degrees with power squared equal to g *
    // distance: 9.81 * 3 = 29.43, whose root is 5.425.
    const ShootInfo flat = ShootBase::CalculateShootVelocity({0.0f, 0.0f, 3.0f}, -9.81f, shape);
    EXPECT_NEAR(glm::degrees(flat.angle), 45.0f, 1e-4f);
    EXPECT_NEAR(flat.power, 5.42f, 0.005f);
    EXPECT_NEAR(flat.Velocity().y, flat.Velocity().z, 1e-5f);

    struct Case {
        glm::vec3 target;
        float shape;
    };
    const Case cases[] = {{{0.0f, 0.55f, 2.0f}, -1.0f}, {{0.0f, 0.35f, 6.8f}, -1.0f}, {{0.0f, 0.55f, 4.0f}, -0.6f},
                          {{0.0f, -0.4f, 3.0f}, -0.2f}, {{0.0f, -1.0f, 3.0f}, 0.0f}};
    for (const Case& c : cases) {
        // The solver takes the shape by reference and may write a clamped value back, so it gets a
        // copy and c.shape stays as the case gave it.
        float s = c.shape;
        const ShootInfo info = ShootBase::CalculateShootVelocity(c.target, -9.81f, s);
        ASSERT_TRUE(info.valid);
        EXPECT_NEAR(HeightAt(info, c.target.z, -9.81f), c.target.y, 1e-4f) << c.target.z << " " << c.shape;
        if (c.shape == -1.0f) {
            const float d = glm::length(glm::vec2(c.target.y, c.target.z));
            // Shape -1 is the slowest arc, which has a closed form in the straight-line distance
            // d. For the target 0.55 up and 2 away, d is 2.074, so power squared is 9.81 * 2.624 =
            // 25.74 and the angle is 45 + 15.4 / 2 = 52.7 degrees.
            EXPECT_NEAR(info.power * info.power, 9.81f * (d + c.target.y), 1e-3f);
            EXPECT_NEAR(info.angle, glm::radians(45.0f) + std::atan(c.target.y / c.target.z) / 2.0f, 1e-5f);
        }
    }
}

TEST(Solver, KeepsItsShapeWithinMinusOneAndZeroAndRefusesImpossibleTargets) {
    const std::pair<float, float> clamps[] = {{-2.0f, -1.0f}, {0.7f, 0.0f}, {-0.3f, -0.3f}, {-1.0f, -1.0f}};
    for (auto [given, kept] : clamps) {
        float s = given;
        ShootBase::CalculateShootVelocity({0.0f, -0.5f, 3.0f}, -9.81f, s);
        EXPECT_EQ(s, kept) << given;
    }
    // Behind the ball, or above it with a shape that has no rising arc.
    const std::pair<glm::vec3, float> impossible[] = {{{0.0f, 0.5f, -2.0f}, -1.0f}, {{0.0f, 0.5f, 3.0f}, 0.0f},
                                                      {{0.0f, 0.5f, 0.0f}, -1.0f}};
    for (auto [target, shape] : impossible) {
        const ShootInfo info = ShootBase::CalculateShootVelocity(target, -9.81f, shape);
        EXPECT_FALSE(info.valid);
        EXPECT_EQ(info.power, 0.0f);
        // A NaN angle would spread into a velocity worked out from it even at zero power, since 0
        // * NaN is NaN.
        EXPECT_FALSE(std::isnan(info.angle));
    }
}

TEST(Solver, TheShooterStoresItsClampedShapeAndNeverLaunchesNaN) {
    ShotCourt court;
    court.Place({0.0f, 4.0f});
    court.shooter->arcShape = -3.0f;
    court.shooter->GetCurrentBallShootVelocity();
    EXPECT_EQ(court.shooter->arcShape, -1.0f);
    court.shooter->arcShape = 0.0f;  // the ring is above the ball: no arc of this shape
    LogCapture log;
    const glm::vec3 v = court.shooter->GetCurrentBallShootVelocity();
    EXPECT_EQ(v, glm::vec3(0.0f));
    EXPECT_TRUE(log.Contains("no arc reaches the ring"));
    court.Shoot(court.ExactDrag());
    court.t.Step(5, 0.02f);
    EXPECT_FALSE(std::isnan(court.shooter->currentBall->transform()->position().y));
}

TEST(Shooter, TheSwipeAddsItsCorrectionAlongTheExactVelocityAndLogsTheDrag) {
    struct Case {
        float power, drag, extraSpeed;
    };
    // A pixel is worth 0.05 m/s here. At power 0 the exact swipe is 8 pixels, so 28 is 20 too many
    // and adds 1 m/s. Power 10 moves the exact swipe 200 pixels down to -192, so -202 is 10 short
    // and takes off 0.5 m/s.
    const Case cases[] = {{0.0f, 8.0f, 0.0f}, {0.0f, 28.0f, 1.0f}, {10.0f, -192.0f, 0.0f}, {10.0f, -202.0f, -0.5f}};
    for (const Case& c : cases) {
        ShotCourt court;
        court.Place({20.0f, 5.0f});
        court.shooter->SetPower(c.power);
        const glm::vec3 exact = court.shooter->GetCurrentBallShootVelocity();
        LogCapture log;
        court.Shoot(c.drag);
        std::ostringstream line;
        line << "drag dis = " << c.drag;
        EXPECT_TRUE(log.Contains(line.str())) << line.str();
        const glm::vec3 v = court.shooter->ballVelocity;
        EXPECT_NEAR(glm::length(v) - glm::length(exact), c.extraSpeed, 1e-4f);
        // Unit vectors with a dot product of 1 point the same way: a swipe error changes the speed
        // and leaves the direction alone.
        EXPECT_NEAR(glm::dot(glm::normalize(v), glm::normalize(exact)), 1.0f, 1e-6f);
        EXPECT_TRUE(court.shooter->isShooting);
        EXPECT_EQ(court.shooter->goalType, GoalType::PERFECT);
        EXPECT_FALSE(court.shooter->ballIsReady);
    }
}

TEST(Shooter, SharedSpotsPutTheTwoBallsABallAndAHandApart) {
    const std::pair<PositionDirection, float> sides[] = {
        {PositionDirection::CENTER, 0.0f}, {PositionDirection::LEFT, 1.0f}, {PositionDirection::RIGHT, -1.0f}};
    for (auto [dir, sign] : sides) {
        ShotCourt court;
        int resets = 0;
        EventSubscription<ShootBase*> sub(ShootBase::EventResetPos, [&](ShootBase*) { ++resets; });
        const ShootPoint spot{30.0f, 4.0f};
        court.Place(spot, dir);
        EXPECT_EQ(resets, 1);
        // The turn is the angle whose sine is 0.17 / 4, which is 2.44 degrees, so LEFT faces
        // 32.44, RIGHT 27.56 and CENTER 30.
        EXPECT_NEAR(court.shooter->transform()->localEulerAngles().y,
                    30.0f + sign * std::asin(0.17f / 4.0f) * 57.29578f, 1e-3f);
        // Distance of the ball from the spot's centre line, on the floor plan.
        const glm::vec3 origin = court.shooter->transform()->position();
        const glm::vec3 ball = court.shooter->currentBall->transform()->position() - origin;
        const glm::vec3 line = QuatFromEuler({0.0f, 30.0f, 0.0f}) * glm::vec3(0, 0, -1);
        // The cross product with a unit vector has the length of the perpendicular offset, here
        // 0.17 m to either side for the shared spots.
        const float side = glm::length(glm::cross(glm::vec3(ball.x, 0, ball.z), line));
        EXPECT_NEAR(side, sign == 0.0f ? 0.0f : 4.0f * std::sin(std::asin(0.17f / 4.0f)), 1e-3f);
        EXPECT_NEAR(glm::length(glm::vec2(ball.x, ball.z)), 4.0f, 1e-4f);
    }
}

TEST(Shooter, TakesAccuracyPowerAndLookFromTheCatalogueBall) {
    BallProfile pf;
    pf.itemName = "ShooterTestBall";
    pf.mat = "Ball/Stripes";
    pf.property.baseProperty.power = 7;
    pf.property.baseProperty.accuracy = 64;
    pf.effects.gameEffect = "Fire/Blue";
    Ball::Register(9001, pf);
    ShotCourt court;
    PlayerProfile player;
    player.usingBall = 9001;
    court.shooter->SetPlayerInfo(player);
    EXPECT_EQ(court.shooter->Power(), 7.0f);
    EXPECT_EQ(court.shooter->Accuracy(), 64.0f);
    EXPECT_EQ(court.shooter->ballMat, "Ball/Stripes");
    ASSERT_NE(court.shooter->GetBallData(), nullptr);
    EXPECT_EQ(court.shooter->GetBallData()->itemName, "ShooterTestBall");

    court.shooter->SetPower(3.0f);  // a mode rule
    court.shooter->ResetBallData();
    EXPECT_EQ(court.shooter->Power(), 7.0f);

    player.usingBall = 424242;  // not in the catalogue: the ball in hand stays
    court.shooter->SetPlayerInfo(player);
    EXPECT_EQ(court.shooter->Power(), 7.0f);
    EXPECT_EQ(court.shooter->GetBallData()->itemName, "ShooterTestBall");
}

TEST(Ball, ImpactsSoundLowerTheFasterTheBallGoes) {
    // Pitch falls by 0.02 per unit of speed from 1.15 and stops at 0.99: speed 8 just reaches
    // that, and speed 20 would give 0.75 without the floor.
    const std::pair<float, float> table[] = {{0.0f, 1.15f}, {4.0f, 1.07f}, {8.0f, 0.99f}, {20.0f, 0.99f}};
    for (auto [speed, pitch] : table) EXPECT_NEAR(BallCoreBase::ImpactPitch(speed), pitch, 1e-6f) << speed;
}

TEST(Ball, GetsItsTrailOnTheFirstLaunchWithoutFireAndKeepsItsFireChoice) {
    ShotCourt court;
    ShootBase* s = court.shooter;
    int fires = 0;
    EventSubscription<ShootBase*, bool> sub(ShootBase::EventOnFire, [&](ShootBase*, bool) { ++fires; });
    court.Place({0.0f, 3.0f});
    s->SetBallFire(true);
    EXPECT_EQ(fires, 1);
    BallCore* ball = s->currentBall;
    ASSERT_NE(ball->effect(), nullptr);
    EXPECT_EQ(ball->effect(), ball->fire);  // no effect of its own: the default flames
    EXPECT_TRUE(ball->fireShowing());
    court.Shoot(court.ExactDrag());
    EXPECT_EQ(ball->trail(), nullptr);  // launched on fire: no trail
    court.Settle();
    // The extra three seconds let the scored ball drop to the floor and fade out, which leaves it
    // inactive and free for the pool to hand out again.
    court.t.RunFor(3.0, 0.02f);
    s->SetBallFire(false);
    // Reuse the same ball and launch it without fire.
    while (s->currentBall != ball) {
        // The pool may offer a different ball first. Marking that one active makes it count as in
        // use, so the next PoolBall looks further until the wanted ball comes round.
        s->PoolBall();
        if (s->currentBall != ball) s->currentBall->gameObject()->SetActive(true);
    }
    court.Place({0.0f, 3.0f});
    EXPECT_FALSE(ball->fireShowing());
    court.Shoot(court.ExactDrag());
    ASSERT_NE(ball->trail(), nullptr);
    EXPECT_EQ(ball->trail()->transform()->parent(), ball->transform());
    EXPECT_EQ(ball->trail()->name, "Ball Trail");
}

TEST(Ball, ABallWithItsOwnFireEffectShowsThatOne) {
    Resources::Register("Test/GreenFire", [](Transform* parent) {
        GameObject* go = GameObject::Create("GreenFire", parent);
        go->AddComponent<EffectPlayer>();
        return go;
    });
    ShotCourt court;
    ShootBallData data;
    data.gameEffect = "Test/GreenFire";
    court.shooter->SetBallData(data);
    // The fixture's ball was made before this data was set. Clearing and pooling again gives one
    // made with the green fire, so SetBallData has to come first.
    court.shooter->ClearBalls();
    court.shooter->PoolBall();
    court.Place({0.0f, 3.0f});
    court.shooter->SetBallFire(true);
    BallCore* ball = court.shooter->currentBall;
    ASSERT_NE(ball->effect(), nullptr);
    EXPECT_EQ(ball->effect()->name, "GreenFire");
    EXPECT_EQ(ball->effect()->transform()->parent(), ball->transform());
    EXPECT_FALSE(ball->fire->activeSelf());
    ball->SetDropDown();
    EXPECT_FALSE(ball->fireShowing());
}

}  // namespace
}  // namespace swish
