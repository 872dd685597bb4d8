#include <gtest/gtest.h>

#include "modes/training/TrainingController.h"
#include "modes/training/TrainingUIManager.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Resources.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"
#include "shooting/PlusScoreText.h"
#include "shooting/BackboardCore.h"
#include "shooting/MainCameraCore.h"
#include "shooting/ShootTest.h"
#include "support/TestEngine.h"

namespace swish {
namespace {

class TrainingFixture : public ::testing::Test {
protected:
    void SetUp() override {
        Resources::Register("Prefabs/Player", [](Transform* parent) {
            auto* go = GameObject::Create("Player", parent);
            go->AddComponent<ShootTest>();
            return go;
        });
        t.engine.AddHook(EnginePhase::Input, [] { Input::BeginFrame(); });
        board = GameObject::Create("Backboard")->AddComponent<BackboardCore>();
        camera = GameObject::Create("Main Camera")->AddComponent<MainCameraCore>();
        ui = TrainingUIManager::Create();
        controller = GameObject::Create("TrainingController")->AddComponent<TrainingController>();
        t.Step();
    }

    void WaitForBall() {
        for (int i = 0; i < 120 && !controller->shooter()->ballIsReady; ++i) t.Step();
        ASSERT_TRUE(controller->shooter()->ballIsReady);
    }

    // A launch whose outcome the test decides.
    void Launch() {
        WaitForBall();
        controller->shooter()->Shoot();
    }
    void Score(GoalType type) {
        Launch();
        ShootTest* s = controller->shooter();
        s->isShooting = false;
        s->onGoal = true;
        s->OnGoal(type);
    }
    void Miss() {
        Launch();
        ShootTest* s = controller->shooter();
        s->isShooting = false;
        s->OnFail();
    }

