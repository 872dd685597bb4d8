/*
 * Checks the transform hierarchy against hand-worked poses and against a world matrix rebuilt from
 * the local fields. The first tests fix the conventions: Euler angles in degrees, +z as forward,
 * +y as up, and a child's pose scaled, then turned, then moved by its parent. The last one reads a
 * cached pose, changes one link of the chain and reads again, so a missed change shows up as a
 * mismatch with the rebuilt matrix.
 */
#include <gtest/gtest.h>

#include <functional>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>
#include <vector>

#include "platform/runtime/Engine.h"
#include "support/TestEngine.h"

using namespace swish;

namespace {
void ExpectNear(glm::vec3 a, glm::vec3 b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}
}  // namespace

TEST(Transform, EulerRoundTripAndAxes) {
    for (glm::vec3 e : {glm::vec3(0, 90, 0), glm::vec3(30, 45, 10), glm::vec3(350, 200, 5), glm::vec3(0, 0, 0)}) {
        // Angles must come back as they went in: 350 has to return as 350, not as the equal turn
        // of -10, because the comparison is by number and not by rotation.
        ExpectNear(EulerFromQuat(QuatFromEuler(e)), e, 1e-3f);
    }
    // Yaw of +90 turns forward (+z) to the right (+x).
    ExpectNear(QuatFromEuler({0, 90, 0}) * glm::vec3(0, 0, 1), {1, 0, 0});
    // Pitch of +90 turns forward down.
    ExpectNear(QuatFromEuler({90, 0, 0}) * glm::vec3(0, 0, 1), {0, -1, 0});
}

TEST(Transform, HierarchyConversions) {
    test::TestEngine t;
    auto* parent = GameObject::Create("p");
    parent->transform()->localPosition = {1, 2, 3};
    parent->transform()->SetLocalEulerAngles({0, 90, 0});
    parent->transform()->localScale = glm::vec3(2.0f);
    auto* child = GameObject::Create("c", parent->transform());
    child->transform()->localPosition = {0, 0, 1};
    // The child's (0, 0, 1) is doubled to (0, 0, 2), turned by the yaw to (2, 0, 0) and moved by
    // (1, 2, 3), which gives (3, 2, 3).
    ExpectNear(child->transform()->position(), {3, 2, 3});
    ExpectNear(parent->transform()->InverseTransformPoint({3, 2, 3}), {0, 0, 1});
    ExpectNear(parent->transform()->TransformDirection({0, 0, 1}), {1, 0, 0});
    ExpectNear(parent->transform()->InverseTransformDirection({1, 0, 0}), {0, 0, 1});

    child->transform()->SetPosition({5, 5, 5});
    ExpectNear(child->transform()->position(), {5, 5, 5});

    // Re-parenting keeps the world pose unless asked not to.
    child->transform()->SetParent(nullptr);
    ExpectNear(child->transform()->position(), {5, 5, 5});
    child->transform()->SetParent(parent->transform(), false);
    // With false the local fields stay and the world pose moves: under this parent, local (5, 5,
    // 5) lands at (11, 12, -7).
    ExpectNear(child->transform()->localPosition, {5, 5, 5});
    EXPECT_EQ(parent->transform()->Find("c"), child->transform());
}

TEST(Transform, LookAtPointsForwardAtTheTarget) {
    test::TestEngine t;
    auto* cam = GameObject::Create("cam");
    cam->transform()->SetPosition({0, 2, -5});
    cam->transform()->LookAt({0, 2, 5});
    ExpectNear(cam->transform()->forward(), {0, 0, 1});
    cam->transform()->LookAt({5, 2, -5});
    ExpectNear(cam->transform()->forward(), {1, 0, 0});
    ExpectNear(cam->transform()->up(), {0, 1, 0});
}

namespace {
// The world matrix made from scratch, up the chain of parents.
glm::mat4 FreshWorld(const Transform* t) {
    glm::mat4 m(1.0f);
    // Each parent's matrix goes on the left as the walk climbs, so a point meets the child's
    // scale, rotation and translation before the parent's. A null transform gives the identity.
    for (; t; t = t->parent())
        m = glm::translate(glm::mat4(1.0f), t->localPosition) * glm::mat4_cast(t->localRotation) *
            glm::scale(glm::mat4(1.0f), t->localScale) * m;
    return m;
}
}  // namespace

// The world pose is kept between reads; every way the game changes a transform (a field written
// directly at any level of the chain, a new parent, a parent gone) must show at the next read.
TEST(Transform, WorldPoseFollowsEveryChangeUpTheChain) {
    test::TestEngine t;
    auto* a = GameObject::Create("a");
    auto* b = GameObject::Create("b", a->transform());
    auto* c = GameObject::Create("c", b->transform());
    auto* other = GameObject::Create("other");
    other->transform()->localPosition = {0, 10, 0};
    Transform* ta = a->transform();
    Transform* tb = b->transform();
    Transform* tc = c->transform();
    tc->localPosition = {0, 0, 1};
    // The changes pile up in this order, so each one is checked on top of the earlier ones. The
    // last puts b back under a, so b is mid-chain again when it is destroyed below.
    const std::vector<std::function<void()>> changes{
        [&] { ta->localPosition = {1, 2, 3}; },
        [&] { ta->localRotation = QuatFromEuler({0, 90, 0}); },
        [&] { tb->localScale = {2, 2, 2}; },
        [&] { tb->localPosition.x += 0.5f; },
        [&] { ta->localScale.y = 3.0f; },
        [&] { tc->localRotation = QuatFromEuler({30, 0, 0}); },
        [&] { tb->SetParent(other->transform(), false); },
        [&] { tb->SetParent(nullptr, false); },
        [&] { tb->SetParent(ta, false); },
    };
    for (std::size_t i = 0; i < changes.size(); ++i) {
        SCOPED_TRACE(i);
        (void)tc->position();  // a read before the change fills the cache
        (void)tc->rotation();
        (void)tc->lossyScale();
        changes[i]();
        const glm::mat4 want = FreshWorld(tc);
        const glm::mat4 got = tc->localToWorldMatrix();
        for (int col = 0; col < 4; ++col)
            for (int row = 0; row < 4; ++row) EXPECT_NEAR(got[col][row], want[col][row], 1e-5f);
        ExpectNear(tc->position(), glm::vec3(want[3]));
        ExpectNear(tc->TransformPoint({0, 0, 1}), glm::vec3(want * glm::vec4(0, 0, 1, 1)));
        ExpectNear(tc->InverseTransformPoint(glm::vec3(want * glm::vec4(1, 2, 3, 1))), {1, 2, 3}, 1e-3f);
        // Rotation and scale are multiplied up separately because uneven scale above a rotated
        // child shears the matrix: after ta's y scale of 3 and tc's pitch of 30 degrees, its
        // columns no longer give either one directly.
        glm::vec3 scale(1.0f);
        glm::quat rotation(1.0f, 0.0f, 0.0f, 0.0f);
        for (const Transform* p = tc; p; p = p->parent()) {
            scale *= p->localScale;
            rotation = p->localRotation * rotation;
        }
        ExpectNear(tc->forward(), rotation * glm::vec3(0, 0, 1));
        ExpectNear(tc->lossyScale(), scale);
    }
    // An object destroyed mid-chain takes its children with it; a new parent in its place counts.
    GameObject::Destroy(b);
    t.Step();
    auto* d = GameObject::Create("d", ta);
    d->transform()->localPosition = {0, 1, 0};
    const glm::mat4 want = FreshWorld(d->transform());
    ExpectNear(d->transform()->position(), glm::vec3(want[3]));
}
