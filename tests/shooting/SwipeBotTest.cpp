#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "core/Random.h"
#include "platform/runtime/GameObject.h"
#include "shooting/GameController.h"
#include "shooting/ShootTest.h"
#include "shooting/SwipeBot.h"
#include "support/TestEngine.h"

namespace swish {
namespace {

class Driver : public Behaviour {
public:
    ShootTest* shooter = nullptr;
    void Update() override { shooter->UpdateShooter(); }
};

struct BotRun {
    std::vector<float> swipes;  // drag distances the shooter launched with
};

BotRun Play(float skill, int shots) {
    test::TestEngine t;
    t.engine.AddHook(EnginePhase::Input, [] { Input::BeginFrame(); });
    Random::Seed(42);
    auto* match = GameObject::Create("Match")->AddComponent<GameController>();
    auto* go = GameObject::Create("Player");
    auto* shooter = go->AddComponent<ShootTest>();
    shooter->dragDamping = 900.0f;
    shooter->powerDamping = 1.5f;
    shooter->SetPower(50.0f);
    go->AddComponent<Driver>()->shooter = shooter;
    auto* bot = GameObject::Create("Bot")->AddComponent<SwipeBot>();
    bot->skill = skill;
    shooter->Init();
    t.Step();
    match->StartGame();
    shooter->ResetPos(ShootPoint{0.0f, 4.0f});
    BotRun run;
    int launched = 0;
    EventSubscription<ShootBase*> counted(ShootBase::EventShoot, [&](ShootBase*) { ++launched; });
    for (int frame = 0; frame < 20000 && static_cast<int>(run.swipes.size()) < shots; ++frame) {
        const int before = launched;
        t.Step();
        if (launched != before) {
            run.swipes.push_back(shooter->lastDrag());
            shooter->isShooting = false;
            shooter->OnFail();
            shooter->ResetPos(ShootPoint{0.0f, 4.0f});
        }
    }
    return run;
}

TEST(SwipeBot, ShootsThroughThePointerNearTheExactLengthWithNoiseFallingWithSkill) {
    const float exact = 0.4f * 900.0f - 50.0f * 1.5f;  // 285 px
    const struct {
        float skill;
        float maxSpread;  // standard deviation, relative to the exact swipe
    } cases[] = {{1.0f, 0.01f}, {0.8f, 0.08f}, {0.0f, 0.35f}};
    float previousSpread = -1.0f;
    for (const auto& c : cases) {
        const BotRun run = Play(c.skill, 60);
        ASSERT_EQ(run.swipes.size(), 60u) << c.skill;
        double sum = 0.0, sq = 0.0;
        for (float s : run.swipes) {
            sum += s / exact;
            sq += (s / exact) * (s / exact);
        }
        const double mean = sum / run.swipes.size();
        const double spread = std::sqrt(std::max(0.0, sq / run.swipes.size() - mean * mean));
        EXPECT_NEAR(mean, 1.0, 0.08) << c.skill;
        EXPECT_LE(spread, c.maxSpread) << c.skill;
        EXPECT_GT(spread, previousSpread) << c.skill;  // noisier as the skill falls
        previousSpread = static_cast<float>(spread);
    }
}

}  // namespace
}  // namespace swish
