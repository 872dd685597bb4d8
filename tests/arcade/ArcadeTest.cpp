/*
 * Plays the arcade machine from its stage table to its end screen, with frames stepped by hand
 * instead of a real clock. Most tests share a fixture that builds the scene on a player's services
 * and a bridge with scripted answers, then wait for the game to start and drive it by raised goal
 * events, balls placed by hand or pointer drags. What happened is read back from the controller,
 * the panels, the player's money and the calls the bridge counted. Waiting is bounded in game
 * time, so a state that is not reached becomes a failed check, not a hang.
 */
#include <gtest/gtest.h>

#include <functional>
#include <limits>

#include "arcade/ArcadeBall.h"
#include "arcade/ArcadeBot.h"
#include "arcade/ArcadeEntry.h"
#include "arcade/ArcadeMachineDisplay.h"
#include "arcade/ArcadeModeController.h"
#include "arcade/ArcadeModeOverPanel.h"
#include "arcade/ArcadeModePassedPanel.h"
#include "arcade/ArcadeModePause.h"
#include "arcade/ArcadeModeRelivePanel.h"
#include "arcade/ArcadeModeUIManager.h"
#include "arcade/ArcadeScene.h"
#include "arcade/ArcadeShooter.h"
#include "bridge/GameSDKManager.h"
#include "platform/input/Input.h"
#include "platform/native/TestHost.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"
#include "platform/physics/Rigidbody.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/runtime/StateReport.h"
#include "platform/ui/Button.h"
#include "player/UserData.h"
#include "session/GameManager.h"
#include "session/PlayOutcome.h"
#include "shooting/SwipeSensitivity.h"
#include "ui/guide/GuideManager.h"
#include "support/PlayerWorld.h"
#include "support/RecordingDialogs.h"
#include "support/ScriptedPointer.h"

using namespace swish;

// The rows follow simple rules: times cycle through 20, 30 and 40; the target rises by five times
// the stage number, so stage 4 asks 35 + 20 = 55; coins are 500 a stage; cash starts at stage 4
// with one and grows by one a stage.
TEST(ArcadeStageData, TheTableRepeatsItsTimesAndRaisesTargetsAndPrizes) {
    struct Row {
        int stage, time, target, coins, cashes;
    };
    // Stage 20 stands far from the rest to show the rules go on: its time is the second of the
    // cycle, its target 5 * 210 + 5 = 1055, its cash 20 - 3 = 17.
    const std::vector<Row> rows = {
        {1, 20, 10, 500, 0},  {2, 30, 20, 1000, 0}, {3, 40, 35, 1500, 0},   {4, 20, 55, 2000, 1},
        {5, 30, 80, 2500, 2}, {6, 40, 110, 3000, 3}, {7, 20, 145, 3500, 4}, {20, 30, 1055, 10000, 17},
    };
    for (const Row& r : rows) {
        const ArcadeStageData d = ArcadeModeController::GetData(r.stage);
        EXPECT_EQ(d.id, r.stage);
        EXPECT_EQ(d.time, r.time) << r.stage;
        EXPECT_EQ(d.target, r.target) << r.stage;
        EXPECT_EQ(d.coins, r.coins) << r.stage;
        EXPECT_EQ(d.cashes, r.cashes) << r.stage;
    }
}

TEST(ArcadeRecords, TheDisplayPadsToThreeDigitsAndThePercentHasTwoDecimals) {
    // Three digits is a minimum width, not a limit: 1234 keeps its four digits instead of being
    // cut.
    const std::vector<std::pair<int, std::string>> digits = {{5, "005"}, {0, "000"}, {42, "042"}, {999, "999"}, {1234, "1234"}};
    for (const auto& [value, text] : digits) EXPECT_EQ(ArcadeMachineDisplay::Digits(value), text);
    struct Case {
        int goals, shots;
        std::string shown;
    };
    // Two of three rounds up to 66.67, and a player without shots gets 0.00% where a plain
    // division would be zero by zero.
    const std::vector<Case> cases = {{3, 4, "75.00%"}, {2, 3, "66.67%"}, {0, 0, "0.00%"}, {0, 5, "0.00%"}, {7, 7, "100.00%"}};
    for (const Case& c : cases) {
        ArcadePlayer p;
        p.fieldGoal = c.goals;
        p.totalShots = c.shots;
        EXPECT_EQ(p.GoalPercent(), c.shown) << c.goals << "/" << c.shots;
    }
}

namespace {

// The arcade scene on the player's services and a bridge whose answers the test gives.
class ArcadeRun : public ::testing::Test {
public:
    // Runs before each fixture test. The host and the dialogs are in place before the scene is
    // built, and the scene gets one frame before its controller and panels are looked up.
    void SetUp() override {
        auto owned = std::make_unique<TestHost>();
        // The raw pointer has to be taken before the move, which leaves `owned` empty.
        host = owned.get();
        Native::SetHost(std::move(owned));
        world = std::make_unique<test::PlayerWorld>();
        test::RegisterRecordingDialogs();
        PopDialogManager::Create(Canvas::Create("dialogs", 20)->transform());
        sdk = GameSDKManager::Create();
        // The skill is static and would otherwise carry over from a test that ran earlier in the
        // same process.
        ArcadeScene::botSkill.reset();
        ArcadeScene::Build();
        world->Step();
        c = ArcadeModeController::Instance();
        // A fatal failure in SetUp makes gtest skip the test body, so no test goes on to use a
        // null controller.
        ASSERT_NE(c, nullptr);
        shooter = c->shooter;
        ui = ArcadeModeUIManager::share;
    }
    // The world goes first, while the host is still set, so whatever it does on the way down still
    // finds a bridge. The raw pointers of the fixture are not to be used after this.
    void TearDown() override {
        world.reset();
        Native::SetHost(nullptr);
    }

