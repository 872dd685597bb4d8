#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "balls/Ball.h"
#include "modes/training/ShotArc.h"
#include "modes/training/SwipeHint.h"
#include "modes/training/TrainingController.h"
#include "platform/assets/Config.h"
#include "platform/prefs/PlayerPrefs.h"
#include "player/UserData.h"
#include "modes/training/TrainingScene.h"
#include "modes/training/TrainingUIManager.h"
#include "platform/input/Input.h"
#include "platform/input/InputScript.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"
#include "shooting/BackboardCore.h"
#include "shooting/BallCore.h"
#include "shooting/MainCameraCore.h"
#include "shooting/PlusScoreText.h"
#include "shooting/SwipeShooter.h"
#include "support/TestEngine.h"

namespace swish {
namespace {

// The training court as the game opens it, played through scripted pointer input.
class TrainingFixture : public ::testing::Test {
protected:
    void SetUp() override {
        Screen::width = 640;
        Screen::height = 960;
        t.engine.AddHook(EnginePhase::Input, [this] {
            Input::BeginFrame();
            script.Deliver(Time::unscaledTime);
        });
        TrainingScene::Register();
        t.engine.LoadScene(TrainingScene::k_Scene);
        t.Step(2);  // the scene loads at the end of the first frame and starts on the second
        controller = t.engine.FindObjectOfType<TrainingController>();
        board = BackboardCore::share;
        ui = TrainingUIManager::share;
        camera = MainCameraCore::share;
        ASSERT_NE(controller, nullptr);
        ASSERT_NE(board, nullptr);
        ASSERT_NE(ui, nullptr);
        ASSERT_NE(controller->shooter(), nullptr);
    }

    void WaitForBall() {
        for (int i = 0; i < 240 && !controller->shooter()->ballIsReady; ++i) t.Step();
        ASSERT_TRUE(controller->shooter()->ballIsReady);
    }

    float ExactDrag() const {
        return controller->shooter()->ExactDrag();
    }

    // A straight upward swipe of `drag` pixels; returns once its shot is settled.
    void Swipe(float drag, float fromX = 320.0f) {
        WaitForBall();
        const double now = Time::unscaledTime;
        script = InputScript();
        script.Add({now + 0.02, InputEvent::Kind::Down, {fromX, 200.0f}});
        script.Add({now + 0.07, InputEvent::Kind::Move, {fromX, 200.0f + drag * 0.5f}});
        script.Add({now + 0.12, InputEvent::Kind::Up, {fromX, 200.0f + drag}});
        settled = false;
        for (int i = 0; i < 600 && !settled; ++i) t.Step();
    }

