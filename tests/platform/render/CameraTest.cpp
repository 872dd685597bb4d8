// Placing screen effects over scene objects: world points land where the drawing camera shows them.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/input/Input.h"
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

// The framing follows the screen's shape: a tall phone sees as far to each side as the 2 : 3
// layout does (the board's edges stay on screen) and more above and below; a landscape window
// keeps the layout's height of view and sees more of the sides. Rays and projection agree.
TEST(Camera, ATallScreenKeepsTheLayoutsWidthOfViewAndAWideOneItsHeight) {
    test::TestEngine t;
    auto* eye = GameObject::Create("eye")->AddComponent<Camera>();
    eye->transform()->SetPosition({0, 0, 0});
    eye->LookAt({0, 0, 10});
    const auto halfAngles = [&] {
        const float h = glm::degrees(std::atan(std::tan(glm::radians(eye->verticalFieldOfView()) * 0.5f) * eye->aspect()));
        return glm::vec2(h, eye->verticalFieldOfView() * 0.5f);
    };
    const struct {
        int w, h;
    } screens[] = {{640, 960}, {640, 1386}, {640, 1493}, {1706, 960}};
    Screen::width = 640;
    Screen::height = 960;
    const glm::vec2 layout = halfAngles();
    EXPECT_NEAR(layout.y, 25.0f, 1e-4f);
    for (const auto& s : screens) {
        Screen::width = s.w;
        Screen::height = s.h;
        const glm::vec2 a = halfAngles();
        if (s.w * 960 < s.h * 640) {
            EXPECT_NEAR(a.x, layout.x, 1e-3f) << s.h;
            EXPECT_GT(a.y, layout.y) << s.h;
        } else {
            EXPECT_NEAR(a.y, layout.y, 1e-4f) << s.w;
            EXPECT_GE(a.x, layout.x - 1e-4f) << s.w;
        }
        // A point at the picture's right edge, half way up, is where the ray through it goes.
        const glm::vec2 edge(static_cast<float>(s.w), static_cast<float>(s.h) * 0.5f);
        const Ray r = eye->ScreenPointToRay(edge);
        const glm::vec3 back = eye->WorldToScreenPoint(r.origin + r.direction * 10.0f);
        EXPECT_NEAR(back.x, edge.x, 0.05f) << s.w << "x" << s.h;
        EXPECT_NEAR(back.y, edge.y, 0.05f) << s.w << "x" << s.h;
    }
    Screen::width = 640;
    Screen::height = 960;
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
