/*
 * Checks how a power meter places its marker and fills its bar from a swipe shooter. MakeMeter
 * builds a meter with a 400 unit high rectangle, and InitWithShooter then connects it to a shooter
 * whose power must already be set. From there the bar follows the swipe as the shooter and the
 * engine are stepped in turn.
 */
#include <gtest/gtest.h>

#include "platform/runtime/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiImage.h"
#include "shooting/BallCore.h"
#include "shooting/PowerMeter.h"
#include "shooting/SwipeShooter.h"
#include "support/TestEngine.h"

namespace swish {
namespace {

TEST(PowerMeter, MarkerHeightFollowsTheBallPower) {
    const struct {
        float power;
        // The marker sinks as power grows, but not in a straight line: halfway between 0.4333 and
        // 0.3 would be 0.3667, while power 50 gives about 0.3609.
        float fraction;
    } cases[] = {{0.0f, 0.4333f}, {100.0f, 0.3f}, {50.0f, 0.1f + 0.3f / 1.15f}};
    for (const auto& c : cases) EXPECT_NEAR(PowerMeter::MarkerFraction(c.power), c.fraction, 1e-4f) << c.power;
}

struct Meter {
    PowerMeter* meter;
    UiImage* bar;
    RectTransform* tag;
};

Meter MakeMeter() {
    Canvas* canvas = Canvas::Create("hud");
    auto* go = GameObject::Create("PowerMeter", canvas->transform());
    go->AddComponent<RectTransform>()->Place({1, 0}, {24, 400}, {-40, 200});
    auto* meter = go->AddComponent<PowerMeter>();
    meter->bar = GameObject::Create("Bar", go->transform())->AddComponent<UiImage>();
    meter->bar->type = UiImage::Type::Filled;
    meter->bar->fillMethod = UiImage::FillMethod::Vertical;
    // Neither empty nor half full, so a test can tell a bar that was reset or driven from one left
    // alone.
    meter->bar->SetFillAmount(0.7f);
    meter->powerTag = GameObject::Create("Tag", go->transform())->AddComponent<RectTransform>();
    return {meter, meter->bar, meter->powerTag};
}

TEST(PowerMeter, PlacesItsMarkerAndFillsWithTheSwipe) {
    test::TestEngine t;
    t.engine.AddHook(EnginePhase::Input, [] { Input::BeginFrame(); });
    Meter m = MakeMeter();
    auto* shooter = GameObject::Create("Player")->AddComponent<SwipeShooter>();
    shooter->SetPower(100.0f);
    shooter->Init();
    // Set by hand, since no ball is pooled here to become ready.
    shooter->ballIsReady = true;
    m.meter->InitWithShooter(shooter);
    // Power 100 gives fraction 0.3, so the tag sits at 120 of the 400 units.
    EXPECT_NEAR(m.tag->anchoredPosition().y, 0.3f * 400.0f, 1e-3f);
    EXPECT_FLOAT_EQ(m.bar->fillAmount, 0.0f);

    // A held swipe of 0.35 screen heights fills half the meter.
    Input::FeedPointerDown({320, 100});
    shooter->UpdateShooter();
    t.Step();
    Input::FeedPointerMove({320, 100 + 0.35f * Screen::height});
    for (int i = 0; i < 120; ++i) {
        // Nothing else calls the shooter here. It runs before each step because the step's Input
        // hook begins a new input frame.
        shooter->UpdateShooter();
        t.Step();
    }
    EXPECT_NEAR(m.bar->fillAmount, 0.5f, 0.01f);
}

TEST(PowerMeter, AnyShooterButTheSwipeShooterLeavesItInert) {
    test::TestEngine t;
    Meter m = MakeMeter();
    auto* other = GameObject::Create("Rival")->AddComponent<ShootBase>();
    m.meter->InitWithShooter(other);
    EXPECT_EQ(m.meter->shootor(), nullptr);
    t.Step(10);
    EXPECT_FLOAT_EQ(m.bar->fillAmount, 0.7f);  // untouched
}

}  // namespace
}  // namespace swish