    // Sets the bridge's answer to the video query as text, then steps a frame. A panel already
    // open may keep its old wording; the relive tests switch it off and on again after this call.
    void SetVideo(bool available) {
        host->Answer("OnMessageCheckVideo", available ? "true" : "false");
        world->Step();
    }
    // Steps until `done`, at most `seconds` of game time; false when it never happened.
    bool RunUntil(const std::function<bool()>& done, double seconds = 60.0) {
        // One step counts as a sixtieth of a second, so 6.0 seconds is at most 360 steps. The
        // condition is looked at before each step, so one that already holds costs no frame.
        for (int i = 0; i < static_cast<int>(seconds * 60.0); ++i) {
            if (done()) return true;
            world->Step();
        }
        // Looks once more, because the last step of the loop has not been checked yet.
        return done();
    }
    // Waits out whatever comes before play, both at the start of a run and between stages. The
    // result has to be asserted, since goals raised before the start would test something else.
    bool Going() { return RunUntil([this] { return c->IsGameStarted(); }, 6.0); }
    // Reports a goal straight to the listeners without any flight, so tests of the score need no
    // aiming. NORMAL is worth two points and PERFECT three.
    void Goal(GoalType type) { ArcadeBall::EventOnGoal.Raise(shooter->balls[0], type); }
    bool StageOver() {
        // Fifty seconds outlasts the longest stage time in the table, 40. Any end counts, be it
        // passed, relive or over, so callers check which one came.
        return RunUntil([this] { return c->result() != ArcadeResult::Playing; }, 50.0);
    }
    // Asks for the whole hierarchy, so a panel that is itself on but sits under a switched-off
    // parent counts as hidden.
    bool Showing(Behaviour* screen) { return screen->gameObject()->activeInHierarchy(); }

    // Borrowed: Native owns the host once SetUp has handed it over, and this pointer serves to set
    // answers and count calls.
    TestHost* host = nullptr;
    std::unique_ptr<test::PlayerWorld> world;
    GameSDKManager* sdk = nullptr;
    // This and the two pointers below are looked up after the scene is built and stay unowned; a
    // test that destroys the controller must not touch `c` afterwards.
    ArcadeModeController* c = nullptr;
    ArcadeShooter* shooter = nullptr;
    ArcadeModeUIManager* ui = nullptr;
};

}  // namespace

// Follows one score through two stages: 5 * 2 = 10 meets the first target exactly, which is enough
// to pass, and 4 * 3 = 12 more makes 22 against the second target of 20.
TEST_F(ArcadeRun, TheScoreCarriesFromStageToStage) {
    ASSERT_TRUE(Going());
    EXPECT_EQ(c->Target(), 10);
    EXPECT_EQ(ArcadeMachineDisplay::share->timeLabel, "020");
    for (int i = 0; i < 5; ++i) Goal(GoalType::NORMAL);  // 10: exactly the target
    EXPECT_EQ(ArcadeMachineDisplay::share->scoreLabel, "010");
    ASSERT_TRUE(StageOver());
    EXPECT_EQ(c->result(), ArcadeResult::Passed);
    // The result is set before the panel is up, so the panel gets a few frames to appear.
    world->Step(20);
    ASSERT_TRUE(Showing(ui->passedPanel));
    ui->passedPanel->continueButton->Press();
    ui->passedPanel->continueButton->Press();  // a second tap must not skip a stage
    ASSERT_TRUE(Going());
    EXPECT_EQ(c->player->stage, 2);
    EXPECT_EQ(c->Target(), 20);
    EXPECT_EQ(c->LeftTime(), 30);
    EXPECT_EQ(c->player->score, 10) << "the score is not reset between stages";
    for (int i = 0; i < 4; ++i) Goal(GoalType::PERFECT);  // 12 more: 22 >= 20
    EXPECT_EQ(c->player->score, 22);
    // Clean shots count the four PERFECT goals alone, while field goals count all nine of both
    // stages.
    EXPECT_EQ(c->player->cleanShots, 4);
    EXPECT_EQ(c->player->fieldGoal, 9);
    ASSERT_TRUE(StageOver());
    EXPECT_EQ(c->result(), ArcadeResult::Passed);
    // One finish report for each of the two passed stages.
    EXPECT_EQ(host->CountOf("umengFinishLv"), 2u);
}

