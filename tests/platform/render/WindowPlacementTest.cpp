#include "platform/render/WindowPlacement.h"

#include <gtest/gtest.h>

namespace swish {
namespace {

std::string Show(glm::ivec4 r) { return WindowPlacement::Format(r); }

TEST(WindowPlacementTest, FitsTheLargestWindowOfTheShapeInsideTheUsableAreaWithItsFrame) {
    const struct {
        glm::ivec4 usable;
        WindowBorders borders;
        glm::ivec4 client;
    } cases[] = {
        {{0, 0, 540, 960}, {}, {0, 75, 540, 810}},             // a narrow screen: as wide as it is
        {{0, 0, 1280, 720}, {}, {400, 0, 480, 720}},           // a landscape screen: as high as it is
        {{0, 32, 1280, 688}, {28, 2, 2, 2}, {421, 60, 438, 658}},  // a panel on top and a title bar
        {{1920, 0, 1080, 1920}, {}, {1920, 150, 1080, 1620}},  // the second of two displays
        {{0, 0, 10, 10}, {30, 0, 0, 0}, {4, 30, 1, 1}},        // no room at all: never below 1 pixel
    };
    for (const auto& c : cases) {
        const glm::ivec4 got = WindowPlacement::Fit(c.usable, {640.0f, 960.0f}, c.borders);
        EXPECT_EQ(Show(got), Show(c.client)) << "usable " << Show(c.usable);
        if (c.usable.z >= 100) {
            // The frame stays on the usable area.
            EXPECT_GE(got.x - c.borders.left, c.usable.x);
            EXPECT_GE(got.y - c.borders.top, c.usable.y);
            EXPECT_LE(got.x + got.z + c.borders.right, c.usable.x + c.usable.z);
            EXPECT_LE(got.y + got.w + c.borders.bottom, c.usable.y + c.usable.w);
        }
    }
}

TEST(WindowPlacementTest, ARememberedPlaceIsKeptWhileItFitsAndBroughtBackOnAScreenOtherwise) {
    const std::vector<glm::ivec4> two = {{0, 0, 1280, 720}, {1280, 0, 1920, 1080}};
    const struct {
        glm::ivec4 saved;
        std::optional<glm::ivec4> restored;
    } cases[] = {
        {{100, 50, 480, 600}, glm::ivec4{100, 50, 480, 600}},      // where it was
        {{1500, 100, 1200, 800}, glm::ivec4{1500, 100, 1200, 800}},  // on the second display
        {{1000, 300, 480, 720}, glm::ivec4{1280, 300, 480, 720}},  // across both: onto the one it covers most
        {{-300, 100, 480, 600}, glm::ivec4{0, 100, 480, 600}},     // half off the left edge: moved back on
        {{-200, -100, 800, 1200}, glm::ivec4{0, 0, 480, 720}},     // too big for it: shrunk to its shape
        {{5000, 5000, 480, 720}, std::nullopt},                     // on a display that is gone
        {{0, 0, 0, 720}, std::nullopt},
    };
    for (const auto& c : cases) {
        const auto got = WindowPlacement::Restore(c.saved, two);
        ASSERT_EQ(got.has_value(), c.restored.has_value()) << Show(c.saved);
        if (got) {
            EXPECT_EQ(Show(*got), Show(*c.restored)) << Show(c.saved);
        }
    }
}

TEST(WindowPlacementTest, TheStoredFormReadsBackAndAnythingElseReadsAsNothing) {
    EXPECT_EQ(WindowPlacement::Parse(WindowPlacement::Format({-1280, 24, 480, 720})), std::make_optional(glm::ivec4(-1280, 24, 480, 720)));
    for (const char* bad : {"", "1 2 3", "1 2 3 4 5", "a b c d", "0 0 -5 10", "0 0 10 0", "0 0 999999 10"}) {
        EXPECT_FALSE(WindowPlacement::Parse(bad).has_value()) << bad;
    }
}

}  // namespace
}  // namespace swish
