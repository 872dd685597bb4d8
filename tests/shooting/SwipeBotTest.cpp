#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "core/Random.h"
#include "shooting/GameController.h"
#include "shooting/SwipeBot.h"
#include "SwipeCourt.h"

namespace swish {
namespace {

// The drags the bot's swipes launched with, relative to the exact one, over `shots` shots.
std::vector<float> Play(float skill, int shots) {
    test::SwipeCourt court;
    Random::Seed(42);
    auto* match = GameObject::Create("Match")->AddComponent<GameController>();
    court.UsePlayer(court.AddShooter());
    auto* bot = GameObject::Create("Bot")->AddComponent<SwipeBot>();
    bot->skill = skill;
    court.t.Step();
    match->StartGame();
    SwipeShooter* s = court.shooter;
    std::vector<float> swipes;
    EventSubscription<GoalType, ShootBase*> goal(ShootBase::EventOnGoal,
                                                 [&](GoalType, ShootBase*) { s->ResetPos(ShootPoint{0.0f, 4.0f}); });
    EventSubscription<ShootBase*> miss(ShootBase::EventOnFail, [&](ShootBase*) { s->ResetPos(ShootPoint{0.0f, 4.0f}); });
    EventSubscription<ShootBase*> counted(ShootBase::EventShoot, [&](ShootBase*) {
        swipes.push_back(s->lastDrag() / court.ExactDrag());
    });
    s->ResetPos(ShootPoint{0.0f, 4.0f});
    for (int frame = 0; frame < 60 * 60 * 10 && static_cast<int>(swipes.size()) < shots; ++frame) court.t.Step();
    return swipes;
}

TEST(SwipeBot, ShootsThroughThePointerNearTheExactLengthWithNoiseFallingWithSkill) {
    const struct {
        float skill;
        float maxSpread;  // standard deviation of the drag, relative to the exact swipe
    } cases[] = {{1.0f, 0.01f}, {0.8f, 0.08f}, {0.0f, 0.35f}};
    double previousSpread = -1.0;
    for (const auto& c : cases) {
        const std::vector<float> swipes = Play(c.skill, 40);
        ASSERT_EQ(swipes.size(), 40u) << c.skill;
        double sum = 0.0, sq = 0.0;
        for (float r : swipes) {
            sum += r;
            sq += r * r;
        }
        const double mean = sum / swipes.size();
        const double spread = std::sqrt(std::max(0.0, sq / swipes.size() - mean * mean));
        // Centred on the exact length, within what the sample size allows.
        EXPECT_NEAR(mean, 1.0, 0.02 + 3.0 * c.maxSpread / std::sqrt(double(swipes.size()))) << c.skill;
        EXPECT_LE(spread, c.maxSpread) << c.skill;
        EXPECT_GT(spread, previousSpread) << c.skill;  // noisier as the skill falls
        previousSpread = spread;
    }
}

}  // namespace
}  // namespace swish
