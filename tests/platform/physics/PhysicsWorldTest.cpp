/*
 * Builds small scenes, steps them through a TestEngine and checks motion, contacts, triggers,
 * rays, materials and repeatability. An engine brings its own current PhysicsWorld, so it is made
 * before the objects and its scope ends before another is made. Box gives a collider without a
 * Rigidbody, which stays where it is put, while Ball adds a body that falls. Tests advance with
 * t.Step(frames, seconds per frame), then read transforms, velocities or the lines that Recorder
 * components write.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/CompoundCollider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/runtime/GameObject.h"
#include "support/TestEngine.h"

namespace swish {
namespace {

// Records every physics callback its object receives, as "kind:other".
class Recorder : public Behaviour {
public:
    // Borrowed and optional. Recorders that share one log show the order of callbacks across
    // objects; with null, only enters is filled.
    std::vector<std::string>* log = nullptr;
    std::vector<Collision> enters;
    void OnCollisionEnter(const Collision& c) override {
        // Kept as a copy so a test can look at the contacts after the step has ended.
        enters.push_back(c);
        Add("enter", c.gameObject->name);
    }
    void OnCollisionStay(const Collision& c) override { Add("stay", c.gameObject->name); }
    void OnCollisionExit(const Collision& c) override { Add("exit", c.gameObject->name); }
    void OnTriggerEnter(Collider& other) override { Add("trigger", other.name()); }
    void OnTriggerExit(Collider& other) override { Add("untrigger", other.name()); }

private:
    // The owner's name comes first: "ball enter:floor" is what the ball was told about the floor.
    void Add(const char* kind, const std::string& other) {
        if (log) log->push_back(gameObject()->name + " " + kind + ":" + other);
    }
};

GameObject* Box(const std::string& name, glm::vec3 pos, glm::vec3 size, bool trigger = false) {
    GameObject* go = GameObject::Create(name);
    go->transform()->localPosition = pos;
    auto* c = go->AddComponent<BoxCollider>();
    c->SetSize(size);
    c->SetTrigger(trigger);
    return go;
}

// With the default radius of 0.12, a ball resting on a surface at y = 0 has its centre at y =
// 0.12.
GameObject* Ball(const std::string& name, glm::vec3 pos, float radius = 0.12f) {
    GameObject* go = GameObject::Create(name);
    go->transform()->localPosition = pos;
    go->AddComponent<SphereCollider>()->SetRadius(radius);
    auto* rb = go->AddComponent<Rigidbody>();
    rb->mass = 0.6f;
    return go;
}

// The layer corrects the integrator, so a thrown body follows the closed-form parabola at every
// step, whatever the step length.
TEST(PhysicsWorld, FreeFlightFollowsTheAnalyticParabola) {
    for (int substeps : {1, 2, 3}) {
        test::TestEngine t;
        PhysicsWorld::Current()->SetSubsteps(substeps);
        GameObject* ball = Ball("ball", {0, 2, 0});
        const glm::vec3 v0{1.0f, 7.0f, 5.0f};
        ball->GetComponent<Rigidbody>()->SetVelocity(v0);
        const glm::vec3 g = PhysicsWorld::Current()->gravity();
        for (int i = 1; i <= 60; ++i) {
            // One frame of exactly one fixed step, so i counts physics steps and i times the step
            // length is the simulated time.
            t.Step(1, Time::fixedDeltaTime);
            const float time = static_cast<float>(i) * Time::fixedDeltaTime;
            // With gravity of -9.81 and steps of 0.02 s, step 50 is 1 s and y should be 2 + 7 -
            // 4.905 = 4.095. Plain semi-implicit Euler with one substep would be about 0.098 off
            // by then, far outside the tolerance.
            const glm::vec3 expect = glm::vec3(0, 2, 0) + v0 * time + 0.5f * g * time * time;
            ASSERT_NEAR(glm::length(ball->transform()->position() - expect), 0.0f, 2e-4f)
                << "substeps " << substeps << " step " << i;
            const glm::vec3 v = ball->GetComponent<Rigidbody>()->velocity();
            ASSERT_NEAR(glm::length(v - (v0 + g * time)), 0.0f, 2e-4f);
        }
    }
}

TEST(PhysicsWorld, ContactsBeginPersistAndEndForBothSidesInAStableOrder) {
    test::TestEngine t;
    std::vector<std::string> log;
    GameObject* floor = Box("floor", {0, -0.5f, 0}, {10, 1, 10});
    floor->AddComponent<Recorder>()->log = &log;
    // The gap to the floor is 0.3 - 0.12 = 0.18, so the ball lands after about 0.19 s at roughly
    // 1.9 m/s. That is well inside the 30 steps, and why the relative velocity must be below -1.
    GameObject* ball = Ball("ball", {0, 0.3f, 0});
    auto* rec = ball->AddComponent<Recorder>();
    rec->log = &log;
    // With no bounce the ball stays down, so "stay" follows "enter" rather than "exit".
    ball->GetComponent<Collider>()->SetMaterial({0.0f, 0.5f, 0.01f});
    t.Step(30, 0.02f);
    ASSERT_GE(log.size(), 4u);
    // The floor was made first, so its side of each pair is told first.
    EXPECT_EQ(log[0], "floor enter:ball");
    EXPECT_EQ(log[1], "ball enter:floor");
    EXPECT_EQ(log[2], "floor stay:ball");
    EXPECT_EQ(log[3], "ball stay:floor");
    ASSERT_FALSE(rec->enters.empty());
    const Collision& c = rec->enters.front();
    ASSERT_FALSE(c.contacts.empty());
    EXPECT_NEAR(c.contacts[0].point.y, 0.0f, 0.02f);       // on the floor's surface
    EXPECT_NEAR(c.contacts[0].normal.y, 1.0f, 1e-3f);      // towards the ball
    // The floor has a collider but no body.
    EXPECT_EQ(c.rigidbody, nullptr);
    EXPECT_LT(c.relativeVelocity.y, -1.0f);

    log.clear();
    // Lifts the ball off; after 0.1 s it is nearly half a metre up, clear of the floor.
    ball->GetComponent<Rigidbody>()->SetVelocity({0, 5, 0});
    t.Step(5, 0.02f);
    EXPECT_NE(std::find(log.begin(), log.end(), "ball exit:floor"), log.end());
}

TEST(PhysicsWorld, TriggersReportEntryWithoutPushingAndSeeEveryTick) {
    test::TestEngine t;
    std::vector<std::string> log;
    // A thin trigger that a fast body crosses within a single tick of 0.02 s at 6 m/s
    // would be missed by a once-a-frame poll at a coarse frame time.
    Box("gate", {0, 1, 0}, {1, 0.05f, 1}, true);
    GameObject* ball = Ball("ball", {0, 2, 0}, 0.05f);
    ball->AddComponent<Recorder>()->log = &log;
    ball->GetComponent<Rigidbody>()->SetVelocity({0, -6, 0});
    // The ball is near y = 1.35 after the first frame and 0.60 after the second, on either side of
    // the gate, so the whole crossing falls between two frame ends. Entry and exit are seen only
    // if each fixed step is examined.
    t.Step(4, 0.1f);  // frames of five fixed steps each
    EXPECT_EQ(std::count(log.begin(), log.end(), "ball trigger:gate"), 1);
    EXPECT_EQ(std::count(log.begin(), log.end(), "ball untrigger:gate"), 1);
    // Passed through untouched.
    EXPECT_LT(ball->GetComponent<Rigidbody>()->velocity().y, -6.0f);
}

TEST(PhysicsWorld, RaysHonourTheLayerMaskAndMissTriggersOnOtherLayers) {
    test::TestEngine t;
    GameObject* trigger = Box("zone", {0, 0, 2}, {2, 2, 0.2f}, true);
    trigger->layer = Layers::IgnoreRaycast;
    GameObject* wall = Box("wall", {0, 0, 5}, {4, 4, 0.2f});
    GameObject* far = Box("far", {0, 0, 9}, {4, 4, 0.2f});
    far->layer = 5;
    RaycastHit hit;
    // The zone is nearer, but its layer is not in the default mask. The wall's front face is at 5
    // - 0.1 = 4.9.
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, 100.0f, Layers::DefaultMask));
    EXPECT_EQ(hit.collider->gameObject(), wall);
    EXPECT_NEAR(hit.distance, 4.9f, 1e-3f);
    EXPECT_NEAR(hit.normal.z, -1.0f, 1e-3f);
    // With all layers the zone is hit first: being a trigger does not hide it from rays, only the
    // mask does.
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, 100.0f, Layers::AllMask));
    EXPECT_EQ(hit.collider->gameObject(), trigger);
    // Starts beyond the wall and accepts layer 5 alone.
    ASSERT_TRUE(Physics::Raycast({0, 0, 6}, {0, 0, 1}, hit, 100.0f, 1 << 5));
    EXPECT_EQ(hit.collider->gameObject(), far);
    // The maximum distance of 4 ends short of the wall at 4.9.
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, 4.0f, Layers::DefaultMask));
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 1, 0}, hit, 100.0f, Layers::AllMask));
}

// A batch of rays syncs the scene at its first ray only: a wall it was opened over is found by
// all of them, and once the batch has closed (or the world has stepped) rays see moves again.
TEST(PhysicsWorld, ARayBatchSyncsOnceAndRaysAfterItSeeMovesAgain) {
    test::TestEngine t;
    GameObject* wall = Box("wall", {0, 0, 5}, {4, 4, 0.2f});
    RaycastHit hit;
    {
        const RaycastBatch outer;
        // Five rays from x = -1 to 1, all within the wall's half width of 2. Steps of 0.5 are
        // exact in floating point, so the last one is not lost.
        for (float x = -1.0f; x <= 1.0f; x += 0.5f) {
            ASSERT_TRUE(Physics::Raycast({x, 0, 0}, {0, 0, 1}, hit, 100.0f, Layers::DefaultMask));
            EXPECT_EQ(hit.collider->gameObject(), wall);
            EXPECT_NEAR(hit.distance, 4.9f, 1e-2f);
        }
        {
            const RaycastBatch inner;  // nested: the outer one still holds when it closes
        }
        // Moved while the batch is open; the step refreshes the scene, so the face is found at 8 -
        // 0.1 = 7.9.
        wall->transform()->SetPosition({0, 0, 8});
        t.Step(1, 0.02f);  // a fixed step moves the world on, batch or not
        ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, 100.0f, Layers::DefaultMask));
        EXPECT_NEAR(hit.distance, 7.9f, 1e-3f);
    }
    wall->transform()->SetPosition({0, 0, 3});
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, 100.0f, Layers::DefaultMask));
    EXPECT_NEAR(hit.distance, 2.9f, 1e-3f);
    // A second move without a step between shows that every ray outside a batch looks afresh, not
    // just the first one after it closes.
    wall->transform()->SetPosition({0, 0, 6});
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, 100.0f, Layers::DefaultMask));
    EXPECT_NEAR(hit.distance, 5.9f, 1e-3f);
}

// A ray sees the colliders where the game has just put them, within the frame: moved through a
// parent or directly, turned, scaled, or moved and put back.
TEST(PhysicsWorld, RaysSeeCollidersWhereverGameCodeJustPutThem) {
    test::TestEngine t;
    GameObject* rig = GameObject::Create("rig");
    GameObject* arm = GameObject::Create("arm", rig->transform());
    GameObject* wall = Box("wall", {0, 0, 5}, {4, 4, 0.2f});
    // Both parents are still at the origin, so the wall stays at z = 5 until one of them moves.
    wall->transform()->SetParent(arm->transform(), false);
    RaycastHit hit;
    // Gives -1 for a miss, so a negative result below means that nothing was hit.
    const auto distance = [&](glm::vec3 from, glm::vec3 direction = {0, 0, 1}) {
        return Physics::Raycast(from, direction, hit, 100.0f, Layers::DefaultMask) ? hit.distance : -1.0f;
    };
    EXPECT_NEAR(distance({0, 0, 0}), 4.9f, 1e-3f);
    // Writing a field calls no setter, so the change has to be noticed when the next ray is cast.
    // The face is now at 2 + 5 - 0.1 = 6.9.
    rig->transform()->localPosition.z = 2.0f;  // the grandparent, by its field
    EXPECT_NEAR(distance({0, 0, 0}), 6.9f, 1e-3f);
    arm->transform()->localPosition = {0, 0, -1};
    EXPECT_NEAR(distance({0, 0, 0}), 5.9f, 1e-3f);
    arm->transform()->localRotation = QuatFromEuler({0, 90, 0});  // the wall swings round to x = 5
    EXPECT_LT(distance({0, 0, 0}), 0.0f);
    // The arm sits at z = 2 - 1 = 1, so the turned wall is centred on (5, 0, 1). Coming from x =
    // 10, the ray meets its face at x = 5.1 after 4.9.
    EXPECT_NEAR(distance({10, 0, 1}, {-1, 0, 0}), 4.9f, 1e-3f);
    arm->transform()->localRotation = glm::quat(1, 0, 0, 0);
    rig->transform()->localScale = glm::vec3(2.0f);  // the wall doubles and moves out to z = 10
    // The rig's own offset of 2 is not scaled, but everything below it is: 2 + 2 * 3.9 = 9.8.
    EXPECT_NEAR(distance({0, 0, 0}), 2.0f + 2.0f * (5.0f - 1.0f - 0.1f), 1e-3f);
    EXPECT_NEAR(distance({0, 3.0f, 0}), 9.8f, 1e-3f);  // within the doubled height only
    // Undone piece by piece with no step between, so a pose remembered from the scaled state would
    // show up as a wrong distance.
    rig->transform()->localScale = glm::vec3(1.0f);
    rig->transform()->localPosition.z = 0.0f;
    arm->transform()->localPosition = glm::vec3(0.0f);
    EXPECT_NEAR(distance({0, 0, 0}), 4.9f, 1e-3f);  // back where it started
    t.Step(1, 0.02f);
    EXPECT_NEAR(distance({0, 0, 0}), 4.9f, 1e-3f);
}

TEST(PhysicsWorld, KinematicBodiesFollowTheirTransformAndFallOnceDynamic) {
    test::TestEngine t;
    GameObject* holder = GameObject::Create("holder");
    GameObject* ball = Ball("ball", {0, 0, 0});
    ball->transform()->SetParent(holder->transform(), false);
    auto* rb = ball->GetComponent<Rigidbody>();
    rb->SetKinematic(true);
    // Only the parent moves; the kinematic ball has to follow through its world position, and
    // gravity must leave it alone for ten steps.
    holder->transform()->localPosition = {1, 3, 0};
    t.Step(10, 0.02f);
    EXPECT_NEAR(glm::length(ball->transform()->position() - glm::vec3(1, 3, 0)), 0.0f, 1e-5f);

    // From here the ball is a free body starting at y = 3. In 0.2 s it travels 2 * 0.2 = 0.4 along
    // z and falls 0.196.
    rb->SetKinematic(false);
    rb->SetVelocity({0, 0, 2});
    t.Step(10, 0.02f);
    const glm::vec3 p = ball->transform()->position();
    EXPECT_NEAR(p.z, 0.4f, 1e-3f);
    EXPECT_NEAR(p.y, 3.0f - 0.5f * 9.81f * 0.04f, 1e-3f);

    // A transform moved by game code teleports the body and keeps its motion.
    ball->transform()->SetPosition({5, 10, 5});
    t.Step(1, 0.02f);
    EXPECT_NEAR(ball->transform()->position().x, 5.0f, 1e-4f);
    // One more step at the old 2 m/s along z: 5 + 0.04.
    EXPECT_NEAR(ball->transform()->position().z, 5.04f, 1e-3f);
}

TEST(PhysicsWorld, DisabledCollidersLeaveTheWorldAndComeBack) {
    test::TestEngine t;
    std::vector<std::string> log;
    Box("floor", {0, -0.5f, 0}, {10, 1, 10});
    GameObject* ball = Ball("ball", {0, 1, 0});
    ball->AddComponent<Recorder>()->log = &log;
    // Switched off before the first step. An active ball would reach the floor in about 0.42 s, so
    // 1.2 s without a log line shows that it is out of the world.
    ball->SetActive(false);
    t.Step(60, 0.02f);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(PhysicsWorld::Current()->ColliderCount(), 1u);
    ball->SetActive(true);
    t.Step(60, 0.02f);
    EXPECT_FALSE(log.empty());
    EXPECT_EQ(PhysicsWorld::Current()->ColliderCount(), 2u);
}

// A collider's body is looked up once and kept: it must still follow every way a body can come,
// go, be switched off or be marked for destruction, and one body taking another's place.
TEST(PhysicsWorld, AColliderSeesItsBodyComeGoAndChange) {
    test::TestEngine t;
    GameObject* go = GameObject::Create("thing");
    auto* collider = go->AddComponent<SphereCollider>();
    // This first look finds nothing, and that empty answer must not be kept once a body is added.
    EXPECT_EQ(collider->attachedRigidbody(), nullptr);
    auto* first = go->AddComponent<Rigidbody>();
    EXPECT_EQ(collider->attachedRigidbody(), first) << "a body added after the first look";
    first->SetEnabled(false);
    EXPECT_EQ(collider->attachedRigidbody(), nullptr) << "a switched-off body";
    first->SetEnabled(true);
    // With two usable bodies on one object the earlier one stays attached; the second takes over
    // when the first is being destroyed.
    auto* second = go->AddComponent<Rigidbody>();
    EXPECT_EQ(collider->attachedRigidbody(), first);
    GameObject::Destroy(first);
    // Destroy has only marked the body, as no step has run yet, but the lookup must already pass
    // it over.
    EXPECT_EQ(collider->attachedRigidbody(), second) << "marked for destruction, before it is gone";
    t.Step();
    EXPECT_EQ(collider->attachedRigidbody(), second) << "after it is gone";
    GameObject::Destroy(second);
    t.Step();
    EXPECT_EQ(collider->attachedRigidbody(), nullptr);
}

TEST(PhysicsWorld, CompoundAndMeshCollidersStopABall) {
    struct Case {
        const char* name;
        // A plain function pointer is enough, because the builders capture nothing.
        void (*build)(GameObject*);
    };
    const Case cases[] = {
        {"compound", [](GameObject* go) {
             // Two boxes side by side meet in a seam at x = 0, with their tops at y = 0.05.
             auto* c = go->AddComponent<CompoundCollider>();
             c->AddBox({-0.5f, 0, 0}, glm::quat(1, 0, 0, 0), {1, 0.1f, 2});
             c->AddBox({0.5f, 0, 0}, glm::quat(1, 0, 0, 0), {1, 0.1f, 2});
         }},
        {"capsule", [](GameObject* go) {
             // Lying along x, its top at y = 0.
             go->transform()->localPosition = {0, -0.2f, 0};
             // Turns the capsule's length from the y axis to the x axis. Its radius of 0.2 then
             // brings the top up to y = 0.
             go->transform()->SetLocalEulerAngles({0, 0, 90});
             go->AddComponent<CapsuleCollider>()->SetSize(0.2f, 3.0f);
         }},
        {"mesh", [](GameObject* go) {
             // A flat square of two triangles that share the diagonal through the origin.
             go->AddComponent<MeshCollider>()->SetMesh({{-1, 0, -1}, {1, 0, -1}, {1, 0, 1}, {-1, 0, 1}},
                                                       {0, 1, 2, 0, 2, 3});
         }},
    };
    for (const Case& c : cases) {
        test::TestEngine t;
        GameObject* ground = GameObject::Create("ground");
        c.build(ground);
        // Dropped 0.02 off the centre, close to the seam of the boxes and the diagonal of the
        // mesh, so it can touch both halves.
        GameObject* ball = Ball("ball", {0.02f, 1, 0});
        std::vector<std::string> log;
        ball->AddComponent<Recorder>()->log = &log;
        t.Step(100, 0.02f);
        // The ball comes to rest one radius above the top: 0.17 on the boxes, 0.12 on the others.
        const float top = std::string(c.name) == "compound" ? 0.05f : 0.0f;
        EXPECT_NEAR(ball->transform()->position().y, 0.12f + top, 0.02f) << c.name;
        // One enter for the whole object, not one for each box or triangle touched.
        EXPECT_EQ(std::count(log.begin(), log.end(), "ball enter:ground"), 1) << c.name;
    }
}

// At 20 m/s a ball covers 0.4 m in a step while the board is 0.03 thick, so checks at step ends
// alone could miss it.
TEST(PhysicsWorld, FastSmallBodiesDoNotTunnelWithContinuousCollision) {
    test::TestEngine t;
    Box("board", {0, 0, 1}, {2, 2, 0.03f});
    int through = 0;
    for (int i = 0; i < 20; ++i) {
        GameObject* ball = Ball("ball" + std::to_string(i), {0, 0, 0});
        auto* rb = ball->GetComponent<Rigidbody>();
        // Keeps the path straight, so every ball meets the board at the same height.
        rb->useGravity = false;
        rb->EnableContinuous(0.06f, 0.108f);
        // Each ball starts 13 mm further back, from 0.7 down to about 0.45, so the steps end at
        // different places relative to the board.
        ball->transform()->SetPosition({0, 0, 0.7f - 0.013f * static_cast<float>(i)});
        rb->SetVelocity({0, 0, 20});
        t.Step(10, 0.02f);
        if (ball->transform()->position().z > 1.0f) ++through;
        // Takes the ball out of the world so that the next one has a clear path.
        ball->SetActive(false);
    }
    EXPECT_EQ(through, 0);
}

// Restitutions multiply: a ball of 0.85 on a floor of 1 keeps most of its bounce, on a dead floor
// none; rolling friction brings a rolling ball to rest.
TEST(PhysicsWorld, MaterialsShapeBouncesAndRolling) {
    // Floor bounce, then the least and greatest rebound allowed. A drop of 1.8 ideally returns 1.8
    // times the product squared: 0.85 gives 1.30, 0.425 gives 0.33 and 0 gives nothing.
    const std::pair<float, std::pair<float, float>> drops[] = {{1.0f, {1.25f, 1.5f}}, {0.5f, {0.2f, 0.6f}},
                                                               {0.0f, {0.0f, 0.05f}}};
    for (auto [floorBounce, range] : drops) {
        test::TestEngine t;
        Box("floor", {0, -0.5f, 0}, {10, 1, 10})->GetComponent<Collider>()->SetMaterial({floorBounce, 0.5f, 0.0f});
        GameObject* ball = Ball("ball", {0, 1.8f + 0.12f, 0});
        ball->GetComponent<Collider>()->SetMaterial({0.85f, 0.5f, 0.015f});
        float lowest = 10.0f, rebound = 0.0f;
        bool rising = false;
        for (int i = 0; i < 150; ++i) {
            t.Step(1, 0.02f);
            // Height of the ball's underside, so 0 means touching the floor and the drop starts at
            // 1.8.
            const float y = ball->transform()->position().y - 0.12f;
            const float vy = ball->GetComponent<Rigidbody>()->velocity().y;
            lowest = std::min(lowest, y);
            // The climb counts only after the ball has been near the floor. The loop ends as it
            // turns downwards again; on the dead floor that may never happen, so it is capped at
            // 150 steps and the rebound stays near 0.
            if (lowest < 0.05f && vy > 0.0f) rising = true;
            if (rising) rebound = std::max(rebound, y);
            if (rising && vy < 0.0f) break;
        }
        EXPECT_GE(rebound, range.first) << floorBounce;
        EXPECT_LE(rebound, range.second) << floorBounce;
    }
    test::TestEngine t;
    Box("floor", {0, -0.5f, 0}, {40, 1, 40})->GetComponent<Collider>()->SetMaterial({0.0f, 0.6f, 0.0f});
    GameObject* ball = Ball("ball", {0, 0.12f, 0});
    ball->GetComponent<Collider>()->SetMaterial({0.0f, 0.5f, 0.015f});
    // The ball starts sliding without spin; friction sets it rolling and its rolling friction of
    // 0.015 then slows it. Even at full speed it would cover 12 m in the 6 s, so it can't run off
    // the floor's 20 m half width.
    ball->GetComponent<Rigidbody>()->SetVelocity({2, 0, 0});
    t.Step(300, 0.02f);
    EXPECT_LT(glm::length(ball->GetComponent<Rigidbody>()->velocity()), 0.05f);
}

// Runs one lively scene in its own engine and returns copies of the final positions, since the
// objects do not outlive the call. The balls are offset by less than their diameter sideways, so
// they can strike each other as well as the floor.
std::vector<glm::vec3> RunScene() {
    test::TestEngine t;
    Box("floor", {0, -0.5f, 0}, {10, 1, 10})->GetComponent<Collider>()->SetMaterial({1.0f, 0.5f, 0.01f});
    std::vector<GameObject*> balls;
    for (int i = 0; i < 6; ++i) {
        GameObject* b = Ball("b" + std::to_string(i), {0.05f * i, 1.0f + 0.3f * i, 0.02f * i});
        b->GetComponent<Collider>()->SetMaterial({0.85f, 0.5f, 0.01f});
        b->GetComponent<Rigidbody>()->SetVelocity({0.3f, 0, 0.1f * i});
        balls.push_back(b);
    }
    t.Step(200, 0.02f);
    std::vector<glm::vec3> out;
    for (auto* b : balls) out.push_back(b->transform()->position());
    return out;
}

TEST(PhysicsWorld, FreshWorldsAreBitIdentical) {
    const auto a = RunScene();
    const auto b = RunScene();
    ASSERT_EQ(a.size(), b.size());
    for (std::size_t i = 0; i < a.size(); ++i) {
        // Exact comparison without tolerance: bouncing magnifies tiny differences, so state
        // carried over from the first world, or an order that varies between runs, would show
        // here.
        EXPECT_EQ(a[i].x, b[i].x);
        EXPECT_EQ(a[i].y, b[i].y);
        EXPECT_EQ(a[i].z, b[i].z);
    }
}

}  // namespace
}  // namespace swish
