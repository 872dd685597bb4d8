// The last goal's replay: the court's recent poses, cut around the goal, played back onto the
// objects with the match frozen, the half second before the goal slowed down, and everything put
// back where it stood.
#include <gtest/gtest.h>

#include "platform/runtime/Engine.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Time.h"
#include "platform/runtime/Transform.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "shooting/BallCoreBase.h"
#include "shooting/GameController.h"
#include "shooting/GoalReplay.h"
#include "support/TestEngine.h"
#include "ui/UiKit.h"

namespace swish {
namespace {

glm::vec3 Path(double t) { return {static_cast<float>(t), static_cast<float>(2.0 * t), -1.0f}; }

class GoalReplayTest : public ::testing::Test {
protected:
    test::TestEngine t;
    GoalReplay* replay = nullptr;
    GameObject* mover = nullptr;
    static constexpr float kStep = 0.02f;  // one physics tick a frame

    bool wasOffered = GoalReplay::offered;

    void SetUp() override {
        GoalReplay::offered = true;
        Time::Reset();
        replay = GameObject::Create("Court")->AddComponent<GoalReplay>();
        mover = GameObject::Create("Hoop");
        replay->Track(mover);
    }
    void TearDown() override { GoalReplay::offered = wasOffered; }
    // Frames in which the tracked object moves along Path, as physics would move it.
    void Play(double seconds) {
        const int n = static_cast<int>(seconds / kStep + 0.5);
        for (int i = 0; i < n; ++i) {
            mover->transform()->SetPosition(Path(Time::fixedTime + kStep));
            t.engine.Frame(kStep);
        }
    }
};

TEST_F(GoalReplayTest, KeepsTheSecondsAroundTheGoalAndPlaysThemBackSlowingBeforeIt) {
    Play(5.0);
    EXPECT_FALSE(replay->hasGoal());
    EXPECT_LE(replay->recent().back().time - replay->recent().front().time, GoalReplay::k_KeepSeconds + 1e-6);
    replay->MarkGoal();
    const double goal = Time::fixedTime;
    Play(3.0);  // past the seconds after the goal: later ticks stay out of its clip
    ASSERT_TRUE(replay->hasGoal());
    const GoalReplay::Clip& clip = replay->LastGoal();
    EXPECT_NEAR(clip.start(), goal - GoalReplay::k_BeforeGoal, kStep);
    EXPECT_NEAR(clip.end(), goal + GoalReplay::k_AfterGoal, kStep);
    for (const GoalReplay::Tick& tick : clip.ticks) {
        ASSERT_EQ(tick.moving.size(), 1u);
        EXPECT_NEAR(glm::distance(tick.moving[0].position, Path(tick.time)), 0.0f, 1e-4f) << tick.time;
    }

    const glm::vec3 standing = mover->transform()->position();
    Time::timeScale = 0.7f;
    bool done = false;
    ASSERT_TRUE(replay->Watch([&] { done = true; }));
    EXPECT_EQ(Time::timeScale, 0.0f) << "the match stands still meanwhile";
    // Between ticks the object is where it was then; the clip's clock runs at a quarter speed in
    // the half second before the goal and at full speed elsewhere.
    int frames = 0;
    double lastClip = replay->clipTime();
    while (!done && frames < 1000) {
        t.engine.Frame(kStep);
        ++frames;
        if (done) break;
        const double now = replay->clipTime();
        const double expected = kStep * GoalReplay::SpeedAt(lastClip, clip.goalTime);
        EXPECT_NEAR(now - lastClip, expected, 1e-6) << "at clip time " << lastClip;
        EXPECT_NEAR(glm::distance(mover->transform()->position(), Path(now)), 0.0f, 1e-3f) << now;
        lastClip = now;
    }
    ASSERT_TRUE(done);
    const double length = GoalReplay::k_BeforeGoal + GoalReplay::k_AfterGoal;
    const double real = length - GoalReplay::k_SlowSeconds + GoalReplay::k_SlowSeconds / GoalReplay::k_SlowFactor;
    EXPECT_NEAR(frames * kStep, real, 2.5 * kStep);
    EXPECT_EQ(Time::timeScale, 0.7f);
    EXPECT_EQ(mover->transform()->position(), standing) << "put back where it stood";
    EXPECT_FALSE(replay->watching());
}

// The ball that scored is usually back in its pool when the replay is asked for: it shows while
// the clip has it in play, and is put away again afterwards.
TEST_F(GoalReplayTest, ABallPutAwaySinceTheGoalShowsInItsReplay) {
    GameObject* ball = GameObject::Create("Ball");
    ball->AddComponent<BallCoreBase>();
    for (int i = 0; i < 100; ++i) {
        ball->transform()->SetPosition(Path(Time::fixedTime + kStep) + glm::vec3(0.0f, 1.0f, 0.0f));
        mover->transform()->SetPosition(Path(Time::fixedTime + kStep));
        t.engine.Frame(kStep);
    }
    replay->MarkGoal();
    Play(0.4);
    ball->SetActive(false);  // pooled
    Play(GoalReplay::k_AfterGoal);
    ASSERT_TRUE(replay->hasGoal());
    bool done = false;
    ASSERT_TRUE(replay->Watch([&] { done = true; }));
    t.engine.Frame(kStep);
    EXPECT_TRUE(ball->activeSelf()) << "in play at the start of the clip";
    for (int i = 0; i < 1000 && !done; ++i) t.engine.Frame(kStep);
    ASSERT_TRUE(done);
    EXPECT_FALSE(ball->activeSelf()) << "back in its pool";
}

TEST_F(GoalReplayTest, EachKeptTickHoldsWhatStoodAtItsTimeOnceTheOldestHaveMadeRoom) {
    GameObject* second = GameObject::Create("Second");
    replay->Track(second);
    Play(1.0);
    ASSERT_EQ(replay->recent().back().moving.size(), 2u);
    GameObject::Destroy(second);
    // Long enough that every tick kept now was taken after it went, in lists older ticks lent.
    Play(GoalReplay::k_KeepSeconds + 2.0);
    const auto& ticks = replay->recent();
    ASSERT_FALSE(ticks.empty());
    EXPECT_NEAR(ticks.back().time - ticks.front().time, GoalReplay::k_KeepSeconds, kStep + 1e-6);
    double previous = -1.0;
    for (const GoalReplay::Tick& tick : ticks) {
        EXPECT_GT(tick.time, previous);
        previous = tick.time;
        ASSERT_EQ(tick.moving.size(), 1u) << tick.time;
        EXPECT_EQ(tick.moving[0].ball.get(), mover);
        EXPECT_NEAR(tick.moving[0].position.x, Path(tick.time).x, 1e-4) << tick.time;
        EXPECT_TRUE(tick.balls.empty());
    }
}

TEST_F(GoalReplayTest, WithoutAGoalThereIsNothingToWatchAndANewMatchForgetsTheLastOne) {
    Play(1.0);
    EXPECT_FALSE(replay->Watch([] {}));
    EXPECT_FALSE(replay->watching());
    replay->MarkGoal();
    Play(0.5);
    // The result shows before the seconds after the goal are in: the clip is what there is.
    EXPECT_TRUE(replay->hasGoal());
    EXPECT_NEAR(replay->LastGoal().end(), Time::fixedTime, 1e-9);
    replay->Forget();
    EXPECT_FALSE(replay->hasGoal());
}

TEST_F(GoalReplayTest, WhereNobodyIsOfferedTheReplayNothingIsRecordedAndNoGoalKept) {
    GoalReplay::offered = false;
    Play(1.0);
    replay->MarkGoal();
    Play(2.0);
    EXPECT_TRUE(replay->recent().empty());
    EXPECT_FALSE(replay->hasGoal());
    EXPECT_FALSE(replay->Watch([] {}));
    EXPECT_TRUE(replay->LastGoal().empty());
}

// A relive goes on with the same match, so its last goal can still be watched at the end; a new
// match (a restart or the next one) starts without one.
TEST_F(GoalReplayTest, AReliveKeepsTheLastGoalAndANewMatchForgetsIt) {
    auto* controller = GameObject::Create("Controller")->AddComponent<GameController>();
    controller->StartGame();
    Play(1.0);
    replay->MarkGoal();
    Play(0.5);
    controller->GameOver();
    ASSERT_TRUE(replay->hasGoal());
    controller->Relive(true);
    EXPECT_TRUE(replay->hasGoal()) << "the relive forgot the goal";
    EXPECT_FALSE(GameController::RelivingNow());
    controller->GameOver();
    controller->StartGame();
    EXPECT_FALSE(replay->hasGoal());
}

// The result screens' button: shown only while a goal can be watched in a window; pressing it
// hides the screen and covers it with the replay's tag, and the screen comes back afterwards.
TEST_F(GoalReplayTest, TheButtonShowsWithAGoalAndBringsTheScreenBackAfterTheReplay) {
    Canvas* canvas = Canvas::Create("screens");
    GameObject* screen = UiKit::Fill(canvas->transform(), "Result");
    Button* button = AddWatchLastGoalButton(screen->transform(), screen, {0.5f, 0.0f}, {0, 10});
    CanvasGroup* shown = button->GetComponent<CanvasGroup>();
    ASSERT_NE(shown, nullptr);
    const bool wasOffered = GoalReplay::offered;

    GoalReplay::offered = true;
    Play(2.0);
    t.Step();
    EXPECT_EQ(shown->alpha, 0.0f) << "no goal yet";
    replay->MarkGoal();
    Play(2.0);
    EXPECT_EQ(shown->alpha, 1.0f);
    EXPECT_TRUE(shown->blocksRaycasts);
    GoalReplay::offered = false;
    t.Step();
    EXPECT_EQ(shown->alpha, 0.0f) << "headless: nobody to watch";
    GoalReplay::offered = true;
    t.Step();

    button->onClick.Raise();
    ASSERT_TRUE(replay->watching());
    CanvasGroup* hidden = screen->GetComponent<CanvasGroup>();
    ASSERT_NE(hidden, nullptr);
    EXPECT_EQ(hidden->alpha, 0.0f);
    EXPECT_FALSE(hidden->blocksRaycasts);
    EXPECT_NE(GameObject::Find("WatchingLastGoal"), nullptr);
    button->onClick.Raise();  // a second press while watching changes nothing
    for (int i = 0; i < 1000 && replay->watching(); ++i) t.engine.Frame(kStep);
    EXPECT_FALSE(replay->watching());
    t.Step();  // the cover goes at the end of the frame
    EXPECT_EQ(hidden->alpha, 1.0f);
    EXPECT_TRUE(hidden->blocksRaycasts);
    EXPECT_EQ(GameObject::Find("WatchingLastGoal"), nullptr);
    EXPECT_EQ(shown->alpha, 1.0f) << "the goal can be watched again";
    GoalReplay::offered = wasOffered;
}

}  // namespace
}  // namespace swish
