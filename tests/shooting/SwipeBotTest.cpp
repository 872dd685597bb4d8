/*
 * Runs SwipeBot in a stepped engine and checks how it aims, leads a moving hoop and taps controls
 * through the pointer. The shooting tests start a match on a SwipeCourt, put the ball back at a
 * fixed spot from the goal and miss events, and measure the bot at each release. The tapping tests
 * lay marked buttons on a canvas with no court and count clicks. Random is seeded for the shooting
 * runs so that they repeat, and the frame limits count steps of a sixtieth of a second.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "core/Random.h"
#include "platform/render/AnimationCurve.h"
#include "platform/ui/BotTarget.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/UiImage.h"
#include "support/TestEngine.h"
#include "shooting/GameController.h"
#include "shooting/SwipeBot.h"
#include "SwipeCourt.h"

namespace swish {
namespace {

// The drags the bot's swipes launched with, relative to the exact one, over `shots` shots.
std::vector<float> Play(float skill, int shots) {
    // The seed is set before the match and the bot exist, so the same skill gives the same series
    // of swipes on each run.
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
    // Both outcomes put the ball back at the same 4 m spot, so the exact drag keeps its length and
    // the ratios can be compared.
    EventSubscription<GoalType, ShootBase*> goal(ShootBase::EventOnGoal,
                                                 [&](GoalType, ShootBase*) { s->ResetPos(ShootPoint{0.0f, 4.0f}); });
    EventSubscription<ShootBase*> miss(ShootBase::EventOnFail, [&](ShootBase*) { s->ResetPos(ShootPoint{0.0f, 4.0f}); });
    EventSubscription<ShootBase*> counted(ShootBase::EventShoot, [&](ShootBase*) {
        swipes.push_back(s->lastDrag() / court.ExactDrag());
    });
    s->ResetPos(ShootPoint{0.0f, 4.0f});
    // The limit is ten minutes of frames. A bot that stops shooting ends the loop with too few
    // swipes, which the caller's size check catches.
    for (int frame = 0; frame < 60 * 60 * 10 && static_cast<int>(swipes.size()) < shots; ++frame) court.t.Step();
    return swipes;
}

TEST(SwipeBot, ShootsThroughThePointerNearTheExactLengthWithNoiseFallingWithSkill) {
    const struct {
        float skill;
        float maxSpread;  // standard deviation of the drag, relative to the exact swipe
    } cases[] = {{1.0f, 0.01f}, {0.8f, 0.08f}, {0.0f, 0.35f}};
    // Lies below any real spread, so the first case passes the growth check even with no noise.
    // The cases must stay ordered from best skill to worst.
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
        // Rounding can leave the variance a hair below zero when the swipes are nearly equal, and
        // its root would then be NaN.
        const double spread = std::sqrt(std::max(0.0, sq / swipes.size() - mean * mean));
        // Centred on the exact length, within what the sample size allows.
        EXPECT_NEAR(mean, 1.0, 0.02 + 3.0 * c.maxSpread / std::sqrt(double(swipes.size()))) << c.skill;
        EXPECT_LE(spread, c.maxSpread) << c.skill;
        EXPECT_GT(spread, previousSpread) << c.skill;  // noisier as the skill falls
        previousSpread = spread;
    }
}

// Moves the basket every frame while play runs, as the level controller does.
class BasketDriver : public Behaviour {
public:
    void Update() override {
        if (BackboardCore::share) BackboardCore::share->BackboardUpdate();
    }
};

TEST(SwipeBot, LeadsAHoopMovingSidewaysAndItsPredictionMeetsTheRingOnArrival) {
    test::SwipeCourt court;
    Random::Seed(7);
    auto* match = GameObject::Create("Match")->AddComponent<GameController>();
    court.UsePlayer(court.AddShooter());
    SwipeShooter* s = court.shooter;
    // The finger's aim: the further right on the screen, the further right of straight ahead.
    s->aimRaycast = [s](glm::vec2 p) {
        // Pixel 320 is straight ahead, and 200 pixels make one unit sideways per unit forward: 420
        // gives the local point (0.5, 0, 1).
        return std::optional<glm::vec3>(s->ballParent->TransformPoint({(p.x - 320.0f) / 200.0f, 0.0f, 1.0f}));
    };
    // Side to side across 1.6 m at up to 0.8 m/s: a ball thrown at where the ring is now misses.
    Basket basket;
    basket.cfg.moveType = BasketMoveType::TYPE_HORIZANTAL;
    // The curve starts and ends at 0, so looping it causes no jump. Its slope is 1 per second up
    // or down, and the 0.8 in rect scales that to metres.
    basket.cfg.moveCurve.curveX = AnimationCurve::Linear({{0.0f, 0.0f}, {1.0f, 1.0f}, {3.0f, -1.0f}, {4.0f, 0.0f}});
    basket.cfg.moveCurve.curveX.postWrapMode = WrapMode::Loop;
    basket.cfg.moveCurve.rect = {0.8f, 0.0f};
    basket.speed = 1.0f;
    BackboardCore* board = BackboardCore::share;
    board->InitBasket(&basket);
    GameObject::Create("Mover")->AddComponent<BasketDriver>();
    auto* bot = GameObject::Create("Bot")->AddComponent<SwipeBot>();
    bot->skill = 1.0f;
    court.t.Step();
    match->StartGame();

    int goals = 0, shots = 0;
    float worstMiss = 0.0f, largestMove = 0.0f;
    std::optional<glm::vec3> ringAtRelease;
    BallCoreBase* flying = nullptr;
    bool crossed = false;
    auto next = [&] {
        // With no ball flying the frame loop skips its measuring, so a settled ball is not taken
        // for one in the air.
        flying = nullptr;
        s->ResetPos(ShootPoint{0.0f, 3.5f});
    };
    EventSubscription<GoalType, ShootBase*> goal(ShootBase::EventOnGoal, [&](GoalType, ShootBase*) { ++goals, next(); });
    EventSubscription<ShootBase*> miss(ShootBase::EventOnFail, [&](ShootBase*) { next(); });
    EventSubscription<ShootBase*> shot(ShootBase::EventShoot, [&](ShootBase*) {
        ++shots;
        flying = s->currentBall;
        crossed = false;
        ringAtRelease = board->hoopTrans->position();
    });
    next();
    float prevY = 0.0f;
    for (int frame = 0; frame < 60 * 60 && shots < 8; ++frame) {
        court.t.Step();
        if (!flying || crossed || !bot->lastAim()) continue;
        const float y = flying->transform()->position().y;
        const glm::vec3 ring = board->hoopTrans->position();
        // A ball can pass the ring's height twice. Needing the last height above it and this one
        // at or below it picks out the way down.
        if (prevY > ring.y && y <= ring.y) {
            // The ring where the ball comes down through its height, against where the bot said.
            crossed = true;
            // The bot's point is for the aim mark, which may stand off from the ring's centre;
            // taking that offset away gives where it expected the ring itself.
            const glm::vec3 predicted = bot->lastAim()->point - (board->aimTrans->position() - ring);
            worstMiss = std::max(worstMiss, glm::length(glm::vec2(predicted.x - ring.x, predicted.z - ring.z)));
            largestMove = std::max(largestMove, std::fabs(ring.x - ringAtRelease->x));
        }
        prevY = y;
    }
    // worstMiss starts at 0, so a bot that hardly shot could pass the limit on it without being
    // measured.
    ASSERT_GE(shots, 6);
    EXPECT_GT(largestMove, 0.3f);  // the ring moved more than a ball-width while the balls flew
    EXPECT_LT(worstMiss, 0.06f);
    // A shot counts on release and the loop ends at the eighth, with that ball still in the air,
    // so seven goals are then all that can have come in.
    EXPECT_GE(goals, shots - 1);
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
    // The two controls that cannot be pressed have the highest priorities, so a bot choosing by
    // priority alone would go for them first.
    MarkedButton(canvas->transform(), "Disabled", {320, 700}, 200, disabled)->interactable = false;
    MarkedButton(canvas->transform(), "Covered", {100, 850}, 300, covered);
    GameObject* cover = GameObject::Create("cover", canvas->transform());
    auto* coverRect = cover->AddComponent<RectTransform>();
    // With its pivot in the corner the cover spans 0 to 200 across and 760 to 960 up, which takes
    // in the whole button centred on (100, 850). As a later sibling it lies on top and catches the
    // ray.
    coverRect->Place({0, 0}, {200, 200}, {0, 760});
    coverRect->pivot = {0, 0};
    cover->AddComponent<UiImage>();
    auto* bot = GameObject::Create("Bot")->AddComponent<SwipeBot>();

    t.Step(20);  // a third of a second: still thinking
    EXPECT_EQ(guide, 0);
    // Thirty frames in all, so the think has to end between a third and a half of a second.
    t.Step(10);
    EXPECT_EQ(guide, 1) << "the guide's control outranks the others";
    EXPECT_EQ(next + disabled + covered, 0) << "a disabled or covered control is never pressed";
    // Hiding the guided button leaves Next, despite its priority of 0, as the one control that can
    // be pressed.
    guided->gameObject()->SetActive(false);
    t.Step(30);
    EXPECT_EQ(next, 1);
    nextButton->gameObject()->SetActive(false);
    t.Step(60);
    EXPECT_EQ(bot->taps(), 2);
    EXPECT_EQ(disabled + covered, 0);
}


// A control that turns pressable mid-screen, however it does, is pressed after the same think as
// one that was there from the first frame.
TEST(SwipeBot, PressesAControlThatBecomesPressableAfterTheSameThink) {
    struct Case {
        const char* name;
        // hide makes the control unpressable in one way and show makes it pressable again, not
        // always by undoing the same change. Both get all four objects so that a case can reach
        // the one it needs.
        std::function<void(Button*, GameObject* panel, CanvasGroup*, GameObject* cover)> hide, show;
    };
    const std::vector<Case> cases{
        {"its panel is shown", [](Button*, GameObject* p, CanvasGroup*, GameObject*) { p->SetActive(false); },
         [](Button*, GameObject* p, CanvasGroup*, GameObject*) { p->SetActive(true); }},
        {"it turns interactable", [](Button* b, GameObject*, CanvasGroup*, GameObject*) { b->interactable = false; },
         [](Button* b, GameObject*, CanvasGroup*, GameObject*) { b->interactable = true; }},
        {"its group allows it", [](Button*, GameObject*, CanvasGroup* g, GameObject*) { g->interactable = false; },
         [](Button*, GameObject*, CanvasGroup* g, GameObject*) { g->interactable = true; }},
        {"its group fades in", [](Button*, GameObject*, CanvasGroup* g, GameObject*) { g->alpha = 0.0f; },
         [](Button*, GameObject*, CanvasGroup* g, GameObject*) { g->alpha = 1.0f; }},
        {"its mark is switched on",
         [](Button* b, GameObject*, CanvasGroup*, GameObject*) { b->GetComponent<BotTarget>()->SetEnabled(false); },
         [](Button* b, GameObject*, CanvasGroup*, GameObject*) { b->GetComponent<BotTarget>()->SetEnabled(true); }},
        {"it gets its mark",
         [](Button* b, GameObject*, CanvasGroup*, GameObject*) { GameObject::Destroy(b->GetComponent<BotTarget>()); },
         [](Button* b, GameObject*, CanvasGroup*, GameObject*) { b->gameObject()->AddComponent<BotTarget>(); }},
        {"the button is enabled", [](Button* b, GameObject*, CanvasGroup*, GameObject*) { b->SetEnabled(false); },
         [](Button* b, GameObject*, CanvasGroup*, GameObject*) { b->SetEnabled(true); }},
        {"a cover over it goes", [](Button*, GameObject*, CanvasGroup*, GameObject* c) { c->SetActive(true); },
         [](Button*, GameObject*, CanvasGroup*, GameObject* c) { c->SetActive(false); }},
        // Changes that switch nothing on or off and add nothing: the hand still sees them.
        {"a cover over it slides away", [](Button*, GameObject*, CanvasGroup*, GameObject* c) { c->SetActive(true); },
         [](Button*, GameObject*, CanvasGroup*, GameObject* c) {
             // The cover now starts at 700 across, clear of the button, which ends at 400.
             c->GetComponent<RectTransform>()->Place({0, 0}, {400, 400}, {700, 280});
         }},
        {"it slides out from under a cover", [](Button*, GameObject*, CanvasGroup*, GameObject* c) { c->SetActive(true); },
         [](Button* b, GameObject*, CanvasGroup*, GameObject*) {
             // The cover reaches up to 680; the button moves to between 756 and 844 and so comes
             // out above it.
             b->GetComponent<RectTransform>()->Place({0, 0}, {160, 88}, {320, 800});
         }},
        {"a cover over it stops catching rays", [](Button*, GameObject*, CanvasGroup*, GameObject* c) { c->SetActive(true); },
         [](Button*, GameObject*, CanvasGroup*, GameObject* c) { c->GetComponent<UiImage>()->raycastTarget = false; }},
        {"a cover's picture is switched off", [](Button*, GameObject*, CanvasGroup*, GameObject* c) { c->SetActive(true); },
         [](Button*, GameObject*, CanvasGroup*, GameObject* c) { c->GetComponent<UiImage>()->SetEnabled(false); }},
        {"a cover's group lets rays through",
         [](Button*, GameObject*, CanvasGroup*, GameObject* c) {
             c->SetActive(true);
             // The new group still blocks rays, so the button stays covered until show clears that
             // flag, with the cover's picture left on.
             c->AddComponent<CanvasGroup>();
         },
         [](Button*, GameObject*, CanvasGroup*, GameObject* c) { c->GetComponent<CanvasGroup>()->blocksRaycasts = false; }},
        {"it is lifted above its cover", [](Button*, GameObject*, CanvasGroup*, GameObject* c) { c->SetActive(true); },
         [](Button*, GameObject* p, CanvasGroup*, GameObject*) { p->transform()->SetAsLastSibling(); }},
    };
    // Frames from the first frame the control can be pressed to the frame its click lands.
    const auto framesToClick = [](const Case* c) {
        // Each run has its own engine, so nothing carries over from the case before. A null case
        // hides nothing and gives the reference count.
        test::TestEngine t;
        t.engine.AddHook(EnginePhase::Input, [] { Input::BeginFrame(); });
        Canvas* canvas = Canvas::Create("canvas");
        GameObject* panel = GameObject::Create("panel", canvas->transform());
        panel->AddComponent<RectTransform>()->Stretch();
        auto* group = panel->AddComponent<CanvasGroup>();
        int clicks = 0;
        Button* button = MarkedButton(panel->transform(), "Next", {320, 480}, 0, clicks);
        GameObject* cover = GameObject::Create("cover", canvas->transform());
        auto* coverRect = cover->AddComponent<RectTransform>();
        coverRect->Place({0, 0}, {400, 400}, {120, 280});
        coverRect->pivot = {0, 0};
        cover->AddComponent<UiImage>();
        cover->SetActive(false);
        GameObject::Create("Bot")->AddComponent<SwipeBot>();
        if (c) {
            c->hide(button, panel, group, cover);
            // A think timed from the bot's start would have run out during this wait, and the
            // click would then come early once the control is shown.
            t.Step(45);  // longer than a think: nothing to press meanwhile
            EXPECT_EQ(clicks, 0) << c->name;
            c->show(button, panel, group, cover);
        }
        for (int frame = 1; frame <= 120; ++frame) {
            // The first step after show is frame 1, and so is the first step of the reference run,
            // which is what lets the counts be compared for equality.
            t.Step();
            if (clicks > 0) {
                EXPECT_EQ(clicks, 1);
                return frame;
            }
        }
        // No click came within two seconds. The reference is asserted to be over 20, so -1 can
        // never pass as a match.
        return -1;
    };
    const int reference = framesToClick(nullptr);
    ASSERT_GT(reference, 20);
    for (const Case& c : cases) EXPECT_EQ(framesToClick(&c), reference) << c.name;
}

}  // namespace
}  // namespace swish