TEST_F(ArcadeRun, ABallInTheAirWhenTheClockReachesZeroStillCounts) {
    ASSERT_TRUE(Going());
    for (int i = 0; i < 4; ++i) Goal(GoalType::NORMAL);  // 8 of 10
    // Stops with one second left, so the ball below is already in the air when the clock reaches
    // zero.
    ASSERT_TRUE(RunUntil([this] { return c->LeftTime() == 1; }, 25.0));
    // A ball thrown in the last second, held high above the ramp while the clock runs out.
    ArcadeBall* ball = shooter->balls[1];
    // A kinematic body is not moved by gravity, so the ball hangs where it is put for as long as
    // the test needs it there.
    ball->rb->SetKinematic(true);
    ball->transform()->SetPosition({0.0f, 3.3f, 1.5f});
    // Setting the flag by hand stands in for a throw: the stage stays open for a ball marked this
    // way.
    ball->_isShooting = true;
    ASSERT_TRUE(RunUntil([this] { return c->LeftTime() == 0; }, 3.0));
    world->Step(30);
    EXPECT_EQ(c->result(), ArcadeResult::Playing) << "the machine waits for the ball in the air";
    EXPECT_TRUE(c->IsGameStarted());
    // The ball drops through both triggers: its goal is the stage's.
    Collider* upper = GameObject::Find("trigger1")->GetComponent<Collider>();
    Collider* lower = GameObject::Find("trigger2")->GetComponent<Collider>();
    // The upper trigger has to come before the lower one, as in a real fall. The ring was not
    // touched, so the goal is worth three: 8 + 3 = 11, past the target of 10.
    ball->OnTriggerEnter(*upper);
    ball->OnTriggerEnter(*lower);
    EXPECT_EQ(c->player->score, 11);
    ASSERT_TRUE(StageOver());
    EXPECT_EQ(c->result(), ArcadeResult::Passed);
}

TEST_F(ArcadeRun, ThrowsAreRefusedOnceTheClockShowsZero) {
    ASSERT_TRUE(Going());
    ASSERT_TRUE(RunUntil([this] { return c->LeftTime() == 1; }, 25.0));
    shooter->balls[2]->rb->SetKinematic(true);
    shooter->balls[2]->transform()->SetPosition({0.0f, 3.3f, 1.5f});
    shooter->balls[2]->_isShooting = true;  // keeps the stage open
    ASSERT_TRUE(RunUntil([this] { return c->LeftTime() == 0; }, 3.0));
    test::ScriptedPointer pointer(world->engine().engine);
    const int before = c->player->totalShots;
    // The drag climbs 220 pixels, more than the 192 that make a throw in the flick test, so its
    // length is not what refuses it.
    pointer.Drag({320, 200}, {320, 420}, 8);
    world->Step(30);
    EXPECT_EQ(c->player->totalShots, before) << "a throw at 0 would hold the stage open for as long as the player threw";
}

// Drops a real ball on the ring under physics, once centred and once 0.15 to the side, and lets
// the collisions decide the kind of goal.
TEST_F(ArcadeRun, ABallThatGrazesTheRingScoresTwoAndACleanOneThree) {
    ASSERT_TRUE(Going());
    struct Case {
        const char* what;
        float offset;
        GoalType type;
        int points;
    };
    const std::vector<Case> cases = {{"straight through", 0.0f, GoalType::PERFECT, 3},
                                     {"off the ring's edge", 0.15f, GoalType::NORMAL, 2}};
    Transform* ring = GameObject::Find("Ring")->transform();
    c->Pause();  // the hoop stands still; balls in the air still land and score
    for (const Case& k : cases) {
        ArcadeBall* ball = shooter->balls[3];
        // Both outcomes land in one list, a miss entered as HITBOARD, so a miss ends the wait too
        // and then fails the comparison of types.
        std::vector<GoalType> goals;
        // The subscriptions live for one turn of the loop, so the list of one case does not hear
        // the next.
        EventSubscription<ArcadeShooter*> failed(ArcadeShooter::EventOnFail, [&](ArcadeShooter*) { goals.push_back(GoalType::HITBOARD); });
        EventSubscription<GoalType, ArcadeShooter*> scored(ArcadeShooter::EventOnGoal, [&](GoalType t, ArcadeShooter*) { goals.push_back(t); });
        const int before = c->player->score;
        // The same ball serves both cases; a ring touch or trigger remembered from the previous
        // drop would change the kind of goal.
        ball->ClearFlags();
        ball->_isShooting = true;
        ball->rb->SetKinematic(false);
        ball->transform()->SetPosition(ring->position() + glm::vec3(k.offset, 0.6f, 0.0f));
        ball->rb->SetVelocity(glm::vec3(0.0f, -0.5f, 0.0f));
        ball->rb->SetAngularVelocity(glm::vec3(0.0f));
        RunUntil([&] { return !goals.empty(); }, 3.0);
        // Exactly one report is wanted: a goal that was also reported as a miss would make two.
        // The wait's own result can be ignored because an empty list fails here.
        ASSERT_EQ(goals.size(), 1u) << k.what;
        EXPECT_EQ(goals[0], k.type) << k.what;
        EXPECT_EQ(c->player->score - before, k.points) << k.what;
    }
}