    test::TestEngine t;
    int placements = 0;
    int burns = 0;
    EventSubscription<ShootBase*> placed{ShootBase::EventResetPos, [this](ShootBase*) { ++placements; }};
    EventSubscription<> burned{BackboardCore::EventNetBurned, [this] { ++burns; }};
    BackboardCore* board = nullptr;
    MainCameraCore* camera = nullptr;
    TrainingUIManager* ui = nullptr;
    TrainingController* controller = nullptr;
};

TEST_F(TrainingFixture, FirstFramePlacesTheBallAndStartsPlayAtOnce) {
    ASSERT_NE(controller->shooter(), nullptr);
    EXPECT_TRUE(controller->IsGameStarted());
    EXPECT_EQ(placements, 1);
    EXPECT_EQ(camera->shootorLooked, controller->shooter());
    EXPECT_TRUE(board->CanActiveBonus());
    EXPECT_FLOAT_EQ(controller->boardBonusInterval(), 2.0f);
}

TEST_F(TrainingFixture, GoalsScoreCountAndFillTheMeter) {
    Score(GoalType::PERFECT);
    Score(GoalType::NORMAL);
    GamePlayer* p = controller->player();
    EXPECT_EQ(p->shots, 2);
    EXPECT_EQ(p->goals, 2);
    EXPECT_EQ(p->maxCombo, 2);
    EXPECT_EQ(p->score, 5);
    // The meter drains between the goals, so two are not quite enough to light the fire.
    EXPECT_GT(p->MP(), 80.0f);
    EXPECT_FALSE(p->IsFire());
    EXPECT_EQ(ui->playerScoreLabel->text, "5");
    Miss();
    EXPECT_EQ(p->combo, 0);
    EXPECT_EQ(p->maxCombo, 2);
    EXPECT_EQ(p->shots, 3);
}

TEST_F(TrainingFixture, AGoalOnFireBurnsTheNetAndCountsIt) {
    controller->player()->SetMP(100.0f);
    Score(GoalType::PERFECT);
    EXPECT_EQ(burns, 1);
    EXPECT_EQ(controller->player()->burnNetCount, 1);
    EXPECT_EQ(controller->player()->score, 6);
    controller->player()->SetMP(0.0f);
    Score(GoalType::PERFECT);
    EXPECT_EQ(burns, 1);
}

TEST_F(TrainingFixture, TheMeterDrainsAndBonusesAreDrawnWhileNoBallFlies) {
    controller->player()->SetMP(100.0f);
    // Weights 0.5 / 0.3 / 0.2 always give a bonus, two seconds into play, with its tip.
    EXPECT_FALSE(board->CurrentBonus().has_value());
    t.RunFor(2.1);
    ASSERT_TRUE(board->CurrentBonus().has_value());
    EXPECT_TRUE(ui->bonusActiveTip->activeSelf());
    t.RunFor(2.9);
    EXPECT_NEAR(controller->player()->MP(), 50.0f, 1.0f);
    EXPECT_TRUE(controller->player()->IsFire());
    EXPECT_TRUE(ui->headFire->activeSelf());
    EXPECT_NEAR(ui->mpBar->fillAmount, 0.5f, 0.01f);
    t.RunFor(5.5);
    EXPECT_FALSE(controller->player()->IsFire());
    EXPECT_FALSE(ui->headFire->activeSelf());
}

TEST_F(TrainingFixture, ABankShotCollectsAPointBonus) {
    board->boardBonus.Pick(0.9f);  // 6 points
    ASSERT_TRUE(board->CurrentBonus().has_value());
    Score(GoalType::HITBOARD);
    GamePlayer* p = controller->player();
    EXPECT_EQ(p->score, 2 + 6);
    EXPECT_EQ(p->GetBonusNum(BoardBonusType::BONUS_6P), 1);
    EXPECT_FALSE(board->CurrentBonus().has_value());
    EXPECT_FLOAT_EQ(controller->boardBonusUT(), 0.0f);
}

TEST_F(TrainingFixture, RestartReturnsEverythingToItsStart) {
    board->boardBonus.Pick(0.1f);
    Score(GoalType::HITBOARD);
    Score(GoalType::NORMAL);
    board->boardBonus.Pick(0.1f);
    ui->pauseButton->Press();
    EXPECT_TRUE(ui->pausePanel->activeSelf());
    const int placedBefore = placements;
    ui->replayButton->Press();
    GamePlayer* p = controller->player();
    EXPECT_EQ(p->score, 0);
    EXPECT_EQ(p->shots, 0);
    EXPECT_EQ(p->goals, 0);
    EXPECT_FLOAT_EQ(p->MP(), 0.0f);
    EXPECT_EQ(p->BoardBonusCount(), 0);
    EXPECT_FALSE(board->CurrentBonus().has_value());
    EXPECT_EQ(ui->playerScoreLabel->text, "0");
    EXPECT_FALSE(ui->pausePanel->activeSelf());
    EXPECT_FALSE(ui->goalScoreText->gameObject()->activeSelf());
    EXPECT_TRUE(controller->IsGameStarted());
    t.RunFor(1.0);
    EXPECT_GT(placements, placedBefore);
    EXPECT_TRUE(controller->shooter()->ballIsReady);
}

TEST_F(TrainingFixture, RestartWhileABallFliesStillPresentsTheNextBall) {
    Launch();
    ASSERT_TRUE(controller->shooter()->BallIsShooting());
    controller->Restart();
    t.RunFor(1.0);
    EXPECT_TRUE(controller->shooter()->ballIsReady);
}

}  // namespace
}  // namespace swish

#include "platform/input/InputScript.h"

namespace swish {
namespace {

TEST_F(TrainingFixture, ASwipeThatCrossesThePauseButtonIsCancelled) {
    InputScript script;
    t.engine.AddHook(EnginePhase::Input, [&] { script.Deliver(Time::unscaledTime); }, 1);
    WaitForBall();
    const double now = Time::unscaledTime;
    // Up from the ball into the pause button in the top-right corner, and back down.
    for (const auto& e : {InputEvent{now + 0.05, InputEvent::Kind::Down, {560, 300}},
                          InputEvent{now + 0.15, InputEvent::Kind::Move, {570, 700}},
                          InputEvent{now + 0.25, InputEvent::Kind::Move, {572, 892}},
                          InputEvent{now + 0.35, InputEvent::Kind::Move, {560, 600}},
                          InputEvent{now + 0.45, InputEvent::Kind::Up, {560, 620}}})
        script.Add(e);
    t.RunFor(1.0);
    EXPECT_EQ(controller->player()->shots, 0);
    EXPECT_TRUE(controller->shooter()->ballIsReady);

    // The same swipe clear of the button shoots.
    const double later = Time::unscaledTime;
    script.Add({later + 0.05, InputEvent::Kind::Down, {320, 300}});
    script.Add({later + 0.15, InputEvent::Kind::Move, {320, 450}});
    script.Add({later + 0.25, InputEvent::Kind::Up, {320, 560}});
    t.RunFor(0.5);
    EXPECT_EQ(controller->player()->shots, 1);
}

}  // namespace
}  // namespace swish
