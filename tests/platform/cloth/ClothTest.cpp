// The cloth net rests while nothing is near it and wakes before a ball arrives, so a hanging net
// costs nothing between shots and still swings the moment it is hit.
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "platform/cloth/Cloth.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/runtime/GameObject.h"
#include "support/TestEngine.h"

namespace swish {
namespace {

constexpr float k_Dt = 0.02f;

struct NetRig {
    test::TestEngine t;
    Cloth* cloth = nullptr;
    SphereCollider* ball = nullptr;

    explicit NetRig(glm::vec3 ballAt) {
        GameObject* net = GameObject::Create("Net");
        net->transform()->localPosition = {0.0f, 3.0f, 0.0f};
        cloth = net->AddComponent<Cloth>();
        GameObject* b = GameObject::Create("Ball");
        b->transform()->localPosition = ballAt;
        ball = b->AddComponent<SphereCollider>();
        ball->SetRadius(0.12f);
        b->AddComponent<Rigidbody>()->mass = 0.6f;
        cloth->SetSphereColliders({{ball, nullptr}});
    }
    Rigidbody* body() const { return ball->GetComponent<Rigidbody>(); }

    // Steps until the cloth rests; false when it never does within `seconds`.
    bool SettleWithin(float seconds) {
        for (int i = 0; i < static_cast<int>(seconds / k_Dt); ++i) {
            t.Step(1, k_Dt);
            if (cloth->resting()) return true;
        }
        return false;
    }
};

TEST(Cloth, AHangingNetRestsAndStaysExactlyWhereItHung) {
    NetRig rig({5.0f, 0.2f, 0.0f});  // a ball lying far away on the floor
    rig.body()->SetKinematic(true);
    ASSERT_TRUE(rig.SettleWithin(6.0f)) << "mean node speed " << rig.cloth->MeanNodeSpeed();
    const std::vector<glm::vec3> before = rig.cloth->vertices();
    rig.t.Step(50, k_Dt);
    EXPECT_TRUE(rig.cloth->resting());
    EXPECT_EQ(rig.cloth->vertices(), before);
}

TEST(Cloth, ABallFallingThroughWakesTheNetBeforeItArrivesAndSwingsIt) {
    NetRig rig({0.1f, 6.0f, 0.0f});  // off centre: it meets the narrower bottom of the net
    rig.body()->SetKinematic(true);  // held above the net until the net rests
    ASSERT_TRUE(rig.SettleWithin(6.0f));
    rig.body()->SetKinematic(false);
    float most = 0.0f;
    bool wokeInTime = true;
    for (int i = 0; i < 100; ++i) {
        rig.t.Step(1, k_Dt);
        const float gap = rig.ball->transform()->position().y - rig.ball->radius() - 3.0f;  // above the ring
        const bool atNet = gap < 0.3f && gap > -rig.cloth->settings().depth - 0.3f;
        if (atNet && rig.cloth->resting()) wokeInTime = false;
        most = std::max(most, rig.cloth->MeanNodeSpeed());
    }
    EXPECT_TRUE(wokeInTime) << "the net was still resting with the ball at its ring";
    EXPECT_GT(most, 0.05f) << "the ball went through a net that did not move";
    // The ball has fallen away; the net settles again.
    rig.ball->transform()->localPosition = {5.0f, 0.2f, 0.0f};
    rig.body()->SetKinematic(true);
    EXPECT_TRUE(rig.SettleWithin(8.0f));
}

// The net touches a ball node by node: a ball held inside the net pushes its nodes out to the
// touch distance of its surface, and a ball dropped through it is held back by the cords, which
// the same ball falling beside the net is not.
TEST(Cloth, TheNodesKeepOutOfABallAndTheCordsHoldItBack) {
    NetRig rig({0.07f, 2.7f, 0.0f});  // inside the net, off centre: it meets the narrowing cords
    rig.body()->SetKinematic(true);
    rig.t.Step(40, k_Dt);
    const glm::vec3 centre = rig.ball->transform()->position();
    const float reach = rig.ball->radius() + rig.cloth->settings().touchDistance;
    const std::vector<glm::vec3> nodes = rig.cloth->vertices();
    const int columns = rig.cloth->settings().columns;
    float nearest = 1e9f;
    int touching = 0;
    for (std::size_t i = static_cast<std::size_t>(columns); i < nodes.size(); ++i) {
        const float d = glm::length(nodes[i] - centre);
        nearest = std::min(nearest, d);
        if (d < reach + 0.02f) ++touching;
    }
    EXPECT_GT(touching, 3) << "the net hangs clear of a ball inside it";
    EXPECT_GT(nearest, reach - 0.02f) << "a node stays inside the ball";

    const auto fallSpeed = [](float x) {
        NetRig drop({x, 3.6f, 0.0f});
        drop.t.Step(40, k_Dt);  // the ball falls through the ring's height and on
        return -drop.body()->velocity().y;
    };
    const float through = fallSpeed(0.07f), beside = fallSpeed(1.0f);
    EXPECT_LT(through, beside - 0.5f) << "through the net " << through << " m/s, beside it " << beside << " m/s";
}

// A net that swung comes to rest in the very pose it hung in before, not frozen a little way
// through its last swing.
TEST(Cloth, ASwungNetComesBackToRestInThePoseItHungIn) {
    NetRig rig({0.05f, 6.0f, 0.0f});
    rig.body()->SetKinematic(true);
    ASSERT_TRUE(rig.SettleWithin(6.0f));
    const std::vector<glm::vec3> hung = rig.cloth->vertices();
    rig.body()->SetKinematic(false);
    float most = 0.0f;
    for (int i = 0; i < 60; ++i) {
        rig.t.Step(1, k_Dt);
        most = std::max(most, rig.cloth->MeanNodeSpeed());
    }
    ASSERT_GT(most, 0.05f) << "the ball missed the net";
    rig.ball->transform()->localPosition = {5.0f, 0.2f, 0.0f};
    rig.body()->SetKinematic(true);
    ASSERT_TRUE(rig.SettleWithin(4.0f));
    EXPECT_EQ(rig.cloth->vertices(), hung);
}

// Only a ball that can reach the net soon wakes it: one rising and falling slowly a hand's width
// under the net leaves it resting, one falling fast from as far away wakes it.
TEST(Cloth, ASlowBallUnderTheNetLeavesItRestingAndAFastOneWakesIt) {
    NetRig rig({0.0f, 2.2f, 0.0f});  // the net's bottom hangs near 2.6 m; the ball's top is at 2.32 m
    rig.body()->SetKinematic(true);
    ASSERT_TRUE(rig.SettleWithin(6.0f));
    for (int i = 0; i < 50; ++i) {
        const float bob = 0.004f * static_cast<float>(std::abs((i + 10) % 20 - 10));  // 0.2 m/s
        rig.ball->transform()->localPosition = {0.0f, 2.2f - bob, 0.0f};
        rig.t.Step(1, k_Dt);
        ASSERT_TRUE(rig.cloth->resting()) << "woken on step " << i;
    }
    rig.ball->transform()->localPosition = {0.0f, 3.5f, 0.0f};  // put above the ring, still
    rig.t.Step(1, k_Dt);
    EXPECT_TRUE(rig.cloth->resting()) << "a ball put somewhere else is not moving";
    bool woke = false;
    for (int i = 1; i <= 10 && !woke; ++i) {
        rig.ball->transform()->localPosition = {0.0f, 3.5f - 0.06f * static_cast<float>(i), 0.0f};  // 3 m/s down
        rig.t.Step(1, k_Dt);
        woke = !rig.cloth->resting();
        EXPECT_GT(rig.ball->transform()->position().y - rig.ball->radius(), 3.0f) << "the ball reached a resting net";
    }
    EXPECT_TRUE(woke);
}

TEST(Cloth, MovingTheHoopWakesTheNetAndItsRingFollows) {
    NetRig rig({5.0f, 0.2f, 0.0f});
    rig.body()->SetKinematic(true);
    ASSERT_TRUE(rig.SettleWithin(6.0f));
    rig.cloth->transform()->localPosition = {0.5f, 3.0f, 0.0f};
    rig.t.Step(1, k_Dt);
    EXPECT_FALSE(rig.cloth->resting());
    const int columns = rig.cloth->settings().columns;
    // The centre of a ring of nodes: row 0 is the pinned top, the last row the bottom.
    const auto ringCentre = [&](int row) {
        const std::vector<glm::vec3> v = rig.cloth->vertices();
        glm::vec3 sum{0.0f};
        for (int c = 0; c < columns; ++c) sum += v[static_cast<std::size_t>(row * columns + c)];
        return sum / static_cast<float>(columns);
    };
    EXPECT_NEAR(ringCentre(0).x, 0.5f, 1e-4f);
    EXPECT_NEAR(ringCentre(0).y, 3.0f, 1e-4f);
    // The rest of the net swings after its ring and comes to hang under it again.
    const int bottom = rig.cloth->settings().rows - 1;
    EXPECT_LT(ringCentre(bottom).x, 0.25f) << "the net's bottom jumped with its ring";
    EXPECT_TRUE(rig.SettleWithin(10.0f));
    EXPECT_NEAR(ringCentre(bottom).x, 0.5f, 0.02f);
}

// A net set to ride with its moving hoop keeps its shape under the ring once no ball has been
// near for a while, and a ball coming at it wakes it to swing again.
TEST(Cloth, ANetRidesWithItsMovingHoopUntilABallComesNear) {
    NetRig rig({5.0f, 0.2f, 0.0f});
    ClothSettings s = rig.cloth->settings();
    s.carrySeconds = 0.4f;
    rig.cloth->Configure(s);
    rig.body()->SetKinematic(true);
    Transform* hoop = rig.cloth->transform();
    float x = 0.0f;
    const auto move = [&](int steps) {
        for (int i = 0; i < steps; ++i) {
            x += 0.01f;  // half a metre a second along x
            hoop->localPosition = {x, 3.0f, 0.0f};
            rig.t.Step(1, k_Dt);
        }
    };
    move(10);
    EXPECT_FALSE(rig.cloth->carried()) << "carried before the net had been left alone for 0.4 s";
    move(20);
    ASSERT_TRUE(rig.cloth->carried());
    const std::vector<glm::vec3> before = rig.cloth->vertices();
    move(25);
    const std::vector<glm::vec3> after = rig.cloth->vertices();
    for (std::size_t i = 0; i < before.size(); ++i)
        EXPECT_NEAR(glm::length(after[i] - before[i] - glm::vec3(0.25f, 0.0f, 0.0f)), 0.0f, 1e-4f) << "node " << i;

    // A ball dropped into the moving net wakes it.
    rig.ball->transform()->localPosition = {x + 0.1f, 3.5f, 0.0f};
    rig.body()->SetKinematic(false);
    rig.body()->SetVelocity({0.0f, -1.0f, 0.0f});
    bool woke = false;
    for (int i = 0; i < 30 && !woke; ++i) {
        move(1);
        woke = !rig.cloth->carried();
    }
    EXPECT_TRUE(woke) << "a ball falling at the net left it carried";
}

// A ball the net collides with is rebuilt every time it is made kinematic or free again (every
// throw of the arcade machine). The net's distance field for the old shape goes with it: a ball
// thrown again and again in the same place keeps the same number of cells, instead of a few more
// for good on every throw. The new shape is the same size, so it is handed the old one's cells
// rather than working them out again.
TEST(Cloth, ABallRebuiltForEveryThrowLeavesNoDistanceCellsBehindAndWorksNoneOutAgain) {
    NetRig rig({0.0f, 2.85f, 0.0f});  // inside the net, just under the ring
    rig.ball->SetClothCollision(true);
    rig.body()->SetKinematic(true);
    PhysicsWorld* world = PhysicsWorld::Existing();
    ASSERT_NE(world, nullptr);
    // The rest of the game makes and frees shapes meanwhile, so a rebuilt ball seldom gets its old
    // address back.
    std::vector<GameObject*> others;
    const auto throwOnce = [&] {
        GameObject* other = GameObject::Create("Other");
        other->transform()->localPosition = {20.0f + static_cast<float>(others.size()), 0.0f, 0.0f};
        other->AddComponent<SphereCollider>()->SetRadius(0.1f);
        others.push_back(other);
        rig.ball->transform()->localPosition = {0.0f, 2.85f, 0.0f};
        rig.body()->SetKinematic(false);
        rig.t.Step(3, k_Dt);
        rig.body()->SetKinematic(true);
        rig.t.Step(3, k_Dt);
    };
    for (int i = 0; i < 3; ++i) throwOnce();
    const int warm = world->ClothDistanceCells();
    const int workedOut = world->ClothDistanceCellsWorkedOut();
    ASSERT_GT(warm, 0) << "the net never met the ball";
    for (int i = 0; i < 40; ++i) throwOnce();
    EXPECT_LE(world->ClothDistanceCells(), warm + warm / 2) << "after 3 throws " << warm << " cells";
    EXPECT_EQ(world->ClothDistanceCellsWorkedOut(), workedOut) << "a rebuilt ball's cells were worked out again";
}

}  // namespace
}  // namespace swish