// Uses the relive in stage 1, passes that stage, then fails stage 2 to show that no second offer
// comes.
TEST_F(ArcadeRun, OneReliveARunEvenInALaterStage) {
    SetVideo(true);
    UserData::share->AddMoney(MoneyType::Token, 10);
    ASSERT_TRUE(Going());
    // No goal is scored, so the clock runs out below the target and the available video makes the
    // result a relive offer.
    ASSERT_TRUE(StageOver());
    ASSERT_EQ(c->result(), ArcadeResult::Relive);
    world->Step(20);
    ArcadeModeRelivePanel* offer = ui->relivePanel;
    ASSERT_TRUE(Showing(offer));
    EXPECT_EQ(offer->GetDesc(), "Would you like to watch a video and continue?");
    SetVideo(false);  // the video went away: the offer is for tokens
    // Switching the panel off and on opens it anew, and the new opening picks its text by the
    // changed video answer.
    offer->gameObject()->SetActive(false);
    offer->gameObject()->SetActive(true);
    EXPECT_EQ(offer->descLabel->text, "Would you like to use <color=#3FDDFF>" + std::to_string(offer->token) + "</color> token and continue?");
    EXPECT_EQ(offer->tokenLabel->text, "-" + std::to_string(offer->token));
    offer->TokenButtonCallback();
    EXPECT_EQ(UserData::share->Token(), 10 - offer->token);
    ASSERT_TRUE(c->IsGameStarted());
    // The relive sets ten seconds on the clock, and play goes on in the same stage with the score
    // as it was.
    EXPECT_EQ(c->LeftTime(), 10);
    EXPECT_EQ(c->relives(), 1);
    c->Relive(true);  // a late video answer adds nothing
    EXPECT_EQ(c->LeftTime(), 10);
    EXPECT_EQ(c->relives(), 1);
    // The score was still 0, so five goals of two points just reach the target of 10.
    for (int i = 0; i < 5; ++i) Goal(GoalType::NORMAL);
    ASSERT_TRUE(StageOver());
    ASSERT_EQ(c->result(), ArcadeResult::Passed);
    world->Step(20);
    ui->passedPanel->ContinueButtonCallback();
    // With the video available again, a missing offer can only come from the relive already used.
    SetVideo(true);
    ASSERT_TRUE(Going());
    ASSERT_TRUE(StageOver());
    EXPECT_EQ(c->result(), ArcadeResult::Over) << "the run's one relive is used";
    world->Step(20);
    EXPECT_TRUE(Showing(ui->overPanel));
    // The failure that was relived is not reported; only the one that ended the run is.
    EXPECT_EQ(host->CountOf("umengFailLv"), 1u);
}

// The relive video is answered through one path (the controller base's, for the current match):
// a watched video relives the run once, and the machine's controller holds one handler for it.
TEST_F(ArcadeRun, AWatchedReliveVideoRelivesTheRunThroughOneHandler) {
    SetVideo(true);
    ASSERT_TRUE(Going());
    ASSERT_TRUE(StageOver());
    ASSERT_EQ(c->result(), ArcadeResult::Relive);
    // Raises the event as a watched video would. The purpose it carries tells listeners which
    // reward is meant.
    GameSDKManager::EventVideoWatched.Raise(VideoForSomething::ARCADE_RELIVE);
    EXPECT_TRUE(c->IsGameStarted());
    EXPECT_EQ(c->LeftTime(), ArcadeModeController::k_ReliveSeconds);
    EXPECT_EQ(c->relives(), 1);
    EXPECT_EQ(c->videoReliveTimes(), 1);
    const std::size_t listening = GameSDKManager::EventVideoWatched.Count();
    GameObject::Destroy(c->gameObject());
    world->Step();
    // Destroying the controller must take away exactly one listener. With a second handler the
    // count would fall by two, and one video would be answered twice.
    EXPECT_EQ(GameSDKManager::EventVideoWatched.Count(), listening - 1);
}

// The player has no tokens here, so the token button leads to a money tip. The countdown then ends
// the offer, and the run ends and pays as if it had been declined.
TEST_F(ArcadeRun, TooFewTokensKeepTheOfferAndItsCountdownRunningOutPaysOnce) {
    SetVideo(true);
    ASSERT_TRUE(Going());
    ASSERT_TRUE(StageOver());
    world->Step(5);
    SetVideo(false);
    ui->relivePanel->gameObject()->SetActive(false);
    ui->relivePanel->gameObject()->SetActive(true);
    const int coins = UserData::share->Coin();
    ui->relivePanel->TokenButtonCallback();
    ASSERT_EQ(test::MoneyTip::shown.size(), 1u);
    EXPECT_EQ(test::MoneyTip::shown[0], MoneyType::Token);
    EXPECT_FALSE(c->IsGameStarted());
    EXPECT_TRUE(Showing(ui->relivePanel)) << "the offer stays";
    int shown = 0;
    EventSubscription<const std::string&> outcome(PlayOutcome::resultShown, [&](const std::string& mode) {
        if (mode == "arcade") ++shown;
    });
    // The wait follows the panel's own delay plus two seconds, so a longer countdown does not
    // break the test.
    ASSERT_TRUE(RunUntil([this] { return Showing(ui->overPanel); }, ui->relivePanel->delay + 2.0));
    // Two more seconds and a late decline give a second ending every chance to pay or report
    // again; both counts must stay at one.
    world->Step(120);
    ui->relivePanel->Decline();
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(UserData::share->Coin() - coins, 500) << "the prize of stage 1, once";
    EXPECT_EQ(c->result(), ArcadeResult::Over);
}

