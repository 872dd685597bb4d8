/*
 * Checks the camera that follows one shooter: it rests behind that shooter's ball, flies towards
 * the ring when the ball is shot and is back at rest when the shooter is placed again. Shoot
 * starts a flight, ResetPos ends it, and Shake interrupts it for a moment. The fixture sets up a
 * followed player and a rival, so the tests can tell whose actions move the camera.
 */
#include <gtest/gtest.h>

#include "platform/runtime/GameObject.h"
#include "platform/runtime/Time.h"
#include "shooting/MainCameraCore.h"
#include "SwipeCourt.h"

namespace swish {
namespace {

class CameraFixture : public ::testing::Test {
protected:
    void SetUp() override {
        camera = GameObject::Create("Main Camera")->AddComponent<MainCameraCore>();
        // Straight-line curves that reach 1 at their end, so a finished flight stands on
        // flightEnd.
        camera->SetFlightCurves(AnimationCurve::Linear({{0.0f, 0.0f}, {1.0f, 1.0f}}),
                                AnimationCurve::Linear({{0.0f, 0.0f}, {1.0f, 1.0f}}));
        player = court.AddShooter();
        camera->shootorLooked = player;
        rival = court.AddShooter();
        rival->shooterType = ShooterType::RIVAL;
        court.t.Step();
        ring = BackboardCore::share->hoopTrans;
        look = BackboardCore::share->cameraLook;
        player->ResetPos(ShootPoint{0.0f, 4.0f});
        rival->ResetPos(ShootPoint{30.0f, 5.0f});
    }

    test::SwipeCourt court;
    // Bound to a member of court, so court has to be declared before it.
    test::TestEngine& t = court.t;
    Transform* ring = nullptr;
    Transform* look = nullptr;
    MainCameraCore* camera = nullptr;
    SwipeShooter* player = nullptr;
    SwipeShooter* rival = nullptr;
};

TEST_F(CameraFixture, RestsBehindThePlayersBallLookingAtTheBoard) {
    EXPECT_TRUE(camera->IsReady());
    EXPECT_EQ(camera->IsFlying(), false);
    // Measured in the ball holder's own frame, 0.55 up and 1.6 back, so the resting place turns
    // with the shooter.
    const glm::vec3 expected = player->ballParent->TransformPoint({0.0f, 0.55f, -1.6f});
    EXPECT_NEAR(glm::distance(camera->transform()->position(), expected), 0.0f, 1e-4f);
    const glm::vec3 toLook = glm::normalize(look->position() - camera->transform()->position());
    EXPECT_NEAR(glm::dot(camera->transform()->forward(), toLook), 1.0f, 1e-4f);
}

TEST_F(CameraFixture, OnlyThePlayersShotsMoveIt) {
    const glm::vec3 rest = camera->transform()->position();
    rival->Shoot(0.0f);
    rival->ResetPos(ShootPoint{-20.0f, 3.0f});
    t.Step(30);
    EXPECT_EQ(camera->transform()->position(), rest);
    EXPECT_TRUE(camera->IsReady());
}

TEST_F(CameraFixture, FliesToAPointAboveAndShortOfTheRingAlongTheBallsHeading) {
    player->Shoot(0.0f);
    EXPECT_FALSE(camera->IsReady());
    // Straight ahead: 2.5 m short of the ring and 0.8 m above it.
    const glm::vec3 r = ring->position();
    // Heights are zeroed to keep the direction level; with a slope, the 2.5 m would also change
    // the camera's height over the ring.
    const glm::vec3 ahead = glm::normalize(glm::vec3(r.x, 0.0f, r.z) - glm::vec3(player->ballParent->position().x, 0.0f,
                                                                                 player->ballParent->position().z));
    EXPECT_NEAR(glm::distance(camera->flightEnd(), r + glm::vec3(0.0f, 0.8f, 0.0f) - 2.5f * ahead), 0.0f, 1e-3f);
    EXPECT_NEAR(glm::distance(camera->flightLook(), ring->position()), 0.0f, 1e-4f);
    t.RunFor(1.5);
    EXPECT_NEAR(glm::distance(camera->transform()->position(), camera->flightEnd()), 0.0f, 1e-3f);

    // Placed at the next spot: back at rest at once.
    player->ResetPos(ShootPoint{30.0f, 5.0f});
    EXPECT_TRUE(camera->IsReady());
    EXPECT_FALSE(camera->IsFlying());
}

TEST_F(CameraFixture, ATurnedShotTakesTheCameraAlongItsOwnLine) {
    player->currentBall->transform()->SetLocalEulerAngles({0.0f, 10.0f, 0.0f});
    player->Shoot(0.0f);
    const glm::vec3 ball = player->currentBall->transform()->position();
    const glm::vec3 heading = glm::normalize(camera->flightLook() - ball);
    EXPECT_GT(heading.x, 0.0f);  // turned right with the ball
    const glm::vec3 toRing = ring->position() - ball;
    // Seen from above, the point looked at lies as far from the ball as the ring does, but in the
    // direction of the shot.
    EXPECT_NEAR(glm::distance(glm::vec2(camera->flightLook().x, camera->flightLook().z), glm::vec2(ball.x, ball.z)),
                glm::length(glm::vec2(toRing.x, toRing.z)), 1e-3f);
}

TEST_F(CameraFixture, ADipHoldsTheFlightAndItResumesWhereTheCurvesWere) {
    player->Shoot(0.0f);
    t.RunFor(0.3);
    camera->Shake();
    // No time passes between Shake and this reading, so it is the height the dip starts from.
    const glm::vec3 before = camera->transform()->position();
    t.RunFor(0.15);
    EXPECT_LT(camera->transform()->position().y, before.y - 0.05f);  // down
    t.RunFor(0.2);
    EXPECT_TRUE(camera->IsFlying());  // back up and flying again
    t.RunFor(2.0);
    // The flight is delayed, not cut short: it still ends on the same point, and the dip leaves no
    // offset behind.
    EXPECT_NEAR(glm::distance(camera->transform()->position(), camera->flightEnd()), 0.0f, 1e-3f);
}

}  // namespace
}  // namespace swish
