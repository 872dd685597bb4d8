// The training court's swipe calibration: the proposal from measured swipes, and the whole round
// of ten shots on the real court with its "Use it", "Keep" and cancel.
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "modes/training/SwipeCalibration.h"
#include "modes/training/TrainingController.h"
#include "modes/training/TrainingScene.h"
#include "modes/training/TrainingUIManager.h"
#include "platform/input/Input.h"
#include "platform/input/InputScript.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Time.h"
#include "platform/ui/Button.h"
#include "shooting/SwipeSensitivity.h"
#include "shooting/SwipeShooter.h"
#include "ui/SafeArea.h"
#include "support/TestEngine.h"

namespace swish {
namespace {

TEST(SwipeCalibration, ProposesTheSensitivityThatMakesTheTypicalSwipeExact) {
    struct Case {
        float ratio, sensitivity, proposed;
    } cases[] = {
        {1.0f, 1.0f, 1.0f},   {0.75f, 1.0f, 1.3f}, {1.25f, 1.0f, 0.8f}, {1.1f, 1.0f, 0.9f},
        {0.9f, 1.2f, 1.3f},   {1.0f, 1.4f, 1.4f},  {1.2f, 1.5f, 1.3f},
        {0.5f, 1.0f, 1.6f},   {2.0f, 1.0f, 0.6f},  {0.3f, 1.6f, 1.6f},  // beyond the range: its ends
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(SwipeCalibration::Propose(c.ratio, c.sensitivity), c.proposed) << c.ratio << " at " << c.sensitivity;
}

TEST(SwipeCalibration, TenSwipesAFifthShortProposeAboutOnePointTwo) {
    SwipeCalibration cal;
    const float exact = 300.0f;
    cal.Add(240.0f, exact);  // before it begins: not counted
    EXPECT_EQ(cal.shots(), 0);
    cal.Begin(1.0f);
    // About 80 % of the exact length, one swipe wildly long and one a mere flick: the median
    // keeps to the player's habit.
    const std::vector<float> swipes = {236, 246, 240, 231, 900, 244, 238, 249, 30, 242};
    for (std::size_t i = 0; i < swipes.size(); ++i) {
        EXPECT_FALSE(cal.Proposed()) << "after " << i << " swipes";
        cal.Add(swipes[i], exact);
    }
    ASSERT_TRUE(cal.Complete());
    cal.Add(600.0f, exact);  // an eleventh is not part of it
    EXPECT_EQ(cal.shots(), SwipeCalibration::k_Shots);
    ASSERT_TRUE(cal.MedianRatio());
    EXPECT_NEAR(*cal.MedianRatio(), 0.80f, 0.01f);
    ASSERT_TRUE(cal.Proposed());
    EXPECT_FLOAT_EQ(*cal.Proposed(), 1.2f);
}

TEST(SwipeCalibration, UnusableLengthsAreNotCounted) {
    SwipeCalibration cal;
    cal.Begin(1.0f);
    cal.Add(200.0f, 0.0f);     // a ball whose exact swipe is no swipe at all
    cal.Add(-50.0f, 300.0f);
    cal.Add(std::numeric_limits<float>::quiet_NaN(), 300.0f);
    EXPECT_EQ(cal.shots(), 0);
    EXPECT_FALSE(cal.MedianRatio());
}

// The training court as the game opens it, swiped through scripted pointer input.
class CalibrationCourt : public ::testing::Test {
protected:
    void SetUp() override {
        Reset();
        Screen::width = 640;
        Screen::height = 960;
        // As the game's start-up wires it: on a court the banner's strip runs along the top.
        SafeArea::inMatch = [] { return true; };
        t.engine.AddHook(EnginePhase::Input, [this] {
            Input::BeginFrame();
            script.Deliver(Time::unscaledTime);
        });
        TrainingScene::Register();
        t.engine.LoadScene(TrainingScene::k_Scene);
        t.Step(2);
        controller = t.engine.FindObjectOfType<TrainingController>();
        ui = TrainingUIManager::share;
        ASSERT_NE(controller, nullptr);
        ASSERT_NE(ui, nullptr);
        ASSERT_NE(controller->shooter(), nullptr);
    }
    void TearDown() override {
        Reset();
        SafeArea::inMatch = nullptr;
    }
    static void Reset() {
        SwipeSensitivity::SetRunValue(std::nullopt);
        PlayerPrefs::DeleteKey(SwipeSensitivity::k_SwipeSensitivity);
    }

    SwipeShooter& shooter() const { return *controller->shooter(); }

    // A straight upward swipe of `scale` times the exact swipe; returns once its shot is settled.
    void Swipe(float scale) {
        for (int i = 0; i < 240 && !shooter().ballIsReady; ++i) t.Step();
        ASSERT_TRUE(shooter().ballIsReady);
        const float drag = shooter().ExactSwipe() * scale;
        const double now = Time::unscaledTime;
        script = InputScript();
        script.Add({now + 0.02, InputEvent::Kind::Down, {320.0f, 200.0f}});
        script.Add({now + 0.07, InputEvent::Kind::Move, {320.0f, 200.0f + drag * 0.5f}});
        script.Add({now + 0.12, InputEvent::Kind::Up, {320.0f, 200.0f + drag}});
        settled = false;
        for (int i = 0; i < 600 && !settled; ++i) t.Step();
        ASSERT_TRUE(settled);
        spots.push_back(shooter().lastShotSpot());
    }

    void BackKey() {
        script = InputScript();
        script.Add({Time::unscaledTime + 0.01, InputEvent::Kind::Back, {}});
        t.Step(3);
    }

    test::TestEngine t;
    InputScript script;
    bool settled = false;
    std::vector<ShootPoint> spots;
    EventSubscription<GoalType, ShootBase*> scored{ShootBase::EventOnGoal, [this](GoalType, ShootBase*) { settled = true; }};
    EventSubscription<ShootBase*> missed{ShootBase::EventOnFail, [this](ShootBase*) { settled = true; }};
    TrainingController* controller = nullptr;
    TrainingUIManager* ui = nullptr;
};

TEST_F(CalibrationCourt, TenShotsFromOneSpotProposeASettingThatUseItStores) {
    Swipe(1.0f);  // training as usual first: not part of the calibration
    ui->calibrateButton->Press();
    EXPECT_EQ(controller->calibrationState(), CalibrationState::Shooting);
    EXPECT_FALSE(ui->calibrateButton->gameObject()->activeSelf());
    EXPECT_TRUE(ui->calibrationStrip->activeSelf());
    spots.clear();
    for (int i = 0; i < SwipeCalibration::k_Shots; ++i) {
        EXPECT_EQ(ui->calibrationProposal, nullptr) << "after " << i << " shots";
        Swipe(0.75f);
    }
    EXPECT_EQ(controller->calibration().shots(), SwipeCalibration::k_Shots);
    for (const ShootPoint& spot : spots) {
        EXPECT_FLOAT_EQ(spot.angle, TrainingController::k_CalibrationAngle);
        EXPECT_FLOAT_EQ(spot.z, TrainingController::k_CalibrationDistance);
    }
    ASSERT_EQ(controller->calibrationState(), CalibrationState::Proposing);
    ASSERT_NE(ui->useCalibrationButton, nullptr);
    ASSERT_NE(ui->keepCalibrationButton, nullptr);
    EXPECT_NEAR(*controller->calibration().MedianRatio(), 0.75f, 0.01f);
    EXPECT_FLOAT_EQ(*controller->calibration().Proposed(), 1.3f);
    EXPECT_FLOAT_EQ(SwipeSensitivity::Stored(), 1.0f);  // nothing is stored before the choice

    ui->useCalibrationButton->Press();
    EXPECT_EQ(controller->calibrationState(), CalibrationState::Off);
    EXPECT_EQ(controller->calibrationResult(), "used");
    EXPECT_FLOAT_EQ(SwipeSensitivity::Stored(), 1.3f);
    EXPECT_FLOAT_EQ(SwipeSensitivity::Current(), 1.3f);
    t.Step();
    EXPECT_EQ(ui->calibrationProposal, nullptr);
    EXPECT_TRUE(ui->calibrateButton->gameObject()->activeSelf());
    // The same habitual swipe now throws the exact shot.
    const float habit = shooter().ExactDrag() * 0.75f;
    EXPECT_NEAR(SwipeShooter::DragFromSwipe(habit, SwipeSensitivity::Current()), shooter().ExactDrag(),
                0.05f * shooter().ExactDrag());
}

TEST_F(CalibrationCourt, CancelBackAndKeepLeaveTheSettingAsItWas) {
    SwipeSensitivity::Store(1.4f);
    // Cancelled halfway, with its button.
    ui->calibrateButton->Press();
    Swipe(0.8f);
    Swipe(0.8f);
    ui->calibrationCancelButton->Press();
    EXPECT_EQ(controller->calibrationState(), CalibrationState::Off);
    EXPECT_EQ(controller->calibrationResult(), "cancelled");
    EXPECT_FALSE(ui->calibrationStrip->activeSelf());
    EXPECT_FLOAT_EQ(SwipeSensitivity::Stored(), 1.4f);

    // Left with the back key: the match is not paused by it.
    ui->calibrateButton->Press();
    Swipe(0.8f);
    BackKey();
    EXPECT_EQ(controller->calibrationState(), CalibrationState::Off);
    EXPECT_FALSE(controller->IsPause());
    EXPECT_FLOAT_EQ(SwipeSensitivity::Stored(), 1.4f);

    // A whole round, then "Keep 1.4×".
    ui->calibrateButton->Press();
    EXPECT_EQ(controller->calibration().shots(), 0);  // a new round starts from nothing
    for (int i = 0; i < SwipeCalibration::k_Shots; ++i) Swipe(0.8f);
    ASSERT_EQ(controller->calibrationState(), CalibrationState::Proposing);
    EXPECT_NE(*controller->calibration().Proposed(), 1.4f);
    ui->keepCalibrationButton->Press();
    EXPECT_EQ(controller->calibrationResult(), "kept");
    EXPECT_FLOAT_EQ(SwipeSensitivity::Stored(), 1.4f);

    // And back goes on pausing the match once no calibration runs.
    BackKey();
    EXPECT_TRUE(controller->IsPause());
}

TEST_F(CalibrationCourt, ReplayingTheMatchEndsTheCalibration) {
    ui->calibrateButton->Press();
    Swipe(1.0f);
    controller->Restart();
    EXPECT_EQ(controller->calibrationState(), CalibrationState::Off);
    EXPECT_EQ(controller->calibrationResult(), "cancelled");
    EXPECT_FALSE(ui->calibrationStrip->activeSelf());
    EXPECT_TRUE(ui->calibrateButton->gameObject()->activeSelf());
}

}  // namespace
}  // namespace swish
