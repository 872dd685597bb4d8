/*
 * Plays the tutorial scene from its first message to its reward and checks the step number, what
 * is shown and what is paid. The fixture loads the scene into a PlayerWorld and finds its
 * controller; pointer input is fed from inside the engine's input phase, while goals and misses
 * are raised as events without a ball being shot. The helpers depend on order, since a tap, a
 * swipe or a goal moves the tutorial on only from the step that waits for it. The new-player flag
 * and the balance outlast a scene load, which the replay check needs.
 */
#include <gtest/gtest.h>

#include <functional>

#include "platform/input/Input.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/runtime/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "player/Money.h"
#include "player/UserData.h"
#include "rewards/RewardCatalogues.h"
#include "session/PlayOutcome.h"
#include "shooting/SwipeShooter.h"
#include "support/PlayerWorld.h"
#include "tutorial/NewGuideController.h"
#include "tutorial/TutorialScene.h"
#include "ui/ConfirmDialog.h"

namespace swish {
namespace {

class Tutorial : public ::testing::Test {
protected:
    void SetUp() override {
        Screen::width = 640;
        Screen::height = 960;
        // The callback runs after BeginFrame and is then cleared, so it feeds exactly one frame.
        // The hook is added here and not in Load, because the engine keeps it when the scene is
        // loaded again.
        world.engine().engine.AddHook(EnginePhase::Input, [this] {
            Input::BeginFrame();
            if (pointer) pointer();
            pointer = nullptr;
        });
        TutorialScene::Register();
        Load();
    }
    void Load() {
        world.engine().engine.LoadScene(TutorialScene::Select());
        world.Step(2);
        // The controller belongs to the scene, so c has to be looked up again after a load. A
        // fatal failure during SetUp keeps the test body from running, which is why the tests use
        // c unchecked.
        c = world.engine().engine.FindObjectOfType<NewGuideController>();
        ASSERT_NE(c, nullptr);
        ASSERT_NE(c->player(), nullptr);
    }
    void Run(double s) { world.engine().RunFor(s); }
    // Steps 1 and 4 wait for a tap once their message is typed.
    void Tap() {
        // The extra 0.1 s carries the clock past the end of the typing, because a click before
        // that is ignored.
        Run(NewGuideController::k_TypeSeconds + 0.1);
        ASSERT_TRUE(c->tapEnable());
        c->GuideLayerClick();
    }
    // The step-2 swipe: a press and a drag up by a fifth of the screen.
    void Demonstrate() {
        ASSERT_EQ(c->step(), 2);
        Feed([] { Input::FeedPointerDown({320, 150}); });
        Feed([] { Input::FeedPointerMove({320, 250}); });
        EXPECT_EQ(c->step(), 2);  // 100 px is not far enough
        // A fifth of the 960 px height is 192 px, so this move ends 193 px above the press, just
        // over the threshold.
        Feed([] { Input::FeedPointerMove({320, 150 + 0.2f * 960 + 1}); });
        Feed([] { Input::FeedPointerUp({320, 350}); });
    }
    // One frame whose pointer input is `f`.
    void Feed(std::function<void()> f) {
        pointer = std::move(f);
        world.Step();
    }
    void Goal() { ShootBase::EventOnGoal.Raise(GoalType::PERFECT, c->shooter()); }
    void Miss() { ShootBase::EventOnFail.Raise(c->shooter()); }
    // The goal scored on the way, at step 3, is not one of the three that finish the tutorial:
    // goalCount reads 2 after two further goals.
    void ToStepFive() {
        Tap();
        Demonstrate();
        ASSERT_EQ(c->step(), 3);
        Goal();
        ASSERT_EQ(c->step(), 4);
        Tap();
        ASSERT_EQ(c->step(), 5);
    }
    int Money(MoneyType t) const { return UserData::share->GetMoney(t); }

