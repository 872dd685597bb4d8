#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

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