TEST_F(ArcadeRun, TheEndPaysTheStagesPrizeAndAVideoDoublesItOnce) {
    struct Case {
        int stage;
        int coins, cash;
    };
    const std::vector<Case> cases = {{3, 1500, 0}, {5, 2500, 2}};
    for (const Case& k : cases) {
        // A fresh end-of-run screen for each run.
        ArcadeModeOverPanel* over = ui->overPanel;
        GameObject* screen = over->gameObject();
        // A panel pays once in its life, so each case gets a new component on the same object. It
        // borrows the scene panel's video button, as it was not wired by the scene.
        over = screen->AddComponent<ArcadeModeOverPanel>();
        over->videoButton = ui->overPanel->videoButton;
        ArcadePlayer p;
        p.stage = k.stage;
        // Balances are kept and compared as differences, because the prizes of the previous case
        // are still in the account.
        const int coins = UserData::share->Coin(), cash = UserData::share->Cash();
        over->InitPanel(p);
        over->InitPanel(p);  // shown again: paid once
        EXPECT_EQ(UserData::share->Coin() - coins, k.coins) << k.stage;
        EXPECT_EQ(UserData::share->Cash() - cash, k.cash) << k.stage;
        test::ShownItem::shown.clear();
        over->VideoForDoublePrize();
        over->VideoForDoublePrize();
        EXPECT_EQ(UserData::share->Coin() - coins, 2 * k.coins) << k.stage;
        EXPECT_EQ(UserData::share->Cash() - cash, 2 * k.cash) << k.stage;
        // A cash prize of zero is not shown, so stage 3 shows one item and stage 5 shows two.
        EXPECT_EQ(test::ShownItem::shown.size(), k.cash > 0 ? 2u : 1u) << "the doubled prize is shown";
        // Destroys the added component and leaves the screen object, which the next case uses
        // again.
        GameObject::Destroy(over);
        world->Step();
    }
    const auto report = StateReport::Collect()["arcade"];
    // Stage 3 enters its coins twice, for the prize and its doubling; stage 5 enters coins and
    // cash twice. That makes 2 + 4 = 6, with nothing entered for zero cash.
    ASSERT_EQ(report["prizes"].size(), 6u);
    EXPECT_EQ(report["prizes"][0]["type"], "Coin");
    EXPECT_EQ(report["prizes"][0]["amount"], 1500);
}

// Only a strictly higher score is a new best: 40 against a stored 40 shows no tag, 41 does, and a
// first score of 0 is no record either.
TEST_F(ArcadeRun, TheBestScoreIsKeptAndTheTagShowsOnlyForABetterOne) {
    struct Case {
        int stored, score;
        bool tag;
        int kept;
    };
    const std::vector<Case> cases = {{40, 40, false, 40}, {40, 41, true, 41}, {0, 0, false, 0}, {90, 12, false, 90}};
    for (const Case& k : cases) {
        PlayerPrefs::SetInt("Arcade_BestScore", k.stored);
        ArcadePlayer p;
        p.stage = 1;
        p.score = k.score;
        // One panel serves all four cases, so the best score has to be worked out at each call,
        // unlike the prize, which is paid once.
        ui->overPanel->InitPanel(p);
        EXPECT_EQ(ui->overPanel->highScoreTag->activeSelf(), k.tag) << k.stored << " vs " << k.score;
        EXPECT_EQ(PlayerPrefs::GetInt("Arcade_BestScore"), k.kept);
        EXPECT_EQ(ui->overPanel->bestScoreLabel->text, std::to_string(k.kept));
    }
}

TEST_F(ArcadeRun, WithEveryBallInTheAirTheHandWaitsForOneToLand) {
    ASSERT_TRUE(Going());
    world->Step(30);
    ASSERT_NE(shooter->_currentBall, nullptr);
    // Marks the whole rack as thrown and empties the hand, which leaves no ball to pick up.
    for (ArcadeBall* b : shooter->balls) b->_isShooting = true;
    shooter->_currentBall = nullptr;
    world->Step(30);
    EXPECT_EQ(shooter->_currentBall, nullptr);
    EXPECT_FALSE(shooter->PopBall());
    // Landing ends the ball's flight and makes it the one free ball, so the hand has no other
    // choice.
    shooter->balls[4]->Land();
    world->Step(2);
    EXPECT_EQ(shooter->_currentBall, shooter->balls[4]) << "the first ball down is the next in hand";
    EXPECT_FALSE(shooter->balls[4]->_isShooting);
}