    test::TestEngine t;
    InputScript script;
    bool settled = false;
    int placements = 0;
    int burns = 0;
    EventSubscription<ShootBase*> placed{ShootBase::EventResetPos, [this](ShootBase*) { ++placements; }};
    EventSubscription<> burned{BackboardCore::EventNetBurned, [this] { ++burns; }};
    EventSubscription<GoalType, ShootBase*> scored{ShootBase::EventOnGoal, [this](GoalType, ShootBase*) { settled = true; }};
    EventSubscription<ShootBase*> missed{ShootBase::EventOnFail, [this](ShootBase*) { settled = true; }};
    TrainingController* controller = nullptr;
    BackboardCore* board = nullptr;
    TrainingUIManager* ui = nullptr;
    MainCameraCore* camera = nullptr;
};

TEST_F(TrainingFixture, FirstFramePlacesTheBallAndStartsPlayAtOnce) {
    ASSERT_NE(controller->shooter(), nullptr);
    EXPECT_TRUE(controller->IsGameStarted());
    EXPECT_EQ(placements, 1);
    EXPECT_EQ(camera->shootorLooked, controller->shooter());
    EXPECT_TRUE(board->CanActiveBonus());
    EXPECT_FLOAT_EQ(controller->boardBonusInterval(), 2.0f);
    EXPECT_EQ(ui->playerScoreLabel->text, "0");
}

TEST_F(TrainingFixture, GoalsAndMissesAreCountedScoredAndShown) {
    Swipe(ExactDrag());
    Swipe(ExactDrag());
    GamePlayer* p = controller->player();
    EXPECT_EQ(p->shots, 2);
    EXPECT_EQ(p->goals, 2);
    EXPECT_EQ(p->maxCombo, 2);
    EXPECT_EQ(p->score, 3 * p->clearGoals + 2 * (p->goals - p->clearGoals));
    EXPECT_EQ(ui->playerScoreLabel->text, std::to_string(p->score));
    // The meter drains between the goals, so two are not quite enough to light the fire.
    EXPECT_GT(p->MP(), 60.0f);
    EXPECT_FALSE(p->IsFire());
    Swipe(ExactDrag() * 0.5f);
    EXPECT_EQ(p->shots, 3);
    EXPECT_EQ(p->goals, 2);
    EXPECT_EQ(p->combo, 0);
    EXPECT_EQ(p->maxCombo, 2);
}

// The last shot's path stays drawn and fades; a miss is named from its launch and floated up, and
// a goal clears the words.
TEST_F(TrainingFixture, TheLastShotIsDrawnAndAMissIsNamed) {
    struct Case {
        float dragScale;
        std::string key;
    };
    for (const Case& c : {Case{0.5f, "Text/Training/MISS_SHORT"}, Case{1.6f, "Text/Training/MISS_LONG"},
                          Case{1.0f, ""}}) {
        const int goals = controller->player()->goals;
        Swipe(ExactDrag() * c.dragScale);
        ASSERT_TRUE(settled);
        EXPECT_EQ(controller->player()->goals > goals, c.key.empty()) << c.dragScale;
        ShotArc* arc = controller->arc();
        ASSERT_NE(arc, nullptr);
        EXPECT_FALSE(arc->Sampling());
        EXPECT_EQ(arc->lastMissKey(), c.key) << c.dragScale;
        EXPECT_EQ(ui->missTip->activeSelf(), !c.key.empty()) << c.dragScale;
        // A flown path: many steps, rising above where it left the hand.
        ASSERT_GT(arc->path().size(), 20u);
        float top = arc->path().front().y;
        for (const glm::vec3& p : arc->path()) top = std::max(top, p.y);
        EXPECT_GT(top, arc->path().front().y + 0.3f);
        EXPECT_GT(arc->Opacity(), 0.9f);  // fading from the moment it settled
    }
    t.RunFor(ShotArc::k_FadeSeconds + 0.2);
    EXPECT_FLOAT_EQ(controller->arc()->Opacity(), 0.0f);
}

TEST_F(TrainingFixture, AGoalOnFireBurnsTheNetAndCountsIt) {
    WaitForBall();
    controller->player()->SetMP(100.0f);
    ASSERT_TRUE(controller->shooter()->BallFire());
    Swipe(ExactDrag());
    ASSERT_EQ(controller->player()->goals, 1);
    EXPECT_EQ(burns, 1);
    EXPECT_EQ(controller->player()->burnNetCount, 1);
    EXPECT_EQ(controller->player()->score % 2, 0);  // doubled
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
    board->boardBonus.Pick(0.9f);  // the 6-point bonus
    ASSERT_TRUE(board->CurrentBonus().has_value());
    WaitForBall();
    controller->shooter()->onGoal = true;  // as a scored shot leaves it: the next spot waits a moment
    ShootBase::EventOnGoal.Raise(GoalType::HITBOARD, controller->shooter());
    GamePlayer* p = controller->player();
    EXPECT_EQ(p->score, 2 + 6);
    EXPECT_EQ(p->GetBonusNum(BoardBonusType::BONUS_6P), 1);
    EXPECT_FALSE(board->CurrentBonus().has_value());
    EXPECT_FLOAT_EQ(controller->boardBonusUT(), 0.0f);
    EXPECT_TRUE(ui->goalScoreText->gameObject()->activeSelf());
    EXPECT_EQ(ui->goalScoreText->_scoreText->text, "+8 pts!");
    // Once the camera has moved on to the next spot the pop-up is gone, not left in the sky.
    WaitForBall();
    EXPECT_FALSE(ui->goalScoreText->gameObject()->activeSelf());
}

TEST_F(TrainingFixture, RestartReturnsEverythingToItsStart) {
    Swipe(ExactDrag());
    Swipe(ExactDrag());
    board->boardBonus.Pick(0.1f);
    ui->pauseButton->Press();
    EXPECT_TRUE(ui->pausePanel->activeSelf());
    EXPECT_TRUE(controller->IsMatchPaused());
    const int placedBefore = placements;
    ui->replayButton->Press();
    EXPECT_FALSE(controller->IsMatchPaused());
    EXPECT_FLOAT_EQ(Time::timeScale, 1.0f);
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
    EXPECT_EQ(board->boardTrans->localPosition, board->boardStartPos());
    WaitForBall();
    EXPECT_GT(placements, placedBefore);
    // And the new match plays on.
    Swipe(ExactDrag());
    EXPECT_EQ(p->shots, 1);
}

TEST_F(TrainingFixture, RestartWhileABallFliesStillPresentsTheNextBall) {
    WaitForBall();
    const double now = Time::unscaledTime;
    script = InputScript();
    script.Add({now + 0.02, InputEvent::Kind::Down, {320.0f, 200.0f}});
    script.Add({now + 0.12, InputEvent::Kind::Up, {320.0f, 200.0f + ExactDrag()}});
    t.RunFor(0.3);
    ASSERT_TRUE(controller->shooter()->BallIsShooting());
    controller->Restart();
    t.RunFor(1.5);
    EXPECT_TRUE(controller->shooter()->ballIsReady);
    Swipe(ExactDrag());
    EXPECT_EQ(controller->player()->shots, 1);
}

// While the pause screen shows, the ball in flight and the camera stand still; the back key opens
// and closes it as the buttons do, and the shot then carries on from where it stopped.
TEST_F(TrainingFixture, PauseFreezesTheFlightAndTheBackKeyOpensAndClosesIt) {
    WaitForBall();
    double now = Time::unscaledTime;
    script = InputScript();
    script.Add({now + 0.02, InputEvent::Kind::Down, {320.0f, 200.0f}});
    script.Add({now + 0.12, InputEvent::Kind::Up, {320.0f, 200.0f + ExactDrag()}});
    script.Add({now + 0.35, InputEvent::Kind::Back, {0.0f, 0.0f}});
    t.RunFor(0.4);
    ASSERT_TRUE(controller->shooter()->BallIsShooting());
    BallCore* ball = controller->shooter()->currentBall;
    ASSERT_TRUE(controller->IsMatchPaused());
    EXPECT_TRUE(controller->IsPause());
    EXPECT_TRUE(ui->pausePanel->activeSelf());
    const glm::vec3 ballAt = ball->transform()->position(), cameraAt = camera->transform()->position();
    t.RunFor(2.0);
    EXPECT_EQ(ball->transform()->position(), ballAt);
    EXPECT_EQ(camera->transform()->position(), cameraAt);
    EXPECT_TRUE(controller->shooter()->BallIsShooting());  // launched, not settled

    now = Time::unscaledTime;
    script.Add({now + 0.02, InputEvent::Kind::Back, {0.0f, 0.0f}});
    t.RunFor(0.1);
    EXPECT_FALSE(controller->IsMatchPaused());
    EXPECT_FALSE(ui->pausePanel->activeSelf());
    for (int i = 0; i < 300 && !settled; ++i) t.Step();
    EXPECT_TRUE(settled);
    EXPECT_NE(ball->transform()->position(), ballAt);

    // The buttons do the same.
    WaitForBall();
    ui->pauseButton->Press();
    EXPECT_TRUE(controller->IsMatchPaused());
    EXPECT_FLOAT_EQ(Time::timeScale, 0.0f);
    ui->continueButton->Press();
    EXPECT_FALSE(controller->IsMatchPaused());
    EXPECT_FLOAT_EQ(Time::timeScale, 1.0f);
}

// The shooter plays the player's equipped ball, look and stats, in the first match and after Replay.
TEST(Training, PlaysTheEquippedBallBeforeAndAfterReplay) {
    PlayerPrefs::DeleteAll();
    Ball::Clear();
    Ball::LoadConfig(ConfigFile("config/balls.json").root());
    const BallProfile* equipped = Ball::GetProfile(3);
    ASSERT_NE(equipped, nullptr);
    PlayerPrefs::SetInt(UserData::k_UsingBallId, equipped->id);
    {
        test::TestEngine t;
        TrainingScene::Register();
        t.engine.LoadScene(TrainingScene::k_Scene);
        t.Step(2);
        auto* controller = t.engine.FindObjectOfType<TrainingController>();
        ASSERT_NE(controller, nullptr);
        SwipeShooter* s = controller->shooter();
        for (int match = 0; match < 2; ++match) {
            SCOPED_TRACE(match == 0 ? "first match" : "after Replay");
            EXPECT_EQ(s->GetBallData(), equipped);
            EXPECT_EQ(s->ballData().id, equipped->id);
            EXPECT_EQ(s->ballMat, equipped->mat);
            EXPECT_FLOAT_EQ(s->Accuracy(), static_cast<float>(equipped->Accuracy()));
            EXPECT_FLOAT_EQ(s->Power(), static_cast<float>(equipped->Power()));
            controller->Restart();
            t.Step();
        }
    }
    Ball::Clear();
    PlayerPrefs::DeleteAll();
}

// Until the session's first shot a "swipe up" hint moves over the waiting ball; a drag too short
// to shoot says so; after the first shot the hint is gone for the session.
TEST_F(TrainingFixture, ANewcomerIsShownTheSwipeAndToldWhenADragIsTooShort) {
    SwipeHint::ForgetSessionShot();
    WaitForBall();
    t.Step();
    ASSERT_NE(ui->swipeHint, nullptr);
    EXPECT_TRUE(ui->swipeHint->ArrowShowing());
    EXPECT_FALSE(ui->swipeHint->NoteShowing());

    const double now = Time::unscaledTime;
    script = InputScript();
    script.Add({now + 0.02, InputEvent::Kind::Down, {320.0f, 200.0f}});
    script.Add({now + 0.06, InputEvent::Kind::Move, {320.0f, 204.0f}});
    script.Add({now + 0.10, InputEvent::Kind::Up, {320.0f, 206.0f}});
    t.RunFor(0.3);
    EXPECT_EQ(controller->player()->shots, 0);
    EXPECT_TRUE(ui->swipeHint->NoteShowing());
    EXPECT_FALSE(ui->swipeHint->ArrowShowing());
    t.RunFor(SwipeHint::k_NoteSeconds + 0.2);
    EXPECT_FALSE(ui->swipeHint->NoteShowing());
    EXPECT_TRUE(ui->swipeHint->ArrowShowing());

    Swipe(ExactDrag());
    EXPECT_EQ(controller->player()->shots, 1);
    WaitForBall();
    t.Step();
    EXPECT_TRUE(SwipeHint::SessionHasShot());
    EXPECT_FALSE(ui->swipeHint->ArrowShowing());
}

TEST_F(TrainingFixture, ASwipeThatCrossesThePauseButtonIsCancelled) {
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
    Swipe(ExactDrag());
    EXPECT_EQ(controller->player()->shots, 1);
}

}  // namespace
}  // namespace swish
