#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "core/Random.h"
#include "platform/ui/BotTarget.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiImage.h"
#include "support/TestEngine.h"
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

Button* MarkedButton(Transform* parent, const char* name, glm::vec2 centre, int priority, int& clicks) {
    GameObject* go = GameObject::Create(name, parent);
    auto* rt = go->AddComponent<RectTransform>();
    rt->Place({0, 0}, {160, 88}, centre);
    rt->pivot = {0.5f, 0.5f};
    go->AddComponent<UiImage>();
    auto* b = go->AddComponent<Button>();
    b->onClick.Add([&clicks] { ++clicks; });
    go->AddComponent<BotTarget>()->priority = priority;
    return b;
}

TEST(SwipeBot, TapsTheMarkedControlsThroughThePointerHighestPriorityFirstAfterAThink) {
    test::TestEngine t;
    t.engine.AddHook(EnginePhase::Input, [] { Input::BeginFrame(); });  // as the program's input layer does
    Canvas* canvas = Canvas::Create("canvas");
    int next = 0, guide = 0, disabled = 0, covered = 0;
    Button* nextButton = MarkedButton(canvas->transform(), "Next", {320, 200}, 0, next);
    Button* guided = MarkedButton(canvas->transform(), "Guided", {320, 500}, 100, guide);
    MarkedButton(canvas->transform(), "Disabled", {320, 700}, 200, disabled)->interactable = false;
    MarkedButton(canvas->transform(), "Covered", {100, 850}, 300, covered);
    GameObject* cover = GameObject::Create("cover", canvas->transform());
    auto* coverRect = cover->AddComponent<RectTransform>();
    coverRect->Place({0, 0}, {200, 200}, {0, 760});
    coverRect->pivot = {0, 0};
    cover->AddComponent<UiImage>();
    auto* bot = GameObject::Create("Bot")->AddComponent<SwipeBot>();

    t.Step(20);  // a third of a second: still thinking
    EXPECT_EQ(guide, 0);
    t.Step(10);
    EXPECT_EQ(guide, 1) << "the guide's control outranks the others";
    EXPECT_EQ(next + disabled + covered, 0) << "a disabled or covered control is never pressed";
    guided->gameObject()->SetActive(false);
    t.Step(30);
    EXPECT_EQ(next, 1);
    nextButton->gameObject()->SetActive(false);
    t.Step(60);
    EXPECT_EQ(bot->taps(), 2);
    EXPECT_EQ(disabled + covered, 0);
}

}  // namespace
}  // namespace swish