// The screen is 960 high: 48 pixels is a twentieth and too short, 192 is a fifth and throws, and a
// drag to 990 ends above the top edge.
TEST_F(ArcadeRun, AFlickThrowsAndAShortOrStrayDragPutsTheBallBack) {
    ASSERT_TRUE(Going());
    test::ScriptedPointer pointer(world->engine().engine);
    struct Case {
        const char* what;
        glm::vec2 from, to;
        int throws;
    };
    const std::vector<Case> cases = {
        {"a flick of a twentieth of the screen", {320, 200}, {320, 248}, 0},
        {"a drag that leaves the screen", {320, 200}, {320, 990}, 0},
        {"a flick of a fifth of the screen", {320, 200}, {330, 392}, 1},
    };
    for (const Case& k : cases) {
        // The ball must be ready in the hand first; otherwise a drag could be refused for lack of
        // a ball and the cases expecting no throw would prove nothing.
        ASSERT_TRUE(RunUntil([this] { return shooter->_currentBall && shooter->_currentBall->IsReady; }, 3.0));
        const int before = c->player->totalShots;
        pointer.Drag(k.from, k.to, 10);
        world->Step(40);
        EXPECT_EQ(c->player->totalShots - before, k.throws) << k.what;
    }
}

TEST_F(ArcadeRun, PausingStopsTheClockAndTheHand) {
    ASSERT_TRUE(Going());
    world->Step(10);
    ui->ShowPause();
    world->Step(30);
    ASSERT_TRUE(Showing(ui->pausePanel));
    EXPECT_TRUE(c->IsPause());
    const int left = c->LeftTime();
    // Three seconds is enough for a running clock to show a lower number, so an equal one means it
    // stood still.
    world->engine().RunFor(3.0);
    EXPECT_EQ(c->LeftTime(), left);
    // The music setting is read first because the button flips it, and the expected label depends
    // on where it started.
    const bool music = AudioAssistant::share->MusicOn();
    ui->pausePanel->BgmBtnCallback();
    EXPECT_NE(AudioAssistant::share->MusicOn(), music);
    EXPECT_EQ(ui->pausePanel->bgmState->text, music ? "OFF" : "ON");
    ui->pausePanel->ContinuBtnCallback();
    EXPECT_FALSE(c->IsPause());
    world->engine().RunFor(2.0);
    EXPECT_LT(c->LeftTime(), left);
}

// Leaves a whole run to the computer hand at skill 0, with ten minutes of game time as the limit,
// and checks that the state report agrees with the controller.
TEST_F(ArcadeRun, TheBotPlaysARunToItsEnd) {
    test::ScriptedPointer pointer(world->engine().engine);  // the frame's input, as in the game
    auto* bot = GameObject::Create("bot")->AddComponent<ArcadeBot>();
    bot->skill = 0.0f;
    bool ended = false;
    EventSubscription<const std::string&> outcome(PlayOutcome::resultShown, [&](const std::string& mode) { ended = mode == "arcade"; });
    ASSERT_TRUE(RunUntil([&] { return ended; }, 600.0));
    EXPECT_GT(bot->throws(), 5);
    const auto report = StateReport::Collect()["arcade"];
    EXPECT_EQ(report["result"], "over");
    EXPECT_EQ(report["shots"].get<int>(), c->player->totalShots);
    EXPECT_GT(report["shots"].get<int>(), 5);
    ASSERT_FALSE(report["prizes"].empty());
    // The first prize entered must be that of the stage the run ended in, whichever stage the bot
    // reached.
    EXPECT_EQ(report["prizes"][0]["amount"], ArcadeModeController::GetData(c->player->stage).coins);
}

// The machine's scene brings its own dialogs: the doubled prize is shown as received.
TEST(ArcadeSceneDialogs, TheDoubledPrizeIsShownInTheMachinesOwnScene) {
    // Builds its own world instead of using the fixture, whose SetUp creates a dialog manager and
    // would hide a scene that brings none.
    test::PlayerWorld world;
    test::RegisterRecordingDialogs();
    ASSERT_EQ(PopDialogManager::share, nullptr);
    ArcadeScene::botSkill.reset();
    ArcadeScene::Build();
    world.Step();
    ASSERT_NE(PopDialogManager::share, nullptr);
    ArcadeModeController* c = ArcadeModeController::Instance();
    ASSERT_NE(c, nullptr);
    test::ShownItem::shown.clear();
    // The second amount is zero, so a single item is expected.
    c->PayPrizeAgain(100, 0);
    world.Step();
    EXPECT_EQ(test::ShownItem::shown.size(), 1u);
}

