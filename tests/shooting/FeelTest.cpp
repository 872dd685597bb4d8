// The shot's physical feel on the shipped court: the floor's bounce, and an exact swipe scoring
// from every spot the journey's spot sets list.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/assets/Config.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "shooting/SwipeCourt.h"

namespace swish {
namespace {

// The top of the ball after its first bounce when dropped with its bottom at `height`, the drop
// starting `phase` of a fixed step late (so the floor is met at another moment of the step).
float ReboundTop(float height, float phase, int substeps) {
    test::TestEngine t;
    CourtBuilder::playerShooter = nullptr;
    CourtBuilder::Register();
    CourtBuilder::BuildCourt("S1");
    if (substeps > 0) PhysicsWorld::Current()->SetSubsteps(substeps);
    GameObject* ball = CourtBuilder::MakeBall(nullptr);
    auto* rb = ball->GetComponent<Rigidbody>();
    const float r = CourtBuilder::ball().radius, g = 9.81f, t0 = phase * Time::fixedDeltaTime;
    ball->transform()->SetPosition({0.0f, height + r - 0.5f * g * t0 * t0, -6.0f});
    rb->SetVelocity({0.0f, -g * t0, 0.0f});
    float lowest = 10.0f, top = 0.0f;
    bool rising = false;
    for (int i = 0; i < 600; ++i) {
        t.Step(1, 0.005f);
        const float y = ball->transform()->position().y;
        lowest = std::min(lowest, y - r);
        if (lowest < 0.05f && rb->velocity().y > 0.0f) rising = true;
        if (rising) top = std::max(top, y + r);
        if (rising && rb->velocity().y < -0.01f) break;
    }
    return top;
}

// A ball dropped with its bottom at 1.8 m must come back with its top between 1.2 and 1.4 m,
// whenever in the physics step it meets the floor, and finer steps must not add height.
TEST(Feel, TheFloorPassesTheDropTestAtEveryPhaseOfTheStep) {
    const int court = CourtBuilder::court().substeps;
    for (float height : {1.78f, 1.8f, 1.83f}) {
        float first = -1.0f;
        for (float phase : {0.0f, 0.25f, 0.5f, 0.75f}) {
            const float top = ReboundTop(height, phase, court);
            EXPECT_GE(top, 1.2f) << height << " at phase " << phase;
            EXPECT_LE(top, 1.4f) << height << " at phase " << phase;
            if (first < 0.0f) first = top;
            EXPECT_NEAR(top, first, 0.01f) << height << ": the rebound follows the step's phase";
        }
        const float finer = ReboundTop(height, 0.0f, court * 2);
        EXPECT_LE(finer, first + 0.01f) << height << ": more substeps gained energy";
        EXPECT_NEAR(finer, first, 0.02f) << height;
    }
}

// Every spot of every spot set the journey ships: an exact swipe through the pointer scores.
TEST(Feel, AnExactSwipeScoresFromEverySpotOfEveryShippedSpotSet) {
    std::vector<ShootPoint> spots;
    auto add = [&spots](const ConfigNode& set) {
        if (!set.Has("points")) return;
        for (const ConfigNode& p : set["points"].Items()) {
            const ShootPoint s{p["angle"].Float(), p["z"].Float()};
            const bool known = std::any_of(spots.begin(), spots.end(),
                                           [&s](const ShootPoint& o) { return o.angle == s.angle && o.z == s.z; });
            if (!known) spots.push_back(s);
        }
    };
    const ConfigFile lists("config/level_assistant.json"), levels("config/levels.json");
    for (const ConfigNode& set : lists.root()["shootModes"].Items()) add(set);
    for (const ConfigNode& level : levels.root()["levels"].Items()) add(level["shootPos"]);
    ASSERT_GT(spots.size(), 10u);

    test::SwipeCourt court;
    court.UsePlayer(court.AddShooter(100.0f, 44.0f));
    std::string outcome;
    EventSubscription<GoalType, ShootBase*> goal(ShootBase::EventOnGoal, [&](GoalType, ShootBase*) { outcome = "goal"; });
    EventSubscription<ShootBase*> fail(ShootBase::EventOnFail, [&](ShootBase*) { outcome = "miss"; });
    for (const ShootPoint& spot : spots) {
        court.shooter->ResetPos(spot);
        court.StepUntilReady();
        ASSERT_TRUE(court.shooter->ballIsReady);
        outcome.clear();
        court.Swipe(court.ExactDrag());
        for (int i = 0; i < 400 && outcome.empty(); ++i) court.t.Step();
        EXPECT_EQ(outcome, "goal") << spot.angle << "° at " << spot.z << " m";
    }
}

}  // namespace
}  // namespace swish
