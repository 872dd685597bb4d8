#include <gtest/gtest.h>

#include "platform/runtime/GameObject.h"
#include "platform/runtime/Time.h"
#include "shooting/MainCameraCore.h"
#include "shooting/ShootTest.h"
#include "support/TestEngine.h"

namespace swish {
namespace {

class CameraFixture : public ::testing::Test {
protected:
    void SetUp() override {
        ring = GameObject::Create("Ring")->transform();
        ring->SetPosition({0.0f, 3.05f, 0.0f});
        look = GameObject::Create("Look")->transform();
        look->SetPosition({0.0f, 2.6f, 0.0f});
        camera = GameObject::Create("Main Camera")->AddComponent<MainCameraCore>();
        camera->SetRing(ring);
        camera->SetLookDefault(look);
        camera->SetFlightCurves(KeyframeCurve::Linear({{0.0f, 0.0f}, {1.0f, 1.0f}}),
                                KeyframeCurve::Linear({{0.0f, 0.0f}, {1.0f, 1.0f}}));
        player = MakeShooter("Player");
        rival = MakeShooter("Rival");
        camera->shootorLooked = player;
        player->Init();
        rival->Init();
        t.Step();
        player->ResetPos(ShootPoint{0.0f, 4.0f});
        rival->ResetPos(ShootPoint{30.0f, 5.0f});
        player->currentBall->transform()->localPosition = glm::vec3(0.0f);
    }

    ShootTest* MakeShooter(const char* name) {
        auto* go = GameObject::Create(name);
        go->transform()->SetPosition({0.0f, 1.0f, 0.0f});  // the hoop's reference point, release height 1 m
        return go->AddComponent<ShootTest>();
    }

    test::TestEngine t;
    Transform* ring = nullptr;
    Transform* look = nullptr;
    MainCameraCore* camera = nullptr;
    ShootTest* player = nullptr;
    ShootTest* rival = nullptr;
};

TEST_F(CameraFixture, RestsBehindThePlayersBallLookingAtTheBoard) {
    EXPECT_TRUE(camera->IsReady());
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
    EXPECT_NEAR(camera->flightEnd().x, 0.0f, 1e-4f);
    EXPECT_NEAR(camera->flightEnd().y, 3.05f + 0.8f, 1e-4f);
    EXPECT_NEAR(camera->flightEnd().z, -2.5f, 1e-4f);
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
    EXPECT_NEAR(glm::distance(glm::vec2(camera->flightLook().x, camera->flightLook().z), glm::vec2(ball.x, ball.z)),
                4.0f, 1e-3f);
}

TEST_F(CameraFixture, ADipHoldsTheFlightAndItResumesWhereTheCurvesWere) {
    player->Shoot(0.0f);
    t.RunFor(0.3);
    camera->Shake();
    const glm::vec3 before = camera->transform()->position();
    t.RunFor(0.15);
    EXPECT_LT(camera->transform()->position().y, before.y - 0.05f);  // down
    t.RunFor(0.2);
    EXPECT_TRUE(camera->IsFlying());  // back up and flying again
    t.RunFor(2.0);
    EXPECT_NEAR(glm::distance(camera->transform()->position(), camera->flightEnd()), 0.0f, 1e-3f);
}

}  // namespace
}  // namespace swish