// Walks the entry through its answers in order: locked, free, short of money, paid. Each step
// relies on the state left by the one before.
TEST(ArcadeEntry, TheFirstGuidedPlayIsFreeAndLaterPlaysCostThePrice) {
    test::PlayerWorld world;
    test::RegisterRecordingDialogs();
    PopDialogManager::Create(Canvas::Create("dialogs", 20)->transform());
    world.Step();
    UserData& user = *UserData::share;
    // One level above the player's keeps the machine locked; a level equal to the player's, set
    // below, opens it.
    GameManager::share->arcadeUnlockLv = user.Lv() + 1;
    EXPECT_EQ(ArcadeEntry::TryEnter(), ArcadeEntry::Result::Locked);
    EXPECT_TRUE(GuideManager::share->IsGuideAtStep(12, 1)) << "a locked machine teaches nothing";
    GameManager::share->arcadeUnlockLv = user.Lv();

    const GameMoney price = ArcadeEntry::cost;
    EXPECT_EQ(ArcadeEntry::TryEnter(), ArcadeEntry::Result::Free);
    EXPECT_TRUE(GuideManager::share->Guide(12)->Finished());
    // The player starts without this money, so the free play took nothing and the next try must
    // fall short.
    EXPECT_EQ(user.GetMoney(price.type), 0);

    EXPECT_EQ(ArcadeEntry::TryEnter(), ArcadeEntry::Result::ShortOfMoney);
    ASSERT_EQ(test::MoneyTip::shown.size(), 1u);
    EXPECT_EQ(test::MoneyTip::shown[0], price.type);
    // Exactly the price is enough, and paying it leaves zero.
    user.AddMoney(price.type, price.num);
    EXPECT_EQ(ArcadeEntry::TryEnter(), ArcadeEntry::Result::Paid);
    EXPECT_EQ(user.GetMoney(price.type), 0);
}

TEST_F(ArcadeRun, AThrowFliesWhereTheFingerPoints) {
    ASSERT_TRUE(Going());
    test::ScriptedPointer pointer(world->engine().engine);
    for (float x : {200.0f, 320.0f, 440.0f}) {
        ASSERT_TRUE(RunUntil([this] { return shooter->_currentBall && shooter->_currentBall->IsReady; }, 3.0));
        // Keeps the stage from ending while three throws are made and watched; stage 1 gives just
        // 20 seconds.
        c->SetLeftTime(20);
        ArcadeBall* ball = shooter->_currentBall;
        const glm::vec2 press = glm::vec2(Camera::main()->WorldToScreenPoint(ball->transform()->position()));
        // The release is 0.18 * 960 = 172.8 pixels above the press, long enough to throw, and only
        // its x differs between the cases.
        const glm::vec2 release{x, press.y + 0.18f * 960.0f};
        // Press, drag up, hold still while the ball settles, let go.
        std::string script = "0 down " + std::to_string(press.x) + " " + std::to_string(press.y) + "\n";
        // Forty moves, 0.02 seconds apart: the finger reaches the release point at the tenth,
        // after 0.2 seconds, and rests there until 0.8, so the drag's motion has died down before
        // it lets go at 0.84.
        for (int i = 1; i <= 40; ++i) {
            const glm::vec2 p = glm::mix(press, release, std::min(1.0f, i / 10.0f));
            script += std::to_string(0.02 * i) + " move " + std::to_string(p.x) + " " + std::to_string(p.y) + "\n";
        }
        script += "0.84 up " + std::to_string(release.x) + " " + std::to_string(release.y) + "\n";
        pointer.Queue(script);
        glm::vec3 aim;
        ASSERT_TRUE(ArcadeShooter::AimPoint(release, aim));
        ASSERT_TRUE(RunUntil([&] { return ball->_isShooting; }, 2.0)) << x;
        // The ball flies towards larger z, so its x is compared on the first frame at or beyond
        // the depth of the aim point.
        ASSERT_TRUE(RunUntil([&] { return ball->transform()->position().z >= aim.z; }, 2.0)) << x;
        EXPECT_NEAR(ball->transform()->position().x, aim.x, 0.06f) << "released at x = " << x;
        // Lets the ball land before the next throw; the result is not needed.
        RunUntil([&] { return !ball->_isShooting; }, 6.0);
    }
}

// The finger's aim meets the aim wall where a ray cast through the machine would, without one;
// off the wall it meets nothing, as the ray cast does.
TEST_F(ArcadeRun, TheAimMeetsTheWallWhereARayCastWould) {
    ASSERT_TRUE(Going());
    ASSERT_TRUE(ArcadeShooter::aimWall);
    const Camera* camera = Camera::main();
    ASSERT_NE(camera, nullptr);
    int met = 0;
    // Nine columns by eleven rows, 99 points, reaching close to the screen's edges so that some
    // may miss the wall.
    for (float x = 4.0f; x <= 636.0f; x += 79.0f)
        for (float y = 100.0f; y <= 950.0f; y += 85.0f) {
            glm::vec3 aim;
            const bool got = ArcadeShooter::AimPoint({x, y}, aim);
            const Ray ray = camera->ScreenPointToRay({x, y});
            RaycastHit hit;
            const bool cast = Physics::Raycast(ray.origin, ray.direction, hit, 1000.0f, Layers::DefaultMask);
            // The two must agree on misses as well as hits, and `aim` is not read after a miss.
            ASSERT_EQ(got, cast) << x << ", " << y;
            if (!got) continue;
            ++met;
            EXPECT_LT(glm::length(aim - hit.point), 1e-4f) << x << ", " << y;
            EXPECT_EQ(hit.collider, ArcadeShooter::aimWall.get());
        }
    // Without this, a wall that was never met would pass, since each miss skips the comparison.
    EXPECT_GT(met, 50);
}

