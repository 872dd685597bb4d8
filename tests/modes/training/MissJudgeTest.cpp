#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "modes/training/MissJudge.h"
#include "modes/training/ShotArc.h"

namespace swish {
namespace {

TEST(MissJudge, NamesTheWorseFaultThenTheRim) {
    struct Case {
        const char* what;
        MissInput in;
        std::string key;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const std::vector<Case> cases = {
        {"slow", {8.6f, 9.0f, 0.2f, RimSide::Front}, "Text/Training/MISS_SHORT"},
        {"fast", {9.4f, 9.0f, -0.3f, RimSide::None}, "Text/Training/MISS_LONG"},
        {"left", {9.0f, 9.0f, -2.5f, RimSide::None}, "Text/Training/MISS_LEFT"},
        {"right", {9.05f, 9.0f, 1.5f, RimSide::Back}, "Text/Training/MISS_RIGHT"},
        // Both off: 4 % slow is twice its tolerance, 3 degrees is three times its own.
        {"heading worse", {8.64f, 9.0f, 3.0f, RimSide::None}, "Text/Training/MISS_RIGHT"},
        {"speed worse", {9.54f, 9.0f, -1.5f, RimSide::None}, "Text/Training/MISS_LONG"},
        // Within both tolerances the rim tells it.
        {"front rim", {8.95f, 9.0f, 0.5f, RimSide::Front}, "Text/Training/MISS_FRONT_RIM"},
        {"back rim", {9.1f, 9.0f, -0.5f, RimSide::Back}, "Text/Training/MISS_BACK_RIM"},
        {"nothing to say", {9.0f, 9.0f, 0.0f, RimSide::None}, ""},
        // No exact arc from the spot: the speed says nothing, the heading still can.
        {"no exact arc", {9.0f, 0.0f, -2.0f, RimSide::None}, "Text/Training/MISS_LEFT"},
        {"broken numbers", {nan, 9.0f, nan, RimSide::Back}, "Text/Training/MISS_BACK_RIM"},
    };
    for (const Case& c : cases) EXPECT_EQ(JudgeMiss(c.in), c.key) << c.what;
}

TEST(RimContact, ReadsTheSideOfTheRingTheBallMet) {
    const glm::vec3 ring{0.0f, 3.05f, 5.0f};
    const glm::vec3 along{0.0f, 0.0f, 1.0f};  // shooting towards +z
    const float rr = 0.235f, br = 0.12f;
    struct Case {
        const char* what;
        std::vector<glm::vec3> path;
        RimSide side;
    };
    const std::vector<Case> cases = {
        {"front edge", {{0, 2.5f, 0}, {0, 3.1f, 4.76f}}, RimSide::Front},
        {"back edge", {{0, 3.6f, 5.0f}, {0.05f, 3.0f, 5.25f}}, RimSide::Back},
        {"through the middle", {{0, 3.6f, 5.0f}, {0, 3.05f, 5.02f}, {0, 2.6f, 5.0f}}, RimSide::None},
        {"well above", {{0, 3.5f, 4.77f}, {0, 3.4f, 5.23f}}, RimSide::None},
        {"wide of the ring", {{0.6f, 3.05f, 5.0f}}, RimSide::None},
        // The first touch counts, not a later bounce off the other side.
        {"front then back", {{0, 3.05f, 4.78f}, {0, 3.05f, 5.22f}}, RimSide::Front},
        {"empty", {}, RimSide::None},
    };
    for (const Case& c : cases) EXPECT_EQ(RimContact(c.path, ring, along, rr, br), c.side) << c.what;
}

}  // namespace
}  // namespace swish
