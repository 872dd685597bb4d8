/*
 * Plays whole journey levels on a real court and checks how a match starts, counts, pauses, ends
 * and pays. Most tests build a level with MakeLevel, hand it to the fixture's Play, which loads
 * the scene and waits out the countdown, and then drive the match with Goal, Miss and Frames
 * before reading the controller and its screens. A static pointer carries the level into the
 * scene, and many services are reached through static share pointers, so a world has to be torn
 * down before the next one is built. Tests that loop over cases therefore call TearDown at the end
 * of each pass. The last tests leave the fixture aside and check what a new player level unlocks
 * and where its screens lead.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "balls/Ball.h"
#include "balls/NewBallStore.h"
#include "bridge/GameSDKManager.h"
#include "journey/JourneyPanel.h"
#include "journey/LevelGuides.h"
#include "journey/LevelLauncher.h"
#include "journey/LevelMainUIPanel.h"
#include "journey/LevelModeController.h"
#include "journey/LevelPanels.h"
#include "journey/LevelPropItem.h"
#include "journey/LevelResultPanels.h"
#include "journey/LevelScene.h"
#include "journey/LevelUIManager.h"
#include "player/store/ShopManager.h"
#include "player/store/ShopScreens.h"
#include "platform/ui/Button.h"
#include "platform/native/Native.h"
#include "platform/native/NativeJson.h"
#include "platform/native/TestHost.h"
#include "platform/runtime/GameObject.h"
#include "platform/ui/Text.h"
#include "player/UserData.h"
#include "player/store/ShopManager.h"
#include "progression/EnergyAssistant.h"
#include "rewards/LevelUpAssistant.h"
#include "rewards/LevelUpPanel.h"
#include "rewards/RewardCatalogues.h"
#include "session/GameGlobal.h"
#include "session/GameManager.h"
#include "session/GameSceneManager.h"
#include "shooting/BackboardCore.h"
#include "shooting/ShootBase.h"
#include "shooting/SwipeShooter.h"
#include "support/PlayerWorld.h"
#include "support/ScriptedPointer.h"
#include "ui/UiKit.h"
#include "ui/guide/GuideCfg.h"
#include "ui/guide/GuideManager.h"

namespace swish {
namespace {

LevelTarget Target(LevelTargetType type, int value) {
    LevelTarget t;
    t.type = type;
    t.value = value;
    return t;
}

ShootPoint Spot(float angle, float z) {
    ShootPoint p;
    p.angle = angle;
    p.z = z;
    return p;
}

// The probability is the bonus's share of the roll given to Pick. Two bonuses of 0.5 split it in
// halves, so a roll of 0.1 takes the first and 0.9 the second, while a single bonus of 1.0 comes
// up for the 0.5 the tests roll.
BoardBonus Bonus(BoardBonusType type, int value, float prob) {
    BoardBonus b;
    b.cfg.type = type;
    b.cfg.value = value;
    b.prob = prob;
    return b;
}

// A level made in the test: one spot unless told otherwise, no board movement, no guide.
LevelProfile MakeLevel(GameLimitType type, int seconds, int balls, std::vector<LevelTarget> targets,
                       std::array<int, 3> stars = {2, 4, 6}) {
    // Both limits are written whatever the type, so a BALL level passes 0 seconds and a TIME level
    // 0 balls. The default stars 2, 4 and 6 suit plain goals of two points: three of them reach
    // the third star.
    LevelProfile p;
    p.levelId = 7;
    p.limit.type = type;
    p.limit.limitTime = seconds;
    p.limit.limitBall = balls;
    p.shootPos.type = ShootPointType::CUSTOM;
    // A single spot keeps the ball in one place between shots. Tests that need movement, or the
    // prop that changes the spot, replace this list.
    p.shootPos.points = {Spot(0, 4.2f)};
    p.targets = std::move(targets);
    p.starScores = stars;
    return p;
}

// A level court with the real screens and the player's services on a temporary store. Shots and
// their results are scripted by raising the shooter's own events, so every rule can be reached
// without depending on the physics.
class LevelMatch : public ::testing::Test {
public:
    // Builds a fresh world, loads the level and, by default, returns once the match has started.
    // The hook beforeLoad runs when the services exist but the scene does not, which is the moment
    // to equip a ball or mark a guide as finished so that the match sees it from its first frame.
    // With throughCountdown false it returns while the countdown is still running.
    void Play(const LevelProfile& level, const std::function<void()>& beforeLoad = {}, bool throughCountdown = true) {
        // The level is copied into the fixture first, because the scene is given a pointer to it
        // and tests pass in temporaries and locals. Stars stored by a pass land in this copy,
        // which is where the tests look for them.
        _level = level;
        world = std::make_unique<test::PlayerWorld>();
        AddRewardServices(*world->global());
        if (beforeLoad) beforeLoad();
        GameGlobal::sceneData = nullptr;
        // The pending level has to be in place before LoadScene, since the scene finds its level
        // through this static pointer and not through an argument.
        LevelScene::pendingLevel = &_level;
        LevelScene::startScreenOnArrival = false;
        LevelScene::Register();
        world->engine().engine.LoadScene(LevelLauncher::k_Scene);
        world->Step(2);
        c = LevelModeController::Instance();
        ASSERT_NE(c, nullptr);
        ASSERT_NE(c->shooter(), nullptr);
        ui = LevelUIManager::share;
        ASSERT_NE(ui, nullptr);
        // A level with a guide is left alone here, as its steps decide when play begins. That
        // holds even when the guide turns out to be finished already, so such a test runs the
        // countdown itself.
        if (!_level.hasGuide && throughCountdown) {
            world->engine().RunFor(3.2);
            ASSERT_TRUE(c->IsGameStarted());
        }
    }
    // Runs after each test through the framework and also by hand at the end of each pass in the
    // looping tests. A second call does no harm, because resetting an empty pointer does nothing.
    // Afterwards c and ui point into a world that is gone until Play sets them again.
    void TearDown() override {
        LevelScene::pendingLevel = nullptr;
        world.reset();
    }

    void Shot() { ShootBase::EventShoot.Raise(c->shooter()); }
    // A goal or a miss as the contact handling reports it, then the frame that applies what it
    // asked for (a match end is applied in the frame update, never inside the physics step).
    void Goal(GoalType type = GoalType::NORMAL) {
        // The shot is raised before the goal so that the ball is counted as used. With a limit of
        // 3 balls, three calls leave none, and it is this count that decides between a pass, an
        // offer and a failure.
        Shot();
        ShootBase::EventOnGoal.Raise(type, c->shooter());
        Frames(1);
    }
    // Spends a ball just as Goal does but reports a failure, so the combo breaks and the shooter
    // still moves to its next spot.
    void Miss() {
        Shot();
        ShootBase::EventOnFail.Raise(c->shooter());
        Frames(1);
    }
    // Advances whole frames, for effects that land in the next update. Tests that wait on the
    // clock or an animation use RunFor with seconds instead.
    void Frames(int n) { world->Step(n); }

    std::unique_ptr<test::PlayerWorld> world;
    LevelModeController* c = nullptr;
    LevelUIManager* ui = nullptr;
    // Must outlive the scene that points at it, which it does because TearDown destroys the world
    // while the fixture is still alive.
    LevelProfile _level;
};

// Each row plays a level to its limit or its targets and states the outcome. Leftovers are turned
// into points on a pass: 5 balls and 3 goals leave 2 balls, so 6 + 4 = 10, and with 20 seconds on
// the clock as well it is 6 + 4 + 20 = 30. A row that expects None also names the kind of extra
// that holds the match open.
TEST_F(LevelMatch, LimitsEndTheMatchOrOfferMore) {
    struct Case {
        const char* name;
        LevelProfile level;
        std::function<void(LevelMatch&)> play;
        LevelResult result;               // None: the match waits on an offer
        // Empty when the match is simply over. A TIME_BALL level that runs out of time expects
        // TIME here, because the offer names what ran out and not the level's own limit type.
        std::optional<GameLimitType> offer;
        int score;
    };
    const auto goals3 = std::vector<LevelTarget>{Target(LevelTargetType::GOALS, 3)};
    std::vector<Case> cases = {
        {"BALL, last ball scores the last goal: pass with no ball left over",
         MakeLevel(GameLimitType::BALL, 0, 3, goals3),
         [](LevelMatch& m) { m.Goal(); m.Goal(); m.Goal(); }, LevelResult::Pass, std::nullopt, 6},
        {"BALL, balls left when the targets are met: two points each",
         MakeLevel(GameLimitType::BALL, 0, 5, goals3),
         [](LevelMatch& m) { m.Goal(); m.Goal(); m.Goal(); }, LevelResult::Pass, std::nullopt, 6 + 4},
        {"BALL, the last ball scores without finishing: extra balls offered",
         MakeLevel(GameLimitType::BALL, 0, 2, goals3),
         [](LevelMatch& m) { m.Goal(); m.Goal(); }, LevelResult::None, GameLimitType::BALL, 4},
        {"BALL, the last ball misses: extra balls offered",
         MakeLevel(GameLimitType::BALL, 0, 2, goals3),
         [](LevelMatch& m) { m.Goal(); m.Miss(); }, LevelResult::None, GameLimitType::BALL, 2},
        {"TIME, the clock runs out: extra time offered",
         MakeLevel(GameLimitType::TIME, 3, 0, goals3),
         [](LevelMatch& m) { m.Goal(); m.world->engine().RunFor(3.2); }, LevelResult::None, GameLimitType::TIME, 2},
        {"TIME, targets met with time left: a point a second",
         MakeLevel(GameLimitType::TIME, 30, 0, goals3),
         [](LevelMatch& m) { m.Goal(); m.Goal(); m.Goal(); }, LevelResult::Pass, std::nullopt, 6 + 30},
        {"TIME_BALL, out of balls with time left: over, no offer",
         MakeLevel(GameLimitType::TIME_BALL, 30, 2, goals3),
         [](LevelMatch& m) { m.Goal(); m.Goal(); }, LevelResult::Fail, std::nullopt, 4},
        {"TIME_BALL, out of time with balls left: extra time offered",
         MakeLevel(GameLimitType::TIME_BALL, 2, 5, goals3),
         [](LevelMatch& m) { m.Goal(); m.world->engine().RunFor(2.2); }, LevelResult::None, GameLimitType::TIME, 2},
        {"TIME_BALL, targets met: two points a ball and a point a second",
         MakeLevel(GameLimitType::TIME_BALL, 20, 5, goals3),
         [](LevelMatch& m) { m.Goal(); m.Goal(); m.Goal(); }, LevelResult::Pass, std::nullopt, 6 + 4 + 20},
        {"targets met below the first star: a failure",
         MakeLevel(GameLimitType::BALL, 0, 3, goals3, {50, 60, 70}),
         [](LevelMatch& m) { m.Goal(); m.Goal(); m.Goal(); }, LevelResult::Fail, std::nullopt, 6},
    };
    for (auto& k : cases) {
        SCOPED_TRACE(k.name);
        Play(k.level);
        // Set after Play, because the player belongs to the match that has just been built. With
        // the meter rising, a run of goals could light the fire and double the points, and the
        // expected 6 for three goals would no longer hold.
        c->Player()->mpIncreaseSpeed = 0.0f;  // no fire: every goal is worth two
        k.play(*this);
        EXPECT_EQ(c->result(), k.result);
        EXPECT_EQ(c->ExtraOffered(), k.offer.has_value());
        // The extra is checked for null before its type is read, and the match must be held while
        // the question is open, so that neither clock nor ball moves on before the player answers.
        if (k.offer) {
            ASSERT_NE(c->OfferedExtra(), nullptr);
            EXPECT_EQ(c->OfferedExtra()->type, *k.offer);
            EXPECT_TRUE(c->IsPause());
        }
        EXPECT_EQ(c->Score(), k.score);
        TearDown();
    }
}

// The level's pause goes the shared way: the pause control, the back key and a gamepad's Start
// stop the match's time and show the pause screen, Continue and the key again carry on from where
// it stopped; a match held by its limit offer does not pause on top of it.
TEST_F(LevelMatch, ThePauseControlAndTheBackKeyHoldTheMatchAndResumeIt) {
    Play(MakeLevel(GameLimitType::TIME, 10, 0, {Target(LevelTargetType::GOALS, 5)}));
    GameObject* screen = ui->pausePanel->gameObject();
    // Taken after the countdown and compared twice: it must be unchanged after 3 seconds of pause,
    // and lower after 1.1 seconds of play, which is long enough for a whole second to drop off.
    const int left = c->LeftTime();
    ui->ShowPause();
    Frames(2);
    EXPECT_TRUE(c->IsMatchPaused());
    EXPECT_TRUE(screen->activeSelf());
    world->engine().RunFor(3.0);
    EXPECT_EQ(c->LeftTime(), left) << "the clock stands still while paused";
    ui->pausePanel->ContinuBtnCallback();
    Frames(2);
    EXPECT_FALSE(c->IsMatchPaused());
    EXPECT_FALSE(screen->activeSelf());
    world->engine().RunFor(1.1);
    EXPECT_LT(c->LeftTime(), left);

    // From here the same pause is reached through the input path instead of by calling the
    // screens. The key is sent twice, since the press that pauses is also the one that resumes.
    test::ScriptedPointer keys(world->engine().engine);
    keys.Queue("0 back\n");
    Frames(2);
    EXPECT_TRUE(c->IsMatchPaused());
    EXPECT_TRUE(screen->activeSelf());
    keys.Queue("0 back\n");
    Frames(2);
    EXPECT_FALSE(c->IsMatchPaused());
    EXPECT_FALSE(screen->activeSelf());
    // A gamepad's Start, the same way.
    keys.Queue("0 key Pause\n");
    Frames(2);
    EXPECT_TRUE(c->IsMatchPaused());
    EXPECT_TRUE(screen->activeSelf());
    keys.Queue("0 key Pause\n");
    Frames(2);
    EXPECT_FALSE(c->IsMatchPaused());
    EXPECT_FALSE(screen->activeSelf());

    // Out of time: the offer holds the match; neither the control, the back key nor Start pauses it.
    world->engine().RunFor(12.0);
    // The offer has to be open before the pause attempts below, otherwise they would be pausing an
    // ordinary match and the test would show nothing about the hold.
    ASSERT_TRUE(c->ExtraOffered());
    ui->ShowPause();
    // The two entries carry different times, 0 and 0.05, so more frames are run here than after
    // the single presses above, to let both arrive.
    keys.Queue("0 back\n0.05 key Pause\n");
    Frames(4);
    EXPECT_FALSE(c->IsMatchPaused());
    EXPECT_FALSE(screen->activeSelf());
}

// A swipe is put back only when it ends over a control: the match's cards and backdrops (the
// targets beside the board, the top bar) let it through, so a bank shot aimed across them throws.
TEST_F(LevelMatch, ASwipeEndingOverTheHudsCardsThrowsAndOneOverThePauseButtonDoesNot) {
    Play(MakeLevel(GameLimitType::BALL, 0, 10, {Target(LevelTargetType::BACKBOARD_GOALS, 3)}));
    // This test needs real swipes, because what matters is where the finger is released. The
    // shooter is cast to its swipe type to read whether the ball can be taken.
    auto* shooter = dynamic_cast<SwipeShooter*>(c->shooter());
    ASSERT_NE(shooter, nullptr);
    world->engine().RunFor(1.0);
    ASSERT_TRUE(shooter->ballIsReady);
    // Both release points are read from the laid out screen instead of being written as numbers,
    // so the test keeps aiming at the card and the button when the layout changes.
    const RectTransform* row = ui->mainPanel->targetPanel->GetChild(0)->gameObject()->GetComponent<RectTransform>();
    ASSERT_NE(row, nullptr);
    const glm::vec2 overTargets = row->ScreenRect().center();
    const glm::vec2 overPause = ui->mainPanel->pauseButton->GetComponent<RectTransform>()->ScreenRect().center();
    const glm::vec2 ball{320.0f, 200.0f};

    test::ScriptedPointer finger(world->engine().engine);
    const int shots = c->Player()->shots;
    // The refused swipe comes first on purpose. It uses no ball, so the same count serves as the
    // base for both checks: unchanged after this one, one higher after the next.
    finger.Drag(ball, overPause);
    world->engine().RunFor(0.5);
    EXPECT_EQ(c->Player()->shots, shots) << "released over the pause button: the ball goes back";

    world->engine().RunFor(1.0);
    // The returned ball must be ready again before the second drag. Without this check a swipe
    // ignored because the ball was still on its way would look like one blocked by the card.
    ASSERT_TRUE(shooter->ballIsReady);
    finger.Drag(ball, overTargets);
    world->engine().RunFor(0.5);
    EXPECT_EQ(c->Player()->shots, shots + 1) << "released over the targets card at " << overTargets.x << ","
                                             << overTargets.y << ": the ball must fly";
}

// The countdown pauses like the match: the pause control works, the countdown holds still, and
// after Continue it finishes and the match starts.
TEST_F(LevelMatch, TheCountdownCanBePaused) {
    // The countdown is left running, with one second of it used before the pause. The 5 seconds
    // spent paused would be enough to finish it if it kept going, and the 2.5 seconds after
    // Continue bring the running total to 3.5, past the 3.2 that Play allows for a full countdown.
    Play(MakeLevel(GameLimitType::TIME, 10, 0, {Target(LevelTargetType::GOALS, 5)}), {}, false);
    world->engine().RunFor(1.0);
    ASSERT_TRUE(ui->countingDown());
    ASSERT_FALSE(c->IsGameStarted());
    Button* pause = ui->mainPanel->pauseButton;
    EXPECT_TRUE(pause->interactable) << "the pause control works during the countdown";
    // Pressed through the button's own event, so the link from the button to the pause screen is
    // tested along with the pause.
    pause->onClick.Raise();
    Frames(2);
    EXPECT_TRUE(c->IsMatchPaused());
    EXPECT_TRUE(ui->pausePanel->gameObject()->activeSelf());
    world->engine().RunFor(5.0);
    EXPECT_FALSE(c->IsGameStarted()) << "the countdown holds still while paused";
    EXPECT_TRUE(ui->countingDown());
    ui->pausePanel->ContinuBtnCallback();
    Frames(2);
    EXPECT_FALSE(c->IsMatchPaused());
    world->engine().RunFor(2.5);
    EXPECT_TRUE(c->IsGameStarted());
    EXPECT_FALSE(ui->countingDown());
}

TEST_F(LevelMatch, TheClockWaitsForABallInFlight) {
    Play(MakeLevel(GameLimitType::TIME, 2, 0, {Target(LevelTargetType::GOALS, 1)}));
    Shot();
    // Held by hand to keep a ball in the air for longer than the 2 seconds on the clock. The time
    // may reach 0 during the flight, but neither an offer nor a result may follow until the shot
    // is settled.
    c->shooter()->isShooting = true;
    world->engine().RunFor(2.5);
    EXPECT_EQ(c->LeftTime(), 0);
    EXPECT_FALSE(c->ExtraOffered());
    EXPECT_EQ(c->result(), LevelResult::None);
    c->shooter()->isShooting = false;
    // Raised directly, not through Goal, because the shot was already counted above and Goal would
    // raise a second one.
    ShootBase::EventOnGoal.Raise(GoalType::NORMAL, c->shooter());
    Frames(1);
    EXPECT_EQ(c->result(), LevelResult::Pass);
    EXPECT_EQ(c->Score(), 2);  // no seconds left to add
}

TEST_F(LevelMatch, PointsOnFireAndFromBoardBonuses) {
    // The target of 500 points is far out of reach, so no goal here can end the match while the
    // bonus and the fire are being checked.
    LevelProfile level = MakeLevel(GameLimitType::BALL, 0, 20, {Target(LevelTargetType::POINTS, 500)}, {400, 450, 500});
    level.boardBonuses = {Bonus(BoardBonusType::BONUS_4P, 4, 1.0f)};
    Play(level);
    BackboardCore* board = BackboardCore::share;
    // A full meter puts the player on fire before the first goal, so each score below is doubled:
    // a PERFECT goal's 3 gives 6, and a NORMAL goal's 2 gives 4.
    c->Player()->SetMP(100.0f);
    Goal(GoalType::PERFECT);
    EXPECT_EQ(c->Score(), 6);
    board->boardBonus.Pick(0.5f);
    ASSERT_TRUE(board->CurrentBonus().has_value());
    Goal(GoalType::NORMAL);  // a goal off the ring leaves the bonus up
    EXPECT_EQ(c->Score(), 6 + 4);
    EXPECT_TRUE(board->CurrentBonus().has_value());
    // A goal off the board collects the bonus on show and takes it down. The 12 added here is what
    // the goal's 2 and the bonus's 4 come to once doubled.
    Goal(GoalType::HITBOARD);
    EXPECT_EQ(c->Score(), 6 + 4 + 12);
    EXPECT_FALSE(board->CurrentBonus().has_value());
    EXPECT_EQ(c->Player()->GetBonusNum(BoardBonusType::BONUS_4P), 1);
    EXPECT_EQ(c->Player()->burnNetCount, 3);  // every goal on fire burned the net
    Goal(GoalType::HITBOARD);                 // nothing on show: the bank shot takes nothing
    EXPECT_EQ(c->Player()->GetBonusNum(BoardBonusType::BONUS_4P), 1);
}

TEST_F(LevelMatch, TimeAndBallBonusesAddToTheLimit) {
    LevelProfile level = MakeLevel(GameLimitType::TIME_BALL, 30, 10, {Target(LevelTargetType::BONUS_BALL, 5)});
    // The equal shares let the roll choose the bonus: 0.1 falls in the first half and shows the
    // time bonus, 0.9 in the second and shows the ball bonus.
    level.boardBonuses = {Bonus(BoardBonusType::BONUS_TIME, 5, 0.5f), Bonus(BoardBonusType::BONUS_BALL, 2, 0.5f)};
    Play(level);
    BackboardCore* board = BackboardCore::share;
    const int time = c->LeftTime();
    board->boardBonus.Pick(0.1f);
    ASSERT_EQ(board->CurrentBonus()->cfg.type, BoardBonusType::BONUS_TIME);
    Goal(GoalType::HITBOARD);
    EXPECT_EQ(c->LeftTime(), time + 5);
    // A time bonus pays in seconds alone, so the bank goal is worth its plain 2 points.
    EXPECT_EQ(c->Score(), 2);
    board->boardBonus.Pick(0.9f);
    Goal(GoalType::HITBOARD);
    // Two shots were spent and the bonus returned 2 balls, which brings the count back to 10. The
    // target below moves by 1 and not by 2, because it counts bonuses collected, not the balls
    // they give, and the time bonus does not count towards it.
    EXPECT_EQ(c->LeftBall(), 10 - 2 + 2);
    EXPECT_EQ(c->targets()[0].progress, 1);
}

TEST_F(LevelMatch, StarsNeverDropAndTargetsStayFinished) {
    // The third star at 40 and the nine goals are kept out of reach, so the match stays open while
    // the first target is met and then its counter is broken.
    Play(MakeLevel(GameLimitType::BALL, 0, 20, {Target(LevelTargetType::COMBOS, 2), Target(LevelTargetType::GOALS, 9)},
                   {2, 4, 40}));
    EXPECT_EQ(c->star(), 0);
    Goal();
    EXPECT_EQ(c->star(), 1);
    Goal();
    EXPECT_EQ(c->star(), 2);
    EXPECT_TRUE(c->targets()[0].isFinished);
    Miss();
    EXPECT_EQ(c->Player()->combo, 0);         // the counter dropped with the miss...
    EXPECT_TRUE(c->targets()[0].isFinished);  // ...the target stays met
    EXPECT_EQ(c->targets()[0].progress, 2);
    EXPECT_EQ(c->targets()[1].progress, 2);
    // One point is below the first star's 2, yet the two stars already earned must stay. A restart
    // is what clears them, along with the finished targets.
    c->SetScore(1);
    EXPECT_EQ(c->star(), 2);
    EXPECT_EQ(ui->mainPanel->scoreText->text, "1");
    c->Restart();
    EXPECT_EQ(c->star(), 0);
    EXPECT_FALSE(c->targets()[0].isFinished);
}

TEST_F(LevelMatch, ShotsComeFromTheSecondSpotFirst) {
    LevelProfile level = MakeLevel(GameLimitType::BALL, 0, 20, {Target(LevelTargetType::GOALS, 30)});
    // The three depths differ so that each spot can be told by its z alone. Play begins at the
    // second record and wraps round, giving 4, 5, 3, 4, 5.
    level.shootPos.points = {Spot(-30, 3.0f), Spot(0, 4.0f), Spot(30, 5.0f)};
    Play(level);
    auto* swipe = dynamic_cast<SwipeShooter*>(c->shooter());
    ASSERT_NE(swipe, nullptr);
    std::vector<float> seen = {swipe->lastSpot().z};
    for (int i = 0; i < 4; ++i) {
        // Goals and misses alternate, to show that the next spot follows from the shot having
        // ended and not from how it ended.
        i % 2 ? Miss() : Goal();
        seen.push_back(swipe->lastSpot().z);
    }
    EXPECT_EQ(seen, (std::vector<float>{4.0f, 5.0f, 3.0f, 4.0f, 5.0f}));
    c->Restart();
    // The last spot before the restart was 5, so carrying on would give 3. Getting 4 shows that
    // the order began again.
    EXPECT_FLOAT_EQ(swipe->lastSpot().z, 4.0f);
}

TEST_F(LevelMatch, AVideoReliveIsOfferedOncePerMatch) {
    Play(MakeLevel(GameLimitType::BALL, 0, 1, {Target(LevelTargetType::GOALS, 5)}));
    Miss();
    ASSERT_TRUE(c->ExtraOffered());
    EXPECT_FALSE(c->IsVideoReliveMax());
    // Stands in for the advert being watched to the end. The answer is applied at once, without a
    // frame in between: the offer closes, the match runs on and the balls are added.
    GameSDKManager::EventVideoWatched.Raise(VideoForSomething::STAGE_RELIVE);
    EXPECT_FALSE(c->ExtraOffered());
    EXPECT_FALSE(c->IsPause());
    EXPECT_EQ(c->LeftBall(), 5);  // the catalogue's extra balls
    EXPECT_TRUE(c->IsVideoReliveMax());
    // A second answer with no offer open gives nothing.
    GameSDKManager::EventVideoWatched.Raise(VideoForSomething::STAGE_RELIVE);
    EXPECT_EQ(c->videoReliveTimes(), 1);
    EXPECT_EQ(c->relives(), 1);
    // The five extra balls are used up to bring a second offer. It still opens, but without the
    // video choice, which one match grants once; the restart below gives it back.
    for (int i = 0; i < 5; ++i) Miss();
    ASSERT_TRUE(c->ExtraOffered());
    EXPECT_FALSE(c->OffersVideo());
    c->Restart();
    EXPECT_FALSE(c->IsVideoReliveMax());
}

TEST_F(LevelMatch, PayingForMoreTakesTheCostOrOpensTheShortTip) {
    Play(MakeLevel(GameLimitType::TIME, 1, 0, {Target(LevelTargetType::GOALS, 5)}));
    world->engine().RunFor(1.2);
    ASSERT_TRUE(c->ExtraOffered());
    // Copied and not kept as a pointer, because its cost and value are still needed after the
    // payment has closed the offer.
    const LevelExtra extra = *c->OfferedExtra();
    UserData& user = *UserData::share;
    // Takes away exactly what the player holds, leaving zero, so the first attempt must be refused
    // whatever the extra costs. The refusal has to leave the offer open.
    user.AddMoney(extra.cost.type, -user.GetMoney(extra.cost.type));
    EXPECT_FALSE(c->PayExtra());
    EXPECT_TRUE(c->ExtraOffered());
    // One more than the price, so the single coin or note left over proves that the cost was taken
    // once and in full.
    user.AddMoney(extra.cost.type, extra.cost.num + 1);
    EXPECT_TRUE(c->PayExtra());
    EXPECT_EQ(user.GetMoney(extra.cost.type), 1);
    EXPECT_EQ(c->LeftTime(), extra.value);
    EXPECT_FALSE(c->IsVideoReliveMax());
    world->engine().RunFor(extra.value + 1.0);
    ASSERT_TRUE(c->ExtraOffered());
    c->DeclineExtra();
    EXPECT_EQ(c->result(), LevelResult::Fail);
}

TEST_F(LevelMatch, APassIsStoredAndPaidOnce) {
    // One ball is left when the second goal lands and adds its 2 points, so the final score lies
    // between the second star's 4 and the third's 100, which fixes the result at two stars.
    Play(MakeLevel(GameLimitType::BALL, 0, 3, {Target(LevelTargetType::GOALS, 2)}, {2, 4, 100}));
    UserData& user = *UserData::share;
    const int coins = user.GetMoney(MoneyType::Coin);
    Goal();
    Goal();
    ASSERT_EQ(c->result(), LevelResult::Pass);
    EXPECT_EQ(c->star(), 2);
    EXPECT_TRUE(_level.Finished());
    EXPECT_EQ(_level.Star(), 2);
    const int paid = user.GetMoney(MoneyType::Coin) - coins;
    // The money that arrived is compared with the reward list kept by the controller, so what is
    // recorded for the player and what is paid cannot drift apart.
    EXPECT_EQ(paid, c->rewards().bonusList[0].value);
    // More results arriving, the screen's buttons pressed twice: nothing more is paid.
    Goal();
    ui->levelSucceedPanel->RestartBtnCallback();
    ui->levelSucceedPanel->RestartBtnCallback();
    EXPECT_EQ(user.GetMoney(MoneyType::Coin) - coins, paid);
}

TEST_F(LevelMatch, AFailurePaysItsCoinsOnce) {
    Play(MakeLevel(GameLimitType::BALL, 0, 1, {Target(LevelTargetType::GOALS, 3)}));
    UserData& user = *UserData::share;
    const int coins = user.GetMoney(MoneyType::Coin);
    Miss();
    c->DeclineExtra();
    ASSERT_EQ(c->result(), LevelResult::Fail);
    const int paid = user.GetMoney(MoneyType::Coin) - coins;
    // The fraction is dropped by the cast: at level 1 the sum is 30.1 and 30 coins are paid. The
    // same float arithmetic is repeated here so that both sides round alike.
    EXPECT_EQ(paid, static_cast<int>(user.Lv() * 0.1f + 30));
    EXPECT_TRUE(ui->levelFailedPanel->tipText->activeSelf());
    // Showing the same result again, or retrying twice, pays nothing more.
    ui->levelFailedPanel->Init(0, 0, _level);
    ui->levelFailedPanel->RetryBtnCallback();
    ui->levelFailedPanel->RetryBtnCallback();
    EXPECT_EQ(user.GetMoney(MoneyType::Coin) - coins, paid);
    EXPECT_FALSE(_level.Finished());
    ASSERT_EQ(c->granted().size(), 1u);
    EXPECT_EQ(c->granted()[0].type, LevelBonusType::CHIP);
}

TEST_F(LevelMatch, TheStartScreenOverTheCourtOpensTheEnergyStoreWhenShortAndRestartsWhenPaid) {
    Play(MakeLevel(GameLimitType::BALL, 0, 1, {Target(LevelTargetType::GOALS, 3)}));
    Miss();
    c->DeclineExtra();
    EnergyAssistant& energy = *EnergyAssistant::share;
    // Endless energy is turned off first, because the test depends on a count that can fall short
    // and be spent.
    energy.SetIsInfinity(false);
    world->engine().RunFor(0.3);  // the failure screen has opened
    ui->levelFailedPanel->RetryBtnCallback();
    LevelDisplayPanel* start = ui->startScreen();
    ASSERT_NE(start, nullptr);
    world->engine().RunFor(0.25);
    EXPECT_FALSE(ui->levelFailedPanel->gameObject()->activeSelf()) << "the failure screen has closed";
    // One below the price is the closest case that must still be refused, while exactly the price,
    // used further down, must be accepted and leave 0.
    energy.SetEnergyCount(LevelDisplayPanel::k_EnergyCost - 1);
    // Inside the court the screen shows neither ball bar: the ball is already in play.
    EXPECT_FALSE(start->currenBallBar->gameObject()->activeSelf());
    EXPECT_FALSE(start->ballbar->gameObject()->activeSelf());

    // Short by one: the energy store opens over the screen, nothing is spent, the match stays over.
    start->Play();
    EXPECT_EQ(energy.EnergyCount(), LevelDisplayPanel::k_EnergyCost - 1);
    ASSERT_NE(ShopManager::share, nullptr);
    EXPECT_TRUE(ShopManager::share->ShopIsShowing());
    // The same pointer must still be there, which shows that the store opened on top of the start
    // screen and did not replace it.
    EXPECT_EQ(ui->startScreen(), start);
    EXPECT_EQ(c->result(), LevelResult::Fail);

    // Closing goes back to the failure screen.
    start->CloseDialog();
    world->engine().RunFor(0.3);
    EXPECT_EQ(ui->startScreen(), nullptr);
    EXPECT_TRUE(ui->levelFailedPanel->gameObject()->activeSelf());
    EXPECT_TRUE(ui->levelFailedPanel->retryButton->IsInteractable());

    // Paid: five are spent once however often it is pressed, and the match restarts after the
    // energy's flight.
    energy.SetEnergyCount(LevelDisplayPanel::k_EnergyCost);
    ui->levelFailedPanel->RetryBtnCallback();
    start = ui->startScreen();
    ASSERT_NE(start, nullptr);
    start->Play();
    // The second press falls inside the energy's flight, when the first has been paid for but the
    // match has not restarted. It must take nothing more, and the old result stays until the
    // flight ends.
    start->Play();
    EXPECT_EQ(energy.EnergyCount(), 0);
    EXPECT_EQ(c->result(), LevelResult::Fail);
    world->engine().RunFor(LevelDisplayPanel::k_FlySeconds + 0.1);
    EXPECT_EQ(ui->startScreen(), nullptr);
    EXPECT_FALSE(ui->levelFailedPanel->gameObject()->activeSelf());
    EXPECT_EQ(c->result(), LevelResult::None);
    EXPECT_EQ(c->LeftBall(), 1);
    // A restart goes through the countdown again, so the match is not started until it has run.
    world->engine().RunFor(3.2);
    EXPECT_TRUE(c->IsGameStarted());
}

// A level entered straight into its court asks for its start screen first; closing that screen
// instead of playing leaves for the map rather than leaving the court without a match.
TEST(LevelArrival, ClosingTheFirstStartScreenGoesToTheMap) {
    // Built without the fixture, because Play turns the arrival screen off and this test is about
    // that screen.
    test::PlayerWorld world;
    AddRewardServices(*world.global());
    LevelProfile level = MakeLevel(GameLimitType::BALL, 0, 3, {Target(LevelTargetType::GOALS, 1)});
    int wentTo = 0;
    // Replaces the scene change with a recorder. Closing the screen must ask for -1, the map,
    // which differs from the 0 that the variable starts with, so a call that was not made would
    // show.
    LevelLauncher::gotoLevelScene = [&wentTo](int id) { wentTo = id; };
    GameGlobal::sceneData = nullptr;
    LevelScene::pendingLevel = &level;
    LevelScene::startScreenOnArrival = true;
    LevelScene::Register();
    world.engine().engine.LoadScene(LevelLauncher::k_Scene);
    // Longer than the 3.2 seconds a countdown is given elsewhere, so a countdown begun by mistake
    // would have started the match by now.
    world.engine().RunFor(4.0);
    LevelUIManager* ui = LevelUIManager::share;
    ASSERT_NE(ui, nullptr);
    LevelDisplayPanel* start = ui->startScreen();
    ASSERT_NE(start, nullptr);
    EXPECT_FALSE(GameController::share->IsGameStarted()) << "no countdown before the screen is played";
    start->CloseDialog();
    EXPECT_EQ(wentTo, -1);
    // The hook is static and holds a reference to a local variable, so it has to be cleared before
    // this test returns. The level pointer below is cleared for the same reason.
    LevelLauncher::gotoLevelScene = nullptr;
    LevelScene::pendingLevel = nullptr;
}

// The equipped ball's extra property at the moments it acts.
class LevelBallProperty : public LevelMatch {
protected:
    // Equips the first ball in the catalogue with the wanted property before the scene loads, so
    // that the match starts with it. When no ball has the property the test is marked as failed
    // from inside the hook.
    void PlayWith(BallExtraPropertyType type, const LevelProfile& level) {
        Play(level, [type] {
            for (const BallProfile* b : Ball::all().All())
                if (b->property.extraProperty.type == type) {
                    UserData::share->SetCurrentBall(b->id);
                    return;
                }
            FAIL() << "no ball with the property";
        });
    }
};

TEST_F(LevelBallProperty, ExtraCashOnlyOnTheFirstPass) {
    PlayWith(BallExtraPropertyType::EXTRA_BONUS_CASH, MakeLevel(GameLimitType::BALL, 0, 3, {Target(LevelTargetType::GOALS, 1)}));
    UserData& user = *UserData::share;
    const int cash = user.GetMoney(MoneyType::Cash);
    Goal();
    ASSERT_EQ(c->result(), LevelResult::Pass);
    ASSERT_EQ(c->rewards().extraList.size(), 1u);
    EXPECT_EQ(c->rewards().extraList[0].type, LevelBonusType::CASH);
    // Measured on the first pass and compared again after the second, so the test holds whatever
    // amount the ball's property gives.
    const int first = user.GetMoney(MoneyType::Cash) - cash;
    EXPECT_GT(first, 0);
    c->Restart();
    world->engine().RunFor(3.2);
    Goal();
    ASSERT_EQ(c->result(), LevelResult::Pass);
    // The level was already finished by the first pass, so the second one must not list the extra
    // cash, and the balance stays where the first left it.
    EXPECT_TRUE(c->rewards().extraList.empty());
    EXPECT_EQ(user.GetMoney(MoneyType::Cash) - cash, first);
}

TEST_F(LevelBallProperty, BallFireLightsAtEveryStart) {
    PlayWith(BallExtraPropertyType::BALL_FIRE, MakeLevel(GameLimitType::BALL, 0, 10, {Target(LevelTargetType::GOALS, 9)}));
    EXPECT_TRUE(c->Player()->IsFire());
    for (int i = 0; i < 2; ++i) {
        c->Restart();
        // The fire must go out on Restart and come back when the countdown is over. Checking both
        // sides shows that it is lit anew at each start and not carried over.
        EXPECT_FALSE(c->Player()->IsFire());
        world->engine().RunFor(3.2);
        EXPECT_TRUE(c->Player()->IsFire()) << "restart " << i;
    }
}

TEST_F(LevelBallProperty, ABonusChanceRisesForThisMatchOnly) {
    LevelProfile level = MakeLevel(GameLimitType::BALL, 0, 10, {Target(LevelTargetType::GOALS, 9)});
    // Two records of the same kind show how far the raise reaches: the match's 0.3 goes up while
    // its 0.1 stays. The level's own record also keeps 0.3, since the raise is made to the match's
    // list and must not leak into the next match.
    level.boardBonuses = {Bonus(BoardBonusType::BONUS_2P, 2, 0.3f), Bonus(BoardBonusType::BONUS_2P, 2, 0.1f)};
    PlayWith(BallExtraPropertyType::INCREASE_2P_RATE, level);
    ASSERT_EQ(c->boardBonuses().size(), 2u);
    EXPECT_GT(c->boardBonuses()[0].prob, 0.3f);
    EXPECT_FLOAT_EQ(c->boardBonuses()[1].prob, 0.1f);  // only the first record of the kind
    EXPECT_FLOAT_EQ(_level.boardBonuses[0].prob, 0.3f);
}

TEST_F(LevelMatch, PropCooldownsRunOnlyWhileThePlayRuns) {
    LevelProfile level = MakeLevel(GameLimitType::BALL, 0, 10, {Target(LevelTargetType::GOALS, 9)});
    level.levelId = 20;
    level.boardBonuses = {Bonus(BoardBonusType::BONUS_2P, 2, 0.5f), Bonus(BoardBonusType::BONUS_4P, 4, 0.5f)};
    // Two spots together with the two bonuses above are what bring up all four props; with fewer,
    // the ones that change the spot or the bonus are left out.
    level.shootPos.points = {Spot(0, 3.0f), Spot(20, 3.5f)};
    Play(level);
    LevelPropItem* hoop = nullptr;
    for (LevelPropItem* item : ui->mainPanel->propItems())
        if (item->GetProp()->type == PropType::ENLARGE_HOOP) hoop = item;
    ASSERT_NE(hoop, nullptr);
    EXPECT_EQ(ui->mainPanel->propItems().size(), 4u);
    // Adds the difference to whatever the player starts with, so exactly 2 are held. After two
    // presses one must be left, because the second fell inside the cooldown.
    UserData::share->AddProp(PropType::ENLARGE_HOOP, 2 - UserData::share->GetPropNum(PropType::ENLARGE_HOOP));
    BackboardCore* board = BackboardCore::share;
    const glm::vec3 normal = board->basketTrans->localScale;
    hoop->PropClick();
    hoop->PropClick();  // inside the cooldown: not used again
    EXPECT_EQ(UserData::share->GetPropNum(PropType::ENLARGE_HOOP), 1);
    EXPECT_GT(board->basketTrans->localScale.x, normal.x);
    const float cd = hoop->GetProp()->usingCD;
    // The cooldown is split around the pause: half before it and half plus 0.2 seconds after. The
    // pause lasts twice the cooldown, so if time counted during it the prop would be ready, and
    // the hoop back to its size, before Resume.
    world->engine().RunFor(cd / 2);
    c->Pause();
    world->engine().RunFor(cd * 2);
    EXPECT_TRUE(hoop->inCD());
    EXPECT_GT(board->basketTrans->localScale.x, normal.x);
    c->Resume();
    world->engine().RunFor(cd / 2 + 0.2);
    EXPECT_FALSE(hoop->inCD());
    EXPECT_FLOAT_EQ(board->basketTrans->localScale.x, normal.x);
    // With none left the press uses nothing.
    UserData::share->AddProp(PropType::ENLARGE_HOOP, -1);
    hoop->PropClick();
    EXPECT_FALSE(hoop->inCD());
    EXPECT_EQ(UserData::share->GetPropNum(PropType::ENLARGE_HOOP), 0);
}

// With none left the press opens the store, and the match's clock holds still until it closes.
TEST_F(LevelMatch, ThePropStoreHoldsTheMatchWhileItIsOpen) {
    LevelProfile level = MakeLevel(GameLimitType::TIME, 60, 0, {Target(LevelTargetType::GOALS, 9)});
    level.levelId = 20;
    Play(level);
    ShopScreens::RegisterTemplates();
    ASSERT_FALSE(ui->mainPanel->propItems().empty());
    LevelPropItem* item = ui->mainPanel->propItems().front();
    // Empties the player's stock of this prop, which is what turns the press into opening the
    // store.
    UserData::share->AddProp(item->GetProp()->type, -UserData::share->GetPropNum(item->GetProp()->type));
    const int left = c->LeftTime();
    item->PropClick();
    Frames(2);
    ASSERT_TRUE(ShopManager::share->ShopIsShowing());
    world->engine().RunFor(5.0);
    EXPECT_EQ(c->LeftTime(), left) << "the clock stands still while the store is open";
    test::ScriptedPointer keys(world->engine().engine);
    keys.Queue("0 back\n");
    Frames(3);
    ASSERT_FALSE(ShopManager::share->ShopIsShowing());
    // Closing the store must release the hold by itself, without a Continue from the player, and
    // the clock below then has to move.
    EXPECT_FALSE(c->IsPause());
    world->engine().RunFor(2.2);
    EXPECT_LT(c->LeftTime(), left);
}

TEST_F(LevelMatch, PropsOfferedFollowTheLevel) {
    struct Case {
        int id;
        std::size_t bonuses;
        std::size_t spots;
        ShootPointType type;
        std::vector<PropType> offered;
    };
    // The first row has bonuses and spots enough but its level is too low for props. At level 40
    // the bonus prop needs two bonuses to choose between, and the spot prop needs a second spot or
    // random spots. The lists are compared in order, so the order on the screen is part of the
    // rule.
    const std::vector<Case> cases = {
        {3, 2, 3, ShootPointType::CUSTOM, {}},
        {40, 1, 1, ShootPointType::CUSTOM, {PropType::BALL_BURN, PropType::ENLARGE_HOOP}},
        {40, 1, 0, ShootPointType::RANDOM, {PropType::BALL_BURN, PropType::POS_REFRESH, PropType::ENLARGE_HOOP}},
        {40, 2, 2, ShootPointType::CUSTOM,
         {PropType::BALL_BURN, PropType::POS_REFRESH, PropType::BOARDBONUS_REFRESH, PropType::ENLARGE_HOOP}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE("level " + std::to_string(k.id) + ", " + std::to_string(k.bonuses) + " bonuses");
        LevelProfile level = MakeLevel(GameLimitType::BALL, 0, 10, {Target(LevelTargetType::GOALS, 9)});
        level.levelId = k.id;
        for (std::size_t i = 0; i < k.bonuses; ++i) level.boardBonuses.push_back(Bonus(BoardBonusType::BONUS_2P, 2, 0.3f));
        level.shootPos.type = k.type;
        // MakeLevel puts in one spot of its own, which would throw off the count the case asks
        // for.
        level.shootPos.points.clear();
        for (std::size_t i = 0; i < k.spots; ++i) level.shootPos.points.push_back(Spot(10.0f * i, 3.5f));
        Play(level);
        std::vector<PropType> offered;
        for (LevelPropItem* item : ui->mainPanel->propItems()) offered.push_back(item->GetProp()->type);
        EXPECT_EQ(offered, k.offered);
        TearDown();
    }
}

TEST_F(LevelMatch, StarMarksSitAlongTheScoreBar) {
    Play(MakeLevel(GameLimitType::BALL, 0, 30, {Target(LevelTargetType::GOALS, 30)}, {100, 200, 300}));
    LevelMainUIPanel& panel = *ui->mainPanel;
    // The scale reaches past the last star, 330 for a third star at 300, so that its mark does not
    // sit at the very end of the bar. In this level a mark's x comes out equal to the score it
    // stands for.
    EXPECT_EQ(panel.scoreMax(), 330);
    EXPECT_FLOAT_EQ(panel.StarMarkX(0), 100.0f);
    EXPECT_FLOAT_EQ(panel.StarMarkX(2), 300.0f);
    // Between the second star's 200 and the third's 300, so two are lit and one is not.
    c->SetScore(250);
    EXPECT_TRUE(panel.litStars[0]->activeSelf());
    EXPECT_TRUE(panel.litStars[1]->activeSelf());
    EXPECT_FALSE(panel.litStars[2]->activeSelf());
    c->SetLeftBall(3);
    EXPECT_EQ(panel.ballText->text, "3");
}

TEST_F(LevelMatch, TheTimeTurnsRedUnderSixSeconds) {
    Play(MakeLevel(GameLimitType::TIME, 7, 0, {Target(LevelTargetType::GOALS, 30)}));
    LevelMainUIPanel& panel = *ui->mainPanel;
    // The two waits land the clock on either side of the limit: 6 still has the plain colour and 5
    // has the warning. Adding time must bring the plain colour back, since the colour follows the
    // value and is not kept once set.
    world->engine().RunFor(1.1);
    EXPECT_EQ(panel.timeText->text, "6");
    EXPECT_EQ(panel.timeText->color, UiColor::Text);
    world->engine().RunFor(1.0);
    EXPECT_EQ(panel.timeText->text, "5");
    EXPECT_EQ(panel.timeText->color, UiColor::Warning);
    c->SetLeftTime(20);
    EXPECT_EQ(panel.timeText->color, UiColor::Text);
}

}  // namespace
}  // namespace swish

namespace swish {
namespace {

TEST_F(LevelMatch, ABankShotGuideWantsABankShot) {
    LevelProfile level = MakeLevel(GameLimitType::BALL, 0, 5, {Target(LevelTargetType::BACKBOARD_GOALS, 2)});
    // With a guide, Play returns without waiting for a countdown, and the main panel stays hidden
    // until the guide is over.
    level.hasGuide = true;
    level.guideId = 3;
    Play(level);
    ASSERT_TRUE(c->IsGuide);
    LevelGuidePanel* guide = ui->guidePanel;
    EXPECT_TRUE(guide->gameObject()->activeSelf());
    EXPECT_FALSE(ui->mainPanel->gameObject()->activeSelf());
    world->engine().RunFor(1.6);
    ASSERT_TRUE(guide->tapToNext());
    guide->Tap();
    // Time for the guide to pass from the tapped step to the one that asks for a throw. The shot
    // is judged by step 2, so raising a goal earlier would not test it.
    world->engine().RunFor(2.1);
    ASSERT_EQ(guide->step(), 2);
    EXPECT_TRUE(c->IsGameStarted());
    EXPECT_TRUE(guide->guideLine2->activeSelf());
    Goal(GoalType::PERFECT);  // clean, not off the board: try again
    EXPECT_TRUE(guide->tryAgainTip->activeSelf());
    EXPECT_EQ(guide->step(), 2);
    EXPECT_EQ(c->LeftBall(), 5);  // the guide's shots are not counted
    EXPECT_EQ(c->Score(), 0);
    // The right kind of goal moves the guide on, yet it is left out of the match as the clean goal
    // was. After the guide one more bank goal gives a count of 1 and not 2.
    Goal(GoalType::HITBOARD);
    EXPECT_EQ(guide->step(), 3);
    world->engine().RunFor(3.2);
    EXPECT_FALSE(c->IsGuide);
    EXPECT_TRUE(LevelGuides::Finished(3));
    EXPECT_TRUE(ui->mainPanel->gameObject()->activeSelf());
    Goal(GoalType::HITBOARD);
    EXPECT_EQ(c->LeftBall(), 4);
    EXPECT_EQ(c->Player()->boardGoals, 1);
}

TEST_F(LevelMatch, TheComputerHandBanksWhenATargetWantsItOrToClearTheWrongBonus) {
    struct Case {
        const char* name;
        LevelTargetType target;
        bool bonusOnShow;  // a 2-point bonus on the board
        bool bank;
    };
    const Case cases[] = {
        {"bank goals, nothing on show", LevelTargetType::BACKBOARD_GOALS, false, true},
        {"bank combo", LevelTargetType::BACKBOARD_COMBO, false, true},
        {"a ball bonus wanted, nothing on show", LevelTargetType::BONUS_BALL, false, false},
        // The 2-point bonus would stay up and hold back the ball bonus: bank it away.
        {"a ball bonus wanted, another on show", LevelTargetType::BONUS_BALL, true, true},
        {"any bonus wanted", LevelTargetType::BACKBOARD_BONUS, true, true},
        {"points, with a bonus on show", LevelTargetType::POINTS, true, false},
        {"clean goals", LevelTargetType::PERFECT_GOALS, true, false},
    };
    for (const Case& k : cases) {
        LevelProfile level = MakeLevel(GameLimitType::BALL, 0, 20, {Target(k.target, 5)});
        // The only bonus on offer is the 2-point one, so in the row that wants a ball bonus the
        // one on show is bound to be the wrong kind.
        level.boardBonuses = {Bonus(BoardBonusType::BONUS_2P, 2, 1.0f)};
        Play(level);
        if (k.bonusOnShow) BackboardCore::share->boardBonus.Pick(0.5f);
        // Confirms the setting before the question is asked: without a roll the board must be
        // empty, or the rows with nothing on show would be testing something else.
        ASSERT_EQ(BackboardCore::share->CurrentBonus().has_value(), k.bonusOnShow) << k.name;
        EXPECT_EQ(c->BotWantsBank(), k.bank) << k.name;
        TearDown();
    }
}

TEST_F(LevelMatch, AFinishedGuideIsNotPlayedAgain) {
    LevelProfile level = MakeLevel(GameLimitType::BALL, 0, 5, {Target(LevelTargetType::GOALS, 2)});
    level.hasGuide = true;
    level.guideId = 4;
    // Marked as finished before the scene loads, because whether to play the guide is settled as
    // the match is set up.
    Play(level, [] { LevelGuides::Finish(4); });
    EXPECT_FALSE(c->IsGuide);
    EXPECT_FALSE(ui->guidePanel->gameObject()->activeSelf());
    world->engine().RunFor(3.2);
    EXPECT_TRUE(c->IsGameStarted());
}

TEST_F(LevelMatch, APropGuideLiftsTheNewPropUntilItIsUsed) {
    struct Case {
        const char* name;
        bool eventHappened;
        bool lifted;
    };
    for (const Case& k : {Case{"first offer", false, true}, Case{"its event already happened", true, false}}) {
        SCOPED_TRACE(k.name);
        LevelProfile level = MakeLevel(GameLimitType::BALL, 0, 10, {Target(LevelTargetType::GOALS, 9)});
        level.levelId = 6;  // where the fire prop is first offered
        Play(level, [&k] {
            // The event is reported before the scene loads, as if the player had met it in an
            // earlier match, so the prop must not be lifted when its panel is built.
            if (k.eventHappened) GuideManager::share->FinishedEvent(13);
        });
        LevelPropItem* fire = ui->mainPanel->propItems().at(0);
        ASSERT_EQ(fire->GetProp()->type, PropType::BALL_BURN);
        EXPECT_EQ(fire->guiding(), k.lifted);
        EXPECT_EQ(GuideManager::share->lifted() == fire->gameObject(), k.lifted);
        // Makes sure there is one to use. With an empty stock the press would open the store, and
        // neither the fire nor the end of the guide would follow.
        UserData::share->AddProp(PropType::BALL_BURN, 1);
        fire->PropClick();
        EXPECT_TRUE(c->Player()->IsFire());
        EXPECT_FALSE(fire->guiding());
        EXPECT_TRUE(GuideManager::share->Guide(13)->Finished() || k.eventHappened);
        EXPECT_FALSE(GuideManager::share->Guiding());
        TearDown();
    }
}

}  // namespace
}  // namespace swish

namespace swish {
namespace {

// The goal that meets the last target only asks for the end: the rewards, stored stars and result
// screen come in the next frame update, outside the contact handling that found the goal.
TEST_F(LevelMatch, TheLastTargetsGoalEndsTheMatchInTheFrameUpdateNotInTheContact) {
    Play(MakeLevel(GameLimitType::BALL, 0, 3, {Target(LevelTargetType::GOALS, 1)}));
    const int coins = UserData::share->Coin();
    // The events are raised by hand because Goal also runs a frame, and the state between the
    // event and that frame is what this test looks at.
    Shot();
    ShootBase::EventOnGoal.Raise(GoalType::NORMAL, c->shooter());
    // Nothing may have changed yet, neither result, coins nor stars, although the target is
    // already met. One frame later all three must have.
    EXPECT_EQ(c->result(), LevelResult::None);
    EXPECT_EQ(UserData::share->Coin(), coins);
    EXPECT_EQ(c->profile()->Star(), 0);
    Frames(1);
    EXPECT_EQ(c->result(), LevelResult::Pass);
    EXPECT_GT(UserData::share->Coin(), coins);
    EXPECT_GT(c->profile()->Star(), 0);
}

// The level fills the fire meter before counting a goal's points: the goal that lights the fire
// scores double, and it burns no net (the fire was not lit when it went in).
TEST_F(LevelMatch, TheGoalThatLightsTheFireScoresDouble) {
    Play(MakeLevel(GameLimitType::BALL, 0, 9, {Target(LevelTargetType::GOALS, 5)}));
    int burned = 0;
    // Counts burned nets for as long as the test lasts. The count is read after the second goal
    // and has to be 0, because the fire was lit by that goal and was not burning before it.
    EventSubscription<> onBurn{BackboardCore::EventNetBurned, [&burned] { ++burned; }};
    c->Player()->mpDecreaseSpeed = 0.0f;  // the meter holds between the goals
    Goal();  // the meter at half
    EXPECT_EQ(c->Score(), 2);
    EXPECT_FALSE(c->Player()->IsFire());
    Goal(GoalType::PERFECT);  // lights it: three points doubled
    EXPECT_TRUE(c->Player()->IsFire());
    EXPECT_EQ(c->Score(), 2 + 6);
    EXPECT_EQ(burned, 0);
    Goal();  // on fire: doubled too
    EXPECT_EQ(c->Score(), 2 + 6 + 4);
}

TEST_F(LevelMatch, ALevelUpWaitsForTheSuccessScreen) {
    Play(MakeLevel(GameLimitType::BALL, 0, 3, {Target(LevelTargetType::GOALS, 1)}));
    UserData& user = *UserData::share;
    user.SetLv(1);
    // Fills the level up to its last point whatever the player already has. If 100 were needed and
    // 30 held, this would add 69 and leave 99, so the experience from the pass is what tips it
    // over.
    user.AddExp(user.GetCurrentLvExp() - user.Exp() - 1);  // one point short of level 2
    std::vector<int> shown;
    EventSubscription<int> onShown{LevelUpAssistant::EventLevelUpShown, [&shown](int lv) { shown.push_back(lv); }};
    Goal();
    ASSERT_EQ(c->result(), LevelResult::Pass);
    EXPECT_EQ(user.Lv(), 2);
    LevelUpAssistant& levelUp = *LevelUpAssistant::share;
    // The new level is already stored, but its panel must stay hidden until the success screen has
    // finished. The panel exists by now with its contents filled in, which is why they can be
    // checked early.
    EXPECT_TRUE(levelUp.Waiting());
    ASSERT_NE(LevelUpPanel::share, nullptr);
    LevelUpPanel* panel = LevelUpPanel::share;
    EXPECT_FALSE(panel->mainPanel->activeSelf());
    EXPECT_EQ(panel->eventType(), LevelUpEventAssistant::EventTypeAt(2));
    EXPECT_EQ(panel->lv2->text, "LV 2");
    world->engine().RunFor(1.0);
    EXPECT_TRUE(levelUp.Waiting());  // the success screen is still showing its stars
    world->engine().RunFor(4.0);
    EXPECT_TRUE(ui->levelSucceedPanel->shown());
    EXPECT_FALSE(levelUp.Waiting());
    EXPECT_TRUE(panel->mainPanel->activeSelf());
    // One entry means the level-up was announced a single time over the whole wait.
    EXPECT_EQ(shown, std::vector<int>{2});
    // The free box pays once, then its rewards and the unlock of the new level follow.
    const int coins = user.GetMoney(MoneyType::Coin);
    // Pressed twice in a row; the balance is read after both and must not change in the 15 seconds
    // that follow, so the later screens add no coins of their own. It may equal the earlier
    // balance, since a box need not hold coins.
    panel->ShowBox();
    panel->ShowBox();
    EXPECT_FALSE(panel->mainPanel->activeSelf());
    const int afterBox = user.GetMoney(MoneyType::Coin);
    EXPECT_GE(afterBox, coins);
    world->engine().RunFor(15.0);
    EXPECT_EQ(user.GetMoney(MoneyType::Coin), afterBox);
}

// The success screen's advert gives way to a waiting level-up: it is asked for only when none waits,
// and the level-up is let through either way.
TEST_F(LevelMatch, TheSuccessAdvertIsHeldWhileALevelUpWaits) {
    for (const bool levelsUp : {true, false}) {
        auto owned = std::make_unique<TestHost>();
        // The plain pointer is taken before ownership moves into Native, and is good until the
        // host is replaced at the end of the pass.
        TestHost* host = owned.get();
        Native::SetHost(std::move(owned));
        Play(MakeLevel(GameLimitType::BALL, 0, 3, {Target(LevelTargetType::GOALS, 1)}));
        if (!GameSDKManager::share) GameSDKManager::Create();
        UserData& user = *UserData::share;
        user.SetLv(1);
        if (levelsUp) user.AddExp(user.GetCurrentLvExp() - user.Exp() - 1);  // one point short of level 2
        // Drops the calls made while the level was loading, so those counted below come from the
        // pass and its success screen.
        host->calls.clear();
        Goal();
        ASSERT_EQ(c->result(), LevelResult::Pass);
        ASSERT_EQ(user.Lv(), levelsUp ? 2 : 1) << "the pass's experience must decide the case";
        world->engine().RunFor(5.0);
        ASSERT_TRUE(ui->levelSucceedPanel->shown()) << levelsUp;
        const auto adverts = host->CallsTo("showPauseInterstitial");
        if (levelsUp) {
            EXPECT_TRUE(adverts.empty());
            EXPECT_TRUE(LevelUpPanel::share && LevelUpPanel::share->mainPanel->activeSelf());
        } else {
            ASSERT_EQ(adverts.size(), 1u);
            EXPECT_EQ(NativeArgsToJson(adverts[0]->args), nlohmann::ordered_json::array({1}));
        }
        EXPECT_FALSE(LevelUpAssistant::share->Waiting()) << levelsUp;
        TearDown();
        // The world goes first, so its objects can still reach the host while they are being
        // destroyed.
        Native::SetHost(nullptr);
    }
}

TEST(LevelUpEvents, TheFirstUnlockOfALevelWins) {
    test::PlayerWorld world;
    GameManager& gm = *GameManager::share;
    // The two unlocks get levels of their own, which the loop below skips. Their real settings
    // might fall together with a ball or an energy step and blur which rule won.
    gm.arcadeUnlockLv = 6;
    gm.pvpUnlockLv = 4;
    EXPECT_EQ(LevelUpEventAssistant::EventTypeAt(6), LevelUpEventType::UNLOCK_ARCADE);
    EXPECT_EQ(LevelUpEventAssistant::EventTypeAt(4), LevelUpEventType::UNLOCK_1V1);
    for (int lv = 2; lv < 40; ++lv) {
        if (lv == 4 || lv == 6) continue;
        const LevelUpEventType t = LevelUpEventAssistant::EventTypeAt(lv);
        // The branches repeat the order in which the rules apply: a larger energy cap comes before
        // a new ball, and a level with neither shows nothing. A level with both must therefore
        // report the energy.
        if (EnergyAssistant::share->IsDilatationAtLv(lv)) {
            EXPECT_EQ(t, LevelUpEventType::INCREASE_ENERGY_MAX) << lv;
        } else if (!Ball::GetUnlockBallsByLv(lv).empty()) {
            EXPECT_EQ(t, LevelUpEventType::UNLOCK_BASKETBALL) << lv;
        } else {
            EXPECT_EQ(t, LevelUpEventType::NONE) << lv;
        }
    }
    // A level that is both the arcade's and a larger energy cap's shows the arcade.
    for (int lv = 2; lv < 40; ++lv)
        if (EnergyAssistant::share->IsDilatationAtLv(lv)) {
            // Moves the arcade unlock onto the first level that also raises the energy cap, which
            // makes the clash certain instead of leaving it to the settings.
            gm.arcadeUnlockLv = lv;
            EXPECT_EQ(LevelUpEventAssistant::EventTypeAt(lv), LevelUpEventType::UNLOCK_ARCADE);
            break;
        }
}

// The unlock screens' go leads where the unlock is played: versus, or the mini-games page with
// the arcade; the screen itself closes.
TEST(LevelUpEvents, TheUnlockScreensGoToTheirPage) {
    // Member function pointers let one body press either screen's button, with the page it should
    // lead to beside it.
    const struct {
        void (LevelUpPanel::*go)();
        MainMenuType page;
    } cases[] = {{&LevelUpPanel::GoPvp, MainMenuType::CLASSIC_SELECT}, {&LevelUpPanel::GoMiniGame, MainMenuType::MINI_GAMES}};
    for (const auto& c : cases) {
        test::PlayerWorld world;
        GameSceneManager::Create(world.global());
        world.Step();
        // The page is a global that outlives the world, so it is set to MAIN before the press to
        // make the change visible, and put back after the loop for the tests that follow.
        GameGlobal::mainMenuType = MainMenuType::MAIN;
        LevelUpPanel* panel = LevelUpPanel::Create(4);
        world.Step();
        ASSERT_EQ(LevelUpPanel::share, panel);
        (panel->*c.go)();
        world.Step(2);
        EXPECT_EQ(GameGlobal::mainMenuType, c.page);
        // The shared pointer is empty once the panel is gone, which is how the test sees that the
        // screen closed itself and was not merely covered by the new page.
        EXPECT_EQ(LevelUpPanel::share, nullptr);
    }
    GameGlobal::mainMenuType = MainMenuType::MAIN;
}

}  // namespace
}  // namespace swish