// The hand's plan looks at a few columns of each flick length and then around the best of them;
// wherever the hoop is on its way, that is the release a look at every column finds.
TEST_F(ArcadeRun, ThePlanFindsTheReleaseATryOfEveryColumnFinds) {
    ASSERT_TRUE(Going());
    const float width = static_cast<float>(Screen::width);
    const float height = static_cast<float>(Screen::height);
    // Six moments, 0.7 seconds apart, catch the hoop at different places on its way.
    for (int moment = 0; moment < 6; ++moment) {
        ASSERT_TRUE(RunUntil([this] { return shooter->_currentBall && shooter->_currentBall->IsReady; }, 3.0));
        c->SetLeftTime(20);
        const glm::vec2 press =
            glm::vec2(Camera::main()->WorldToScreenPoint(shooter->_currentBall->transform()->position()));
        // Given to the plan and to the full search alike, so both judge a release at the same
        // moment.
        const float seconds = 0.4f;
        const auto [planned, plannedMiss] = ArcadeBot::Plan(*shooter, *c, press, seconds);
        glm::vec2 best{0.0f};
        float bestMiss = std::numeric_limits<float>::max();
        // Tries flick lengths from 0.11 to 0.2 of the screen in steps of 0.005, with a column
        // every four pixels.
        for (float d = 0.11f; d <= 0.2f; d += 0.005f) {
            const float y = press.y + ArcadeShooter::FlickPixels(d);
            if (y > height - 2.0f) break;
            for (float x = 4.0f; x <= width - 4.0f; x += 4.0f) {
                const float miss = ArcadeBot::PredictMiss(*shooter, *c, press, {x, y}, seconds);
                // Strictly smaller, so of two equal misses the one found first is kept: the
                // shorter flick, then the column further left.
                if (miss < bestMiss) {
                    bestMiss = miss;
                    best = {x, y};
                }
            }
        }
        // Compared exactly, not nearly: the plan must land on this search's own grid, so a changed
        // step or bound in one has to be made in the other.
        EXPECT_EQ(planned, best) << "moment " << moment;
        EXPECT_EQ(plannedMiss, bestMiss) << "moment " << moment;
        world->engine().RunFor(0.7);  // the hoop moves on
    }
}

// Repeats the pair of triggers on a single throw: three points and one field goal must stay as
// they were after the first pass.
TEST_F(ArcadeRun, ABallScoresOnceHoweverOftenItDropsThroughTheNet) {
    ASSERT_TRUE(Going());
    Collider* upper = GameObject::Find("trigger1")->GetComponent<Collider>();
    Collider* lower = GameObject::Find("trigger2")->GetComponent<Collider>();
    ArcadeBall* ball = shooter->balls[5];
    // Held still, the ball meets no collider by itself, so the calls below are the only triggers
    // it gets.
    ball->rb->SetKinematic(true);
    ball->_isShooting = true;
    ball->OnTriggerEnter(*upper);
    ball->OnTriggerEnter(*lower);
    ball->OnTriggerEnter(*upper);  // bounced up in the net and fell again
    ball->OnTriggerEnter(*lower);
    EXPECT_EQ(c->player->score, 3);
    EXPECT_EQ(c->player->fieldGoal, 1);
    ArcadeBall* resting = shooter->balls[4];  // not thrown: never scores
    resting->OnTriggerEnter(*upper);
    resting->OnTriggerEnter(*lower);
    EXPECT_EQ(c->player->fieldGoal, 1);
}

TEST_F(ArcadeRun, TheSwipeSensitivityScalesTheFlickTheMachineAsksFor) {
    struct Standard {
        // The destructor puts the standard sensitivity back even when an ASSERT leaves the test
        // early; the value is static and would reach later tests.
        ~Standard() { SwipeSensitivity::SetRunValue(std::nullopt); }
    } standard;
    ASSERT_TRUE(Going());
    test::ScriptedPointer pointer(world->engine().engine);
    struct Case {
        float sensitivity;
        float climb;  // pixels; a tenth of the screen is 96
        int throws;
    };
    // The climb times the sensitivity has to reach 96 pixels: 72 * 1.6 = 115.2 throws and 72 alone
    // does not, while 140 throws but 140 * 0.6 = 84 does not.
    const std::vector<Case> cases = {{1.0f, 72, 0}, {1.6f, 72, 1}, {1.0f, 140, 1}, {0.6f, 140, 0}};
    for (const Case& k : cases) {
        SwipeSensitivity::SetRunValue(k.sensitivity);
        ASSERT_TRUE(RunUntil([this] { return shooter->_currentBall && shooter->_currentBall->IsReady; }, 3.0));
        const int before = c->player->totalShots;
        pointer.Drag({320, 200}, {320, 200 + k.climb}, 10);
        world->Step(40);
        EXPECT_EQ(c->player->totalShots - before, k.throws) << k.climb << " px at " << k.sensitivity;
    }
    // The computer hand plans its flicks at the run's sensitivity: none of them is refused.
    SwipeSensitivity::SetRunValue(0.6f);
    auto* bot = GameObject::Create("bot")->AddComponent<ArcadeBot>();
    bot->skill = 1.0f;
    const int before = c->player->totalShots;
    world->engine().RunFor(12.0);
    EXPECT_GE(bot->throws(), 4);
    // Each throw the bot believes it made must also be a shot the machine counted.
    EXPECT_EQ(c->player->totalShots - before, bot->throws());
}