    // Declared first, so it is destroyed last: the subscription below ends while the engine and
    // the store still exist.
    test::PlayerWorld world;
    std::function<void()> pointer;
    NewGuideController* c = nullptr;
    int ends = 0;
    // Other results raise the same event, so only the tutorial's own message is counted.
    EventSubscription<const std::string&> outcome{PlayOutcome::resultShown, [this](const std::string& m) {
                                                      if (m == "tutorial") ++ends;
                                                  }};
};

TEST_F(Tutorial, StepsGoFromTheMessageToTheSwipeToTheShotAndAMissShowsTheSwipeAgain) {
    EXPECT_EQ(c->step(), 1);
    EXPECT_FALSE(c->tapEnable());  // still typing
    c->GuideLayerClick();
    EXPECT_EQ(c->step(), 1);
    Tap();
    EXPECT_EQ(c->step(), 2);
    EXPECT_TRUE(c->_finger->activeSelf());
    Demonstrate();
    EXPECT_EQ(c->step(), 3);
    EXPECT_FALSE(c->_finger->activeSelf());
    EXPECT_TRUE(c->IsGameStarted());
    Miss();
    EXPECT_EQ(c->step(), 2);
    EXPECT_TRUE(c->_finger->activeSelf());
    Demonstrate();
    Goal();
    EXPECT_EQ(c->step(), 4);
    // The one PERFECT goal gives 3 points; the miss before it adds none.
    EXPECT_EQ(c->player()->score, 3);
}

TEST_F(Tutorial, ThreeGoalsFinishItAndPayTheRewardOnlyTheFirstTime) {
    const int coins = Money(MoneyType::Coin);
    const int cash = Money(MoneyType::Cash);
    ToStepFive();
    EXPECT_TRUE(c->_ballPanel->activeSelf());
    Miss();  // a miss now only puts the ball back
    EXPECT_EQ(c->step(), 5);
    Goal();
    Goal();
    EXPECT_EQ(c->goalCount(), 2);
    EXPECT_EQ(c->_ballImages[1]->color, c->_ballImages[0]->color);
    EXPECT_NE(c->_ballImages[2]->color, c->_ballImages[0]->color);
    Goal();
    EXPECT_EQ(c->step(), 6);
    EXPECT_TRUE(c->finished());
    EXPECT_TRUE(c->_rewardDialog->activeSelf());
    EXPECT_EQ(Money(MoneyType::Coin), coins + c->_coinBonus);
    EXPECT_EQ(Money(MoneyType::Cash), cash + c->_cashBonus);
    // The fallback of 1 makes a key that was never written fail here; only a stored 0 passes.
    EXPECT_EQ(PlayerPrefs::GetInt(NewGuideController::k_NewGuide, 1), 0);
    EXPECT_FALSE(NewGuideController::IsNewPlayer());
    EXPECT_EQ(ends, 1);

    // Played again (from the menus, say), it teaches the same but pays nothing.
    Load();
    ToStepFive();
    for (int i = 0; i < 3; ++i) Goal();
    EXPECT_TRUE(c->finished());
    EXPECT_FALSE(c->paidReward());
    EXPECT_EQ(Money(MoneyType::Coin), coins + c->_coinBonus);
}

// While a message waits for its tap, the layer that takes it lies under the skip control.
TEST_F(Tutorial, SkipCanBePressedWhileAMessageWaitsForItsTap) {
    // Presses at the button's place on the screen instead of calling its callback, so the layer
    // order decides who gets the press. The last frame gives the dialog time to appear.
    auto pressSkip = [&] {
        const glm::vec2 at = c->_skipButton->GetComponent<RectTransform>()->ScreenRect().center();
        Feed([at] { Input::FeedPointerDown(at); });
        Feed([at] { Input::FeedPointerUp(at); });
        world.Step();
    };
    Run(NewGuideController::k_TypeSeconds + 0.1);
    ASSERT_TRUE(c->tapEnable());
    const int step = c->step();
    pressSkip();
    ASSERT_NE(c->confirmDialog(), nullptr) << "step 1";
    EXPECT_EQ(c->step(), step) << "the press did not move the step on";
    c->confirmDialog()->GetComponent<ConfirmDialog>()->CancelBtnCallback();
    world.Step();

    c->GuideLayerClick();
    Demonstrate();
    Goal();
    ASSERT_EQ(c->step(), 4);
    Run(NewGuideController::k_TypeSeconds + 0.1);
    ASSERT_TRUE(c->tapEnable());
    pressSkip();
    ASSERT_NE(c->confirmDialog(), nullptr) << "step 4";
    EXPECT_EQ(c->step(), 4);
}

TEST_F(Tutorial, SkippingAsksFirstPausesMeanwhileAndPaysNothing) {
    const int coins = Money(MoneyType::Coin);
    Run(NewGuideController::k_TypeSeconds + 0.1);
    c->SkipButtonCallback();
    world.Step();
    ASSERT_NE(c->confirmDialog(), nullptr);
    EXPECT_TRUE(c->IsPause());
    // Typing has already finished, so only the open question can be what holds this click back.
    c->GuideLayerClick();  // a tap while the question is open does nothing
    EXPECT_EQ(c->step(), 1);
    // Cancel: back where it was.
    c->confirmDialog()->GetComponent<ConfirmDialog>()->CancelBtnCallback();
    world.Step();
    EXPECT_FALSE(c->IsPause());
    EXPECT_EQ(c->confirmDialog(), nullptr);
    EXPECT_TRUE(NewGuideController::IsNewPlayer());
    c->SkipButtonCallback();
    world.Step();
    c->confirmDialog()->GetComponent<ConfirmDialog>()->ConfirmBtnCallback();
    EXPECT_TRUE(c->skipped());
    EXPECT_FALSE(c->paidReward());
    EXPECT_FALSE(NewGuideController::IsNewPlayer());
    EXPECT_EQ(Money(MoneyType::Coin), coins);
    EXPECT_EQ(ends, 1);
}

}  // namespace
}  // namespace swish
