// Placing screen effects over scene objects: world points land where the drawing camera shows them.
#include <gtest/gtest.h>

#include "platform/render/Camera.h"
#include "support/TestEngine.h"

namespace swish {
namespace {

TEST(Camera, MainWorldToScreenUsesTheDrawingCameraAndHidesWhatIsBehindIt) {
    test::TestEngine t;
    EXPECT_EQ(Camera::MainWorldToScreen({0, 0, 5}), glm::vec2(-10000.0f));  // no camera yet

    auto* far = GameObject::Create("far")->AddComponent<Camera>();
    far->depth = 5;
    far->transform()->SetPosition({100, 0, 0});
    auto* eye = GameObject::Create("eye")->AddComponent<Camera>();
    eye->depth = 0;  // the lowest depth draws
    eye->transform()->SetPosition({0, 1, 0});
    eye->LookAt({0, 1, 10});

    const glm::vec2 ahead = Camera::MainWorldToScreen({0, 1, 10});
    EXPECT_NEAR(ahead.x, 320.0f, 0.5f);
    EXPECT_NEAR(ahead.y, 480.0f, 0.5f);
    const glm::vec2 right = Camera::MainWorldToScreen({1, 2, 10});
    EXPECT_GT(right.x, 320.0f);  // +x is on the right
    EXPECT_GT(right.y, 480.0f);  // up is up, from the bottom-left
    EXPECT_EQ(Camera::MainWorldToScreen({0, 1, -10}), glm::vec2(-10000.0f));  // behind the eye
}

// The drawing camera: the lowest depth among the cameras that are enabled, on an active object and
// not being destroyed; of equal depths the earliest object's.
TEST(Camera, MainIsTheLowestDepthLiveCameraOfTheRunningEngine) {
    test::TestEngine t;
    auto* first = GameObject::Create("first")->AddComponent<Camera>();
    auto* second = GameObject::Create("second")->AddComponent<Camera>();
    first->depth = second->depth = 1;
    EXPECT_EQ(Camera::main(), first);  // a tie goes to the earlier object
    second->depth = 0;
    EXPECT_EQ(Camera::main(), second);

    second->SetEnabled(false);
    EXPECT_EQ(Camera::main(), first);
    second->SetEnabled(true);
    second->gameObject()->SetActive(false);
    EXPECT_EQ(Camera::main(), first);
    second->gameObject()->SetActive(true);
    auto* holder = GameObject::Create("holder");
    second->transform()->SetParent(holder->transform());
    holder->SetActive(false);  // inactive through a parent
    EXPECT_EQ(Camera::main(), first);
    holder->SetActive(true);
    EXPECT_EQ(Camera::main(), second);

    GameObject::Destroy(second);  // gone at once for the search, freed at the end of the frame
    EXPECT_EQ(Camera::main(), first);
    t.Step();
    EXPECT_EQ(Camera::main(), first);
    GameObject::Destroy(first->gameObject());
    t.Step();
    EXPECT_EQ(Camera::main(), nullptr);
}

}  // namespace
}  // namespace swish
