/*
 * Checks the single-player modes from the bare scoring rules up to whole matches. The first tests
 * call rule functions on plain records or a lone hoop. The match tests build a player world, load
 * the court scene for one mode, and drive it by raising the shot, goal and miss events that the
 * controller listens to, so no ball has to be thrown through physics. Time moves forward only when
 * a test steps or runs the engine, which lets a test look at the state between an event and the
 * frame update that acts on it. Money, records and tasks live in shared singletons, so tests set
 * the balances they depend on instead of assuming them. The last test covers the menu page that
 * starts a match.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "audio/AudioAssistant.h"
#include "bridge/GameSDKManager.h"
#include "journey/LevelAssistant.h"
#include "journey/LevelLauncher.h"
#include "journey/LevelProfile.h"
#include "journey/LevelTargetPanel.h"
#include "modes/single/ChallengeController.h"
#include "modes/single/SingleModeController.h"
#include "modes/single/SinglePlayerPage.h"
#include "modes/single/SingleScene.h"
#include "modes/single/ChallengeScorePage.h"
#include "modes/single/ChallengeUIManager.h"
#include "modes/single/MissionDisplay.h"
#include "modes/single/MissionFailed.h"
#include "modes/single/MissionSucceed.h"
#include "modes/single/SingleExtraUIManager.h"
#include "modes/single/SingleGameOverUIManager.h"
#include "modes/single/SingleMainMenu.h"
#include "modes/single/SinglePauseUIManager.h"
#include "modes/single/SingleScreenText.h"
#include "modes/single/SingleUIManager.h"
#include "modes/single/SingleVariants.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Time.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "player/Money.h"
#include "player/ShotChart.h"
#include "player/ShotChartView.h"
#include "player/UserData.h"
#include "player/store/ShopManager.h"
#include "player/store/ShopScreens.h"
#include "rewards/RewardCatalogues.h"
#include "rewards/Task.h"
#include "session/GameManager.h"
#include "session/PlayOutcome.h"
#include "shooting/HoopCore.h"
#include "shooting/SwipeShooter.h"
#include "support/PlayerWorld.h"

namespace swish {
namespace {

// ---------------------------------------------------------------------------------------------
// Rules on their own

TEST(RewardCond, PaysTwoPerCleanGoalHalfThePointsAndFivePerBankShot) {
    RewardCond r;
    r.clearGoals = 7;
    r.score = 45;
    r.hoopGoals = 3;
    EXPECT_EQ(r.GetReward(), 14 + 22 + 15);
    r.ResetCond();
    EXPECT_EQ(r.GetReward(), 0);
}

// Names and enum values have to survive a round trip for the first six values. Parsing is case
// sensitive: a lower-case name yields an empty optional instead of a default mode, so callers have
// to check it.
TEST(SingleTypeNames, ReadBackAsTheyAreWritten) {
    for (int i = 0; i < 6; ++i) {
        const auto t = static_cast<SingleType>(i);
        EXPECT_EQ(ParseSingleType(SingleTypeName(t)), t);
    }
    EXPECT_FALSE(ParseSingleType("time_attack").has_value());
    EXPECT_STREQ(SingleTypeName(SingleType::NONE), "NONE");
}

// One row of the mission table. Rows are filled by position, so the order of the counters here
// must match the columns below; swapping two of them would still compile, because they are all
// ints.
struct MissionCase {
    const char* name;
    TaskTargetType type;
    int target;
    int score, shots, goals, clearGoals, boardGoals, maxCombo, clearCombo;
    std::vector<std::pair<BoardBonusType, int>> bonuses;
    // The verdict while the match is running and the one when it stops are kept apart because a
    // mission can be undecided in play and still has to be settled at the end.
    MissionVerdict now;
    MissionVerdict atEnd;
};

// Open turns into Failed at the end for targets that must be reached, but into Finished for a miss
// limit that was kept. Misses are shots minus goals: 10 shots with 7 goals is 3 misses and fits a
// limit of 3, while 6 goals makes 4 and fails at once. An exact score also fails at once when
// passed, since points are not taken back. In the clean combo row the ordinary combo of 9 does not
// help a clean combo of 2 to reach 3.
TEST(MissionJudgement, EachTargetAgainstThePlayersRecord) {
    using V = MissionVerdict;
    using B = BoardBonusType;
    const std::vector<MissionCase> cases = {
        {"score reached", TaskTargetType::ScoreAtLeast, 30, 30, 0, 0, 0, 0, 0, 0, {}, V::Finished, V::Finished},
        {"score short", TaskTargetType::ScoreAtLeast, 30, 29, 0, 0, 0, 0, 0, 0, {}, V::Open, V::Failed},
        {"exact score hit", TaskTargetType::ScoreExactly, 40, 40, 0, 0, 0, 0, 0, 0, {}, V::Finished, V::Finished},
        {"exact score passed", TaskTargetType::ScoreExactly, 40, 41, 0, 0, 0, 0, 0, 0, {}, V::Failed, V::Failed},
        {"exact score below", TaskTargetType::ScoreExactly, 40, 38, 0, 0, 0, 0, 0, 0, {}, V::Open, V::Failed},
        {"goals", TaskTargetType::GoalsAtLeast, 5, 0, 9, 5, 0, 0, 0, 0, {}, V::Finished, V::Finished},
        {"clean goals", TaskTargetType::ClearGoalsAtLeast, 3, 0, 0, 3, 2, 0, 0, 0, {}, V::Open, V::Failed},
        {"bank goals", TaskTargetType::HoopGoals, 2, 0, 0, 0, 0, 2, 0, 0, {}, V::Finished, V::Finished},
        {"best combo", TaskTargetType::MaxCombos, 4, 0, 0, 0, 0, 0, 4, 1, {}, V::Finished, V::Finished},
        {"clean combo", TaskTargetType::ClearCombos, 3, 0, 0, 0, 0, 0, 9, 2, {}, V::Open, V::Failed},
        {"any bonus", TaskTargetType::Bonus, 2, 0, 0, 0, 0, 0, 0, 0, {{B::BONUS_2P, 1}, {B::BONUS_BALL, 1}}, V::Finished,
         V::Finished},
        {"ball bonus", TaskTargetType::Bonus_Ball, 1, 0, 0, 0, 0, 0, 0, 0, {{B::BONUS_BALL, 1}}, V::Finished, V::Finished},
        {"+4 bonus, only +6 collected", TaskTargetType::Bonus_4P, 1, 0, 0, 0, 0, 0, 0, 0, {{B::BONUS_6P, 2}}, V::Open,
         V::Failed},
        {"time bonus", TaskTargetType::Bonus_Time, 2, 0, 0, 0, 0, 0, 0, 0, {{B::BONUS_TIME, 2}}, V::Finished, V::Finished},
        // "Not more than 3 misses": the third is allowed, the fourth is not, and a match ended
        // within the allowance keeps the mission.
        {"misses within allowance", TaskTargetType::FailedShots, 3, 0, 10, 7, 0, 0, 0, 0, {}, V::Open, V::Finished},
        {"one miss too many", TaskTargetType::FailedShots, 3, 0, 10, 6, 0, 0, 0, 0, {}, V::Failed, V::Failed},
        {"no miss allowed", TaskTargetType::FailedShots, 0, 0, 4, 4, 0, 0, 0, 0, {}, V::Open, V::Finished},
    };
    for (const MissionCase& c : cases) {
        TaskProfile task;
        task.targetType = c.type;
        task.target = c.target;
        GamePlayer p;
        p.score = c.score;
        p.shots = c.shots;
        p.goals = c.goals;
        p.clearGoals = c.clearGoals;
        p.boardGoals = c.boardGoals;
        p.maxCombo = c.maxCombo;
        p.clearCombo = c.clearCombo;
        // Bonuses go in through the player's own counter, one kind at a time. The plain Bonus
        // target adds the kinds together, so one +2 and one ball bonus meet a target of 2, while
        // the +4 target ignores two +6 bonuses.
        for (auto [type, n] : c.bonuses) p.AddBoardBonus(type, n);
        EXPECT_EQ(JudgeMission(task, p), c.now) << c.name;
        EXPECT_EQ(JudgeMissionAtEnd(task, p), c.atEnd) << c.name;
    }
}

// The hoop's bonus display on its own, for the scoring rules.
class HoopScoring : public ::testing::Test {
protected:
    // The hoop needs one engine step after it is created, before the tests use it.
    void SetUp() override {
        hoop = GameObject::Create("Hoop")->AddComponent<HoopCore>();
        t.Step();
    }
    test::TestEngine t;
    HoopCore* hoop = nullptr;
};

// Base points are 2 for a ring or bank goal and 3 for a clean one. A score bonus is added before
// the fire doubles the sum, so a +6 bank shot on fire gives (6 + 2) * 2 = 16. Drawing the empty
// bonus makes a bank shot worth 0, losing even its base 2, although it still counts as a goal.
TEST_F(HoopScoring, ABankShotCollectsTheBonusOnShowAndOtherGoalsLeaveIt) {
    struct Case {
        const char* name;
        std::array<int, 3> percent;  // score, ball, time
        // The draw is passed in instead of rolled, so each size can be chosen: with score at 100
        // percent, 1 shows +2, 40 shows +4, 70 shows +6 and 100 shows the empty bonus.
        int draw;                    // 0: no bonus on show
        GoalType type;
        bool onFire;
        int points;
        bool bonusLeft;
        // An empty optional means no bonus was taken, which differs from taking the empty one,
        // reported as HoopBonusType::NONE.
        std::optional<HoopBonusType> collected;
    };
    const std::vector<Case> cases = {
        {"bank shot, +6 on fire", {100, 0, 0}, 70, GoalType::HITBOARD, true, (6 + 2) * 2, false, HoopBonusType::SCORE},
        {"bank shot, +2", {100, 0, 0}, 1, GoalType::HITBOARD, false, 4, false, HoopBonusType::SCORE},
        {"clean goal leaves +4", {100, 0, 0}, 40, GoalType::PERFECT, false, 3, true, std::nullopt},
        {"clean goal on fire", {100, 0, 0}, 40, GoalType::PERFECT, true, 6, true, std::nullopt},
        {"ring goal leaves it", {100, 0, 0}, 1, GoalType::NORMAL, false, 2, true, std::nullopt},
        {"bank shot, empty bonus", {100, 0, 0}, 100, GoalType::HITBOARD, false, 0, false, HoopBonusType::NONE},
        {"bank shot, ball bonus", {0, 100, 0}, 50, GoalType::HITBOARD, false, 2, false, HoopBonusType::BALL},
        {"bank shot, time bonus on fire", {0, 0, 100}, 50, GoalType::HITBOARD, true, 4, false, HoopBonusType::TIME},
        {"bank shot, nothing on show", {100, 0, 0}, 0, GoalType::HITBOARD, false, 2, false, std::nullopt},
    };
    for (const Case& c : cases) {
        // One hoop serves all the cases, and a clean or ring goal leaves its bonus up. Hiding it
        // first keeps that bonus out of the next case, which matters most for the case that draws
        // nothing.
        hoop->HideBonus();
        hoop->SetPercent(c.percent[0], c.percent[1], c.percent[2]);
        if (c.draw > 0) hoop->ShowBonus(c.draw);
        GamePlayer p;
        // A full meter of 100 is what sets the player on fire, so the doubled cases need no goals
        // played beforehand.
        if (c.onFire) p.SetMP(100.0f);
        const HoopGoal g = ScoreHoopGoal(p, c.type, hoop, 40);
        EXPECT_EQ(g.points, c.points) << c.name;
        EXPECT_EQ(p.score, c.points) << c.name;
        EXPECT_EQ(p.goals, 1) << c.name;
        EXPECT_EQ(hoop->IsBonusShow(), c.bonusLeft) << c.name;
        EXPECT_EQ(g.collected, c.collected) << c.name;
        // The meter grows only while the fire is out.
        EXPECT_FLOAT_EQ(p.MP(), c.onFire ? 100.0f : 40.0f) << c.name;
    }
}

TEST_F(HoopScoring, CollectedBonusesAreCountedByKindAndSize) {
    hoop->SetPercent(100, 0, 0);
    GamePlayer p;
    // The draws give one +2, one +4 and two +6, four bonuses in total. The empty bonus collected
    // afterwards has to leave that total at 4.
    for (int r : {1, 40, 70, 70}) {
        hoop->ShowBonus(r);
        ScoreHoopGoal(p, GoalType::HITBOARD, hoop, 40);
    }
    EXPECT_EQ(p.GetBonusNum(BoardBonusType::BONUS_2P), 1);
    EXPECT_EQ(p.GetBonusNum(BoardBonusType::BONUS_4P), 1);
    EXPECT_EQ(p.GetBonusNum(BoardBonusType::BONUS_6P), 2);
    hoop->ShowBonus(100);  // an empty bonus is worth nothing and counts as no bonus
    ScoreHoopGoal(p, GoalType::HITBOARD, hoop, 40);
    EXPECT_EQ(p.BoardBonusCount(), 4);
}

// The caller owns the clock and passes it back in on each frame, so it must start at zero for each
// drain. Two steps of 0.05 bring it to a tenth without taking anything; the third call takes one
// point, 50 to 49.
TEST(FireDrain, LosesOneEveryTenthOfASecondAndPutsTheFireOut) {
    GamePlayer p;
    p.SetMP(100.0f);
    float clock = 0.0f;
    // The clock counts up to a tenth, then a step is taken on the next frame.
    for (int i = 0; i < 1200 && p.MP() > 0.0f; ++i) DrainFireStep(p, clock, 1.0f / 60.0f, 10);
    EXPECT_FALSE(p.IsFire());
    EXPECT_EQ(p.scoreFactor, 1);
    // A meter refilled to 50 after the fire went out still drains, so the loss does not depend on
    // the player burning.
    p.SetMP(50.0f);
    clock = 0.0f;
    DrainFireStep(p, clock, 0.05f, 10);
    DrainFireStep(p, clock, 0.05f, 10);
    EXPECT_FLOAT_EQ(p.MP(), 50.0f);
    DrainFireStep(p, clock, 0.05f, 10);
    EXPECT_FLOAT_EQ(p.MP(), 49.0f);
}

// ---------------------------------------------------------------------------------------------
// A single match on its court, with the player's world on a real store.

class SingleMatch : public ::testing::Test {
protected:
    // Brings up a match in a fixed order: services and shop templates first, then the reward
    // catalogue, the scene registration, the choice of mode and mission, and last the scene load
    // that reads those choices. It returns nothing because the ASSERT macros need a void function;
    // results are left in c and ui.
    void Open(SingleType type, const TaskProfile* mission = nullptr, const LevelProfile* journeyLevel = nullptr) {
        AddRewardServices(*world.global());
        ShopScreens::RegisterTemplates();
        // Loaded only when empty, so a test that already loaded the catalogue to pick a mission
        // keeps the entries its pointer refers to.
        if (Task::all().Count() == 0) RewardCatalogues::Load();
        world.Step();
        SingleScene::Register();
        const char* scene = SingleScene::Select(type, mission);
        // The stage is set after the mode is selected and before the scene loads, so the
        // controller finds it when the match starts.
        if (journeyLevel && LevelAssistant::share) LevelAssistant::share->currentStageData = journeyLevel;
        world.engine().engine.LoadScene(scene);
        world.Step(2);
        c = CurrentSingleController();
        ASSERT_NE(c, nullptr);
        ASSERT_EQ(c->singleType(), type);
        ASSERT_NE(c->shooter(), nullptr);
        ui = world.engine().engine.FindObjectOfType<SingleUIManager>();
        ASSERT_NE(ui, nullptr);
    }
    void Run(double seconds) { world.engine().RunFor(seconds); }
    // Past the 3-2-1 countdown.
    void CountDown() {
        Run(3.2);
        ASSERT_TRUE(c->IsGameStarted());
    }
    // Reports a goal without a throw before it. Use it alone to finish a ball already counted as
    // shot, or to score without adding to the shot count; Shot() does both steps.
    void Goal(GoalType t = GoalType::NORMAL) { ShootBase::EventOnGoal.Raise(t, c->shooter()); }
    // The throw is raised before the failure, in the order a real ball would report them, because
    // the controllers count the ball on the throw and resolve it on the outcome.
    void Miss() {
        ShootBase::EventShoot.Raise(c->shooter());
        ShootBase::EventOnFail.Raise(c->shooter());
    }
    void Shot(GoalType t = GoalType::NORMAL) {
        ShootBase::EventShoot.Raise(c->shooter());
        Goal(t);
    }
    // A null screen counts as not showing, so a missing reference fails an expectation instead of
    // crashing the test.
    bool Showing(const Behaviour* screen) const { return screen && screen->gameObject()->activeInHierarchy(); }

    test::PlayerWorld world;
    SingleModeController* c = nullptr;
    SingleUIManager* ui = nullptr;
    int results = 0;
    // Counts results shown for single play, so tests can tell a result shown once from one shown
    // twice or not yet. It is declared last and therefore destroyed first, before the counter it
    // writes to and before the world.
    EventSubscription<const std::string&> outcome{PlayOutcome::resultShown, [this](const std::string& m) {
                                                      if (m == "single") ++results;
                                                  }};
};

TEST_F(SingleMatch, TheCountdownSoundsThreeTimesAndPlayStartsAfterTheThirdSecond) {
    Open(SingleType::TIME_ATTACK);
    // By now the match opened by the scene load is past its own countdown. StartGame must put it
    // back to not started and count again from three, not carry on with the running match.
    Run(4.0);
    c->StartGame();
    EXPECT_FALSE(c->IsGameStarted());
    int sounds = 0;
    bool sounding = false;
    double startedAt = -1.0;
    const double opened = Time::time;
    for (int i = 0; i < 60 * 4; ++i) {
        world.Step();
        // The sound stays in the mix buffer over several frames, so a beat is counted only on the
        // frame where it appears after being absent. Counting every frame would give far more than
        // 3.
        const bool now = std::count(AudioAssistant::mixBuffer.begin(), AudioAssistant::mixBuffer.end(), "CountDown") > 0;
        if (now && !sounding) ++sounds;
        sounding = now;
        if (c->IsGameStarted() && startedAt < 0) startedAt = Time::time - opened;
        // Nothing can be shot and no clock runs before the match starts.
        if (startedAt < 0) {
            EXPECT_EQ(c->LeftTime(), 60);
        }
    }
    EXPECT_EQ(sounds, 3);
    EXPECT_NEAR(startedAt, 3.0, 0.1);
    EXPECT_TRUE(Showing(ui->header));
}

// The level is found before Open because it has to be handed to the scene load. The title panel
// must then carry that same profile, its stage number and the value of its first target.
TEST_F(SingleMatch, AJourneyLevelPlayedHereShowsItsStageOverTheCourt) {
    const LevelProfile* level = Level::all().Find(3);
    ASSERT_NE(level, nullptr);
    ASSERT_FALSE(level->targets.empty());
    Open(SingleType::TIME_ATTACK, nullptr, level);
    c->StartGame();
    CountDown();
    LevelTargetPanel* title = c->_levelTargetPanel;
    ASSERT_NE(title, nullptr);
    EXPECT_TRUE(Showing(title));
    EXPECT_EQ(title->levelNameText->text, "Stage 3");
    EXPECT_NE(title->levelTargetDesText->text.find(std::to_string(level->targets[0].value)), std::string::npos);
    EXPECT_EQ(title->profile(), level);
}

TEST_F(SingleMatch, AnOrdinaryMatchShowsNoStageTitle) {
    Open(SingleType::TIME_ATTACK);
    c->StartGame();
    CountDown();
    ASSERT_NE(c->_levelTargetPanel, nullptr);
    EXPECT_FALSE(Showing(c->_levelTargetPanel));
    EXPECT_EQ(c->journeyLevel(), nullptr);
}

// Goals leave the 3 balls alone and each miss takes one. At zero the match stops on the next step,
// and about a second later the offer to go on appears. The offer is not a result, so the result
// count stays at 0.
TEST_F(SingleMatch, FreeThrowEndsAfterTheThirdMissAndGoalsNeverUseABall) {
    Open(SingleType::FREE_THROW);
    CountDown();
    ASSERT_EQ(c->LeftBall(), 3);
    Shot(GoalType::PERFECT);
    Shot();
    EXPECT_EQ(c->LeftBall(), 3);
    Miss();
    Miss();
    EXPECT_EQ(c->LeftBall(), 1);
    EXPECT_TRUE(c->IsGameStarted());
    Miss();
    EXPECT_EQ(c->LeftBall(), 0);
    // The miss only asks for the end; play stops in the frame update, outside the contact.
    EXPECT_TRUE(c->IsGameStarted());
    world.Step();
    EXPECT_FALSE(c->IsGameStarted());
    Run(1.1);
    EXPECT_TRUE(Showing(ui->extra));
    EXPECT_EQ(results, 0);
}

TEST_F(SingleMatch, ARelivePutsBallsBackAndTheNextRunOutOffersAgain) {
    Open(SingleType::ARCADE);
    CountDown();
    for (int i = 0; i < 3; ++i) Miss();
    Run(1.1);
    ASSERT_TRUE(Showing(ui->extra));
    // Adding the difference to the current balance sets it to exactly 10, whatever the world
    // started with. The relive then costs 2 and leaves 8.
    UserData::share->AddMoney(MoneyType::Cash, 10 - UserData::share->GetMoney(MoneyType::Cash));
    ui->extra->Use();
    EXPECT_EQ(UserData::share->GetMoney(MoneyType::Cash), 8);
    EXPECT_EQ(c->LeftBall(), c->_extraBall);
    EXPECT_FALSE(c->isTimeOut());
    EXPECT_TRUE(c->IsGameStarted());
    EXPECT_FALSE(c->IsVideoReliveMax());  // paid with cash
    Run(0.5);
    EXPECT_FALSE(Showing(ui->extra));
    // One miss empties the balls again, so the relive gave a single ball. The second offer shows
    // that paying with cash does not use up the chance to be asked again.
    Miss();
    EXPECT_EQ(c->LeftBall(), 0);
    Run(1.1);
    EXPECT_TRUE(Showing(ui->extra));
}

// With 1 cash the relive cannot be paid, so using it opens the store and leaves both money and
// offer as they were. The offer's countdown must stand still under the store, otherwise it would
// run out while the player is buying.
TEST_F(SingleMatch, ReliveOfferWithTooLittleCashStaysAndRefusesAtTheEndOfItsCountdown) {
    Open(SingleType::NOT_MISS);
    CountDown();
    Shot(GoalType::PERFECT);
    for (int i = 0; i < 3; ++i) Miss();
    Run(1.1);
    ASSERT_TRUE(Showing(ui->extra));
    UserData::share->AddMoney(MoneyType::Cash, -UserData::share->GetMoney(MoneyType::Cash) + 1);
    ui->extra->Use();
    EXPECT_TRUE(ui->extra->wantedStore());
    EXPECT_EQ(UserData::share->GetMoney(MoneyType::Cash), 1);
    EXPECT_TRUE(Showing(ui->extra));
    // The cash store opens over the offer, which waits while it shows.
    ASSERT_NE(ShopManager::share, nullptr);
    EXPECT_TRUE(ShopManager::share->ShopIsShowing());
    Run(SingleModeController::Tuning().stayTime + 1.0);
    EXPECT_TRUE(Showing(ui->extra));
    ShopManager::share->shop()->SetActive(false);
    // Read after the store is closed and before the offer runs out, so the difference is just the
    // match reward. One clean goal worth 3 points pays 2 + 3 / 2, which is 2 + 1 = 3 coins.
    const int coins = UserData::share->GetMoney(MoneyType::Coin);
    Run(SingleModeController::Tuning().stayTime + 0.5);
    // Refused: the result with its coins, once.
    EXPECT_TRUE(Showing(ui->gameOver));
    EXPECT_EQ(results, 1);
    EXPECT_EQ(c->result(), "win");
    EXPECT_EQ(UserData::share->GetMoney(MoneyType::Coin), coins + c->GetReward());
    EXPECT_EQ(c->GetReward(), 2 + 3 / 2);
    EXPECT_EQ(GameManager::share->GetSingleRecord(SingleType::NOT_MISS), 3);
    EXPECT_TRUE(ui->gameOver->highScore());
}

// While a video is ready the offer is the video: the cash choice is hidden and pays nothing.
TEST_F(SingleMatch, AReadyVideoHidesTheCashChoiceAndItsButtonPaysNothing) {
    Open(SingleType::ARCADE);
    if (!GameSDKManager::share) GameSDKManager::Create();
    ASSERT_NE(GameSDKManager::share, nullptr);
    CountDown();
    for (int i = 0; i < 3; ++i) Miss();
    Run(1.1);
    ASSERT_TRUE(Showing(ui->extra));
    GameSDKManager::share->OnMessageCheckVideo("true");
    // The offer chooses between video and cash when it becomes active. It was already up before
    // the video was reported ready, so it is switched off and on to choose again.
    ui->extra->gameObject()->SetActive(false);
    ui->extra->gameObject()->SetActive(true);
    ASSERT_TRUE(ui->extra->videoShown());
    EXPECT_TRUE(ui->extra->_videoImage->activeSelf());
    EXPECT_FALSE(ui->extra->_useText->activeSelf());
    EXPECT_FALSE(ui->extra->_costBg->activeSelf());
    UserData::share->AddMoney(MoneyType::Cash, 10 - UserData::share->GetMoney(MoneyType::Cash));
    // Pressing the button with a video offered must not fall through to the cash payment. No
    // watched event is raised here, so the match stays stopped and the offer stays open.
    ui->extra->Use();
    EXPECT_EQ(UserData::share->GetMoney(MoneyType::Cash), 10);
    EXPECT_FALSE(c->IsGameStarted());
    EXPECT_TRUE(Showing(ui->extra));
}

TEST_F(SingleMatch, TimeAttackReliveGivesSecondsAndTheClockRunsAgain) {
    Open(SingleType::TIME_ATTACK);
    // The length is changed after Open, when the match has already begun with the default time, so
    // StartGame is needed to begin again with 2 seconds.
    c->_gameTime = 2;
    c->StartGame();
    CountDown();
    EXPECT_EQ(c->LeftTime(), 2);
    Run(2.1);
    EXPECT_TRUE(c->isTimeOut());
    Run(1.1);
    ASSERT_TRUE(Showing(ui->extra));
    // Raising the watched event stands in for the video itself. One video reaches the limit, and a
    // repeat of the event during play is ignored, so the count stays at 1 and no seconds are added
    // twice.
    GameSDKManager::EventVideoWatched.Raise(VideoForSomething::STAGE_RELIVE);
    EXPECT_TRUE(c->IsVideoReliveMax());
    GameSDKManager::EventVideoWatched.Raise(VideoForSomething::STAGE_RELIVE);  // not while playing
    EXPECT_EQ(c->videoReliveTimes(), 1);
    EXPECT_FALSE(c->isTimeOut());
    EXPECT_EQ(c->LeftTime(), c->_extraTime);
    Run(1.05);
    EXPECT_EQ(c->LeftTime(), c->_extraTime - 1);
    // A shot after the relive is played out, not taken for the old time-out.
    Shot();
    EXPECT_TRUE(c->IsGameStarted());
    EXPECT_EQ(c->player()->goals, 1);
}

TEST_F(SingleMatch, ThePauseScreenStopsTheClockAndTheResultMarksOnlyAPositiveBest) {
    Open(SingleType::TIME_ATTACK);
    c->_gameTime = 3;
    c->StartGame();
    CountDown();
    ui->header->OpenPause();
    world.Step(20);
    ASSERT_TRUE(Showing(ui->pause));
    EXPECT_TRUE(c->IsPause());
    EXPECT_EQ(Time::timeScale, 0.0f);  // the ball in flight and the camera stand still too
    // Two seconds of engine time pass with the time scale at 0, and the clock still reads 3. Once
    // play continues the full 3 seconds are there to run out.
    Run(2.0);
    EXPECT_EQ(c->LeftTime(), 3);
    ui->pause->Continue();
    world.Step(20);
    EXPECT_FALSE(Showing(ui->pause));
    EXPECT_EQ(Time::timeScale, 1.0f);
    Run(3.1);
    EXPECT_TRUE(c->isTimeOut());
    Run(1.1);
    ui->extra->NoUse();
    world.Step(20);
    ASSERT_TRUE(Showing(ui->gameOver));
    EXPECT_FALSE(ui->gameOver->highScore());  // a score of 0 is no high score
    EXPECT_EQ(c->result(), "lose");
}

// The spot follows the number of balls resolved, divided by 5: after the fifth ball it is 5 / 5 =
// 1, and after the 24th it is 24 / 5 = 4, the last spot. The final ball is split into throw and
// goal so the state in between can be checked.
TEST_F(SingleMatch, ThreePointMovesEveryFiveBallsAndEndsAtTheResolutionOfTheTwentyFifth) {
    Open(SingleType::THREE_POINT);
    auto* tp = dynamic_cast<ThreePointController*>(c);
    ASSERT_NE(tp, nullptr);
    CountDown();
    for (int i = 0; i < 24; ++i) {
        if (i % 2) Shot(GoalType::PERFECT);
        else Miss();
        EXPECT_EQ(tp->pointIndex(), (i + 1) / 5) << i;
    }
    EXPECT_TRUE(c->IsGameStarted());
    ShootBase::EventShoot.Raise(c->shooter());
    EXPECT_TRUE(tp->ballClear());
    EXPECT_TRUE(c->IsGameStarted());  // the 25th ball is still flying
    Goal(GoalType::PERFECT);
    EXPECT_TRUE(c->IsGameStarted());
    world.Step();
    EXPECT_FALSE(c->IsGameStarted());
    Run(1.1);
    EXPECT_TRUE(Showing(ui->gameOver));
    EXPECT_EQ(c->player()->shots, 25);
    EXPECT_EQ(results, 1);
}

TEST_F(SingleMatch, TheResultShowsThisMatchsShotsByCourtCellBehindItsSwitch) {
    Open(SingleType::THREE_POINT);
    CountDown();
    // Odd turns score and even turns miss, so of 25 balls 12 go in, at turns 1, 3 and so on up to
    // 23.
    for (int i = 0; i < 25; ++i) {
        if (i % 2) Shot(GoalType::PERFECT);
        else Miss();
    }
    Run(1.1);
    ASSERT_TRUE(Showing(ui->gameOver));
    ShotChartSwitch* chart = ui->gameOver->_shotChart;
    ASSERT_TRUE(chart);
    EXPECT_FALSE(chart->chartShown()) << "the statistics come first";
    const ShotChartData& shown = chart->view->shown();
    EXPECT_EQ(shown, c->player()->matchChart());
    EXPECT_EQ(shown.shots(), 25);
    EXPECT_EQ(shown.made(), 12);
    int cells = 0;
    // Counts the court cells with at least one shot. The bound is below five because neighbouring
    // spots may share a cell.
    for (int i = 0; i < ShotChartGrid::k_Cells; ++i) cells += shown.at(i).empty() ? 0 : 1;
    EXPECT_GE(cells, 3) << "five spots around the arc";
    EXPECT_EQ(chart->view->caption->text, ShotChartMatchCaption(25));
    const ShotChartHistory stored = ShotChartStore::Load();
    ASSERT_FALSE(stored.sessions().empty());
    EXPECT_EQ(stored.sessions().back(), shown) << "the match is kept as the newest session";

    chart->button->onClick.Raise();
    EXPECT_TRUE(chart->chartShown());
    chart->button->onClick.Raise();
    EXPECT_FALSE(chart->chartShown());
    chart->SetChartShown(true);

    // A replay is a new match: its result counts only its own shots and opens on the statistics.
    ui->gameOver->Replay();
    CountDown();
    c->_gameTime = 1;
    Shot(GoalType::PERFECT);
    EXPECT_EQ(c->player()->matchChart().shots(), 1);
    // The replay is one shot old and has shown no result, yet the store already holds one more
    // session than before. The running match is therefore stored as it goes, not first at its end.
    EXPECT_EQ(ShotChartStore::Load().sessions().size(), stored.sessions().size() + 1);
}

TEST_F(SingleMatch, ThreePointEndsAtTheClockOnceTheFlyingBallLands) {
    Open(SingleType::THREE_POINT);
    c->_gameTime = 2;
    c->StartGame();
    CountDown();
    // Marks a ball as in the air without throwing one. While this is set the clock may run out but
    // the match has to wait, here for 1.5 more seconds, and the late ball still counts as a goal.
    c->shooter()->isShooting = true;
    Run(2.1);
    EXPECT_TRUE(c->isTimeOut());
    EXPECT_TRUE(c->IsGameStarted());
    Run(1.5);
    EXPECT_EQ(results, 0);
    c->shooter()->isShooting = false;
    Shot();
    EXPECT_EQ(c->player()->goals, 1);
    Run(1.1);
    EXPECT_EQ(results, 1);
    EXPECT_TRUE(Showing(ui->gameOver));
}

TEST_F(SingleMatch, ChallengeTargetsFollowTheTableThenRiseBy250) {
    Open(SingleType::CHALLENGE);
    auto* ch = dynamic_cast<ChallengeController*>(c);
    ASSERT_NE(ch, nullptr);
    // A short table makes the rise past its end easy to follow. The last entry, 75, gains 250 for
    // each further level: level 4 is 75 + 250 = 325 and level 6 is 75 + 3 * 250 = 825.
    ch->_challengeLevelScores = {20, 45, 75};
    const std::vector<std::pair<int, int>> cases = {{1, 20}, {2, 45}, {3, 75}, {4, 325}, {6, 825}};
    for (auto [level, target] : cases) EXPECT_EQ(ch->GetTarget(level), target) << level;
}

TEST_F(SingleMatch, PassingLevelFourSavesACheckpointTheNextStartResumesFrom) {
    Open(SingleType::CHALLENGE);
    auto* ch = dynamic_cast<ChallengeController*>(c);
    ASSERT_NE(ch, nullptr);
    EXPECT_EQ(ch->state(), ChallengeState::NEW);
    EXPECT_TRUE(Showing(ui->challenge));
    // The stored pair is the last level passed and the score held then, so the next start resumes
    // one level higher, at 4, with 100 points.
    GameManager::share->SaveChallengeProgress({3, 100});
    ch->StartGame();
    EXPECT_EQ(ch->state(), ChallengeState::CONTINUE);
    EXPECT_EQ(ch->currentLevel(), 4);
    EXPECT_EQ(c->player()->score, 100);
    ui->challenge->Play();
    CountDown();
    // A ring goal gives at least 2 points, so this takes half the missing points, rounded up, in
    // shots. The score is read back afterwards instead of computed, because a burning player
    // scores double.
    for (int i = 0; i * 2 + 100 < ch->TargetScore(); ++i) Shot();
    const int score = c->player()->score;
    // Ends the level as its clock would, without playing the time out. The score decides whether
    // it is passed: enough points here, none added on level 5 further down, which fails.
    ch->TimeOut();
    Run(1.1);
    EXPECT_EQ(ch->state(), ChallengeState::SUCCESS);
    EXPECT_EQ(results, 1);
    EXPECT_EQ(GameManager::share->GetChallengeProgress().level, 4);
    EXPECT_EQ(GameManager::share->GetChallengeProgress().score, score);
    // Two seconds on, the cards slide one place left and the next level is offered, marked as
    // a checkpoint.
    EXPECT_FALSE(ui->challenge->_menu4->activeSelf());
    // The position is taken before the slide, so the later check compares against where the card
    // really stood.
    const float nextX = ui->challenge->_nextCard->GetComponent<RectTransform>()->anchoredPosition().x;
    Run(3.0);
    EXPECT_TRUE(ui->challenge->_menu4->activeSelf());
    EXPECT_NEAR(ui->challenge->_nextCard->GetComponent<RectTransform>()->anchoredPosition().x,
                nextX - ChallengeUIManager::k_CardStep, 0.5f);
    EXPECT_TRUE(ui->challenge->_nextCard->_newTag->activeSelf());
    EXPECT_TRUE(ui->challenge->_checkpointMark->activeSelf());
    EXPECT_EQ(ui->challenge->_levelText->text.find("5") != std::string::npos, true);
    // The next level goes on from the score reached; a failure there falls back to level 5.
    ui->challenge->Play();
    EXPECT_EQ(ch->currentLevel(), 5);
    CountDown();
    EXPECT_EQ(c->player()->score, score);
    ch->TimeOut();
    Run(1.1);
    EXPECT_EQ(ch->state(), ChallengeState::FAILED);
    EXPECT_EQ(c->result(), "fail");
    EXPECT_EQ(ch->CheckpointLevel(), 5);
    // Two ways out of a failed level: going back to the checkpoint keeps level 5 and the score
    // carried into it, while a reset starts again from level 1 with 0 points.
    ui->challenge->ReturnLevel();
    EXPECT_EQ(ch->currentLevel(), 5);
    EXPECT_EQ(c->player()->score, score);
    ui->challenge->ResetGame();
    EXPECT_EQ(ch->currentLevel(), 1);
    EXPECT_EQ(c->player()->score, 0);
}

TEST_F(SingleMatch, AChallengeRetryCostsTwoCashAndKeepsTheScore) {
    Open(SingleType::CHALLENGE);
    auto* ch = dynamic_cast<ChallengeController*>(c);
    ui->challenge->Play();
    CountDown();
    Shot();
    ch->TimeOut();
    Run(1.1);
    ASSERT_EQ(ch->state(), ChallengeState::FAILED);
    // With 3 cash one retry at 2 can be paid and a second cannot, so both outcomes fit in one run.
    // The 2 points from the single shot are kept through each retry.
    UserData::share->AddMoney(MoneyType::Cash, 3 - UserData::share->GetMoney(MoneyType::Cash));
    ui->challenge->RetryLevel();
    EXPECT_EQ(UserData::share->GetMoney(MoneyType::Cash), 1);
    EXPECT_EQ(ch->currentLevel(), 1);
    CountDown();
    EXPECT_EQ(c->player()->score, 2);
    ch->TimeOut();
    Run(1.1);
    ui->challenge->RetryLevel();  // one cash left: nothing is taken, the ladder stays
    EXPECT_EQ(UserData::share->GetMoney(MoneyType::Cash), 1);
    // A refused retry must not start the countdown; that is the sign used here and below to tell
    // whether the level really began again.
    EXPECT_FALSE(c->countingDown());
    // A watched video retries the level instead.
    GameSDKManager::EventVideoWatched.Raise(VideoForSomething::STAGE_RELIVE);
    EXPECT_TRUE(c->countingDown());
    EXPECT_TRUE(c->IsVideoReliveMax());
    EXPECT_EQ(ch->currentLevel(), 1);
    EXPECT_EQ(c->player()->score, 2);
}

// A failed challenge level with a video ready offers the video: the cash retry is hidden and,
// pressed anyway, takes nothing and retries nothing.
TEST_F(SingleMatch, AChallengeRetryWithAVideoReadyPaysNoCash) {
    Open(SingleType::CHALLENGE);
    if (!GameSDKManager::share) GameSDKManager::Create();
    auto* ch = dynamic_cast<ChallengeController*>(c);
    ui->challenge->Play();
    CountDown();
    ch->TimeOut();
    Run(1.1);
    ASSERT_EQ(ch->state(), ChallengeState::FAILED);
    GameSDKManager::share->OnMessageCheckVideo("true");
    // As with the relive offer, the panel is switched off and on so that it picks its retry button
    // again now that a video is ready.
    ui->challenge->gameObject()->SetActive(false);
    ui->challenge->gameObject()->SetActive(true);
    ASSERT_TRUE(GameSDKManager::share->HasVideo());
    EXPECT_TRUE(ui->challenge->_retryVideo->activeSelf());
    EXPECT_FALSE(ui->challenge->_retryCash->activeSelf());
    UserData::share->AddMoney(MoneyType::Cash, 10 - UserData::share->GetMoney(MoneyType::Cash));
    ui->challenge->RetryLevel();
    EXPECT_EQ(UserData::share->GetMoney(MoneyType::Cash), 10);
    EXPECT_FALSE(c->countingDown());
}

// A finished mission's home is the journey map.
TEST_F(SingleMatch, AFinishedMissionsHomeIsTheJourneyMap) {
    RewardCatalogues::Load();
    Open(SingleType::TIME_ATTACK);
    std::vector<int> mapVisits;
    // The hook is shared by the whole program and the replacement refers to a local vector, so the
    // old one is put back before the test ends. Restoring it ahead of the expectation keeps it
    // clean even when the check fails.
    auto before = LevelLauncher::gotoLevelScene;
    LevelLauncher::gotoLevelScene = [&mapVisits](int id) { mapVisits.push_back(id); };
    ui->missionSucceed->GoMenu();
    LevelLauncher::gotoLevelScene = before;
    EXPECT_EQ(mapVisits, std::vector<int>{-1});
}

TEST_F(SingleMatch, AMissionShowsItsBriefingAndEndsOnSuccessWhenTheTargetIsMet) {
    // Loaded ahead of Open because the mission must be found before the scene is chosen.
    RewardCatalogues::Load();
    const TaskProfile* mission = nullptr;
    // Walks the ids from 1 up to the number of tasks. There is no early exit, so the last matching
    // mission is used.
    for (int id = 1; id <= static_cast<int>(Task::all().Count()); ++id) {
        const TaskProfile* m = Task::all().Find(id);
        if (m && m->singleType == SingleType::TIME_ATTACK && m->targetType == TaskTargetType::ScoreAtLeast) mission = m;
    }
    ASSERT_NE(mission, nullptr);
    Open(SingleType::TIME_ATTACK, mission);
    world.Step(20);
    EXPECT_TRUE(Showing(ui->missionDisplay));
    // Longer than the countdown, which shows that the briefing holds back its start and not just
    // its end.
    Run(4.0);
    EXPECT_FALSE(c->IsGameStarted());  // the briefing waits for its Play
    ui->missionDisplay->Play();
    CountDown();
    while (c->player()->score < mission->target) Shot();
    // Decided by the goal, shown by the frame update that follows it.
    EXPECT_TRUE(c->result().empty());
    // All the shots above were raised without a step between them, so the target is met while the
    // match still counts as started. The next step closes it and sets the result.
    EXPECT_TRUE(c->IsGameStarted());
    world.Step();
    EXPECT_FALSE(c->IsGameStarted());
    EXPECT_TRUE(mission->Finished());
    EXPECT_EQ(c->result(), "pass");
    world.Step(20);
    EXPECT_TRUE(Showing(ui->missionSucceed));
    EXPECT_EQ(c->coinsPaid(), 0);  // a mission pays from the mission list, not here
}

TEST_F(SingleMatch, AnExactScoreMissionFailsOnceTheScoreGoesPast) {
    RewardCatalogues::Load();
    // The mission is built by hand so that its target and prices are known. Two ring goals make 4,
    // still open against a target of 5; a clean goal makes 7 and cannot be undone.
    TaskProfile exact;
    exact.id = 99;
    exact.singleType = SingleType::ARCADE;
    exact.targetType = TaskTargetType::ScoreExactly;
    exact.target = 5;
    exact.bonusType = TaskBonusType::Cash;
    exact.bonusCount = 3;
    exact.skipCost = 50;
    Open(SingleType::ARCADE, &exact);
    ui->missionDisplay->Play();
    CountDown();
    Shot();
    Shot();
    EXPECT_TRUE(c->IsGameStarted());
    Shot(GoalType::PERFECT);  // 7 > 5
    Shot();  // a second contact before the frame update changes nothing: the first verdict stands
    EXPECT_TRUE(c->result().empty());
    world.Step();
    EXPECT_FALSE(c->IsGameStarted());
    EXPECT_EQ(c->result(), "fail");
    EXPECT_FALSE(exact.Finished());
    world.Step(20);
    ASSERT_TRUE(Showing(ui->missionFailed));
    // Skipping pays the cost and the mission's cash bonus.
    UserData::share->AddMoney(MoneyType::Coin, 60 - UserData::share->GetMoney(MoneyType::Coin));
    const int cash = UserData::share->GetMoney(MoneyType::Cash);
    ui->missionFailed->Skip();
    EXPECT_EQ(UserData::share->GetMoney(MoneyType::Coin), 10);
    EXPECT_EQ(UserData::share->GetMoney(MoneyType::Cash), cash + 3);
    EXPECT_TRUE(exact.GetBonus());
}

// With 30 coins the skip at 40 is refused and changes nothing. With 50 it goes through and leaves
// 10, and the mission counts as claimed, but an experience bonus is not handed out on a skip:
// experience and level stay as they were.
TEST_F(SingleMatch, SkippingAFailedMissionWithTooFewCoinsOrAnExperienceBonusPaysNothing) {
    RewardCatalogues::Load();
    TaskProfile m;
    m.id = 98;
    m.singleType = SingleType::FREE_THROW;
    m.targetType = TaskTargetType::GoalsAtLeast;
    m.target = 50;
    m.bonusType = TaskBonusType::Xp;
    m.bonusCount = 100;
    m.skipCost = 40;
    Open(SingleType::FREE_THROW, &m);
    ui->missionDisplay->Play();
    CountDown();
    for (int i = 0; i < 3; ++i) Miss();
    Run(1.1);
    // A mission with ball loss goes through the relive offer first, so the offer has to be
    // declined before the failure is decided.
    ui->extra->NoUse();
    EXPECT_EQ(c->result(), "fail");
    UserData::share->AddMoney(MoneyType::Coin, 30 - UserData::share->GetMoney(MoneyType::Coin));
    ui->missionFailed->Skip();
    EXPECT_FALSE(m.GetBonus());
    EXPECT_EQ(UserData::share->GetMoney(MoneyType::Coin), 30);
    UserData::share->AddMoney(MoneyType::Coin, 20);
    const int exp = UserData::share->Exp();
    const int lv = UserData::share->Lv();
    ui->missionFailed->Skip();
    EXPECT_TRUE(m.GetBonus());
    EXPECT_EQ(UserData::share->GetMoney(MoneyType::Coin), 10);
    EXPECT_EQ(UserData::share->Exp(), exp);
    EXPECT_EQ(UserData::share->Lv(), lv);
}

TEST_F(SingleMatch, HoopBonusesShowEveryFewSecondsOnlyWhileNoBallFlies) {
    Open(SingleType::NOT_MISS);
    CountDown();
    HoopCore* hoop = HoopCore::share;
    ASSERT_NE(hoop, nullptr);
    EXPECT_EQ(hoop->probs(), (std::array<int, 5>{33, 33, 33, 0, 0}));
    // The wait is drawn anew within 4 to 7 seconds, so the test reads it from the controller
    // instead of assuming one.
    const int wait = c->curHoopBonusCond();
    EXPECT_GE(wait, 4);
    EXPECT_LE(wait, 7);
    // The wait runs on while a ball flies, but the bonus is held back. Once the ball is down it
    // shows within two frames, with no new wait.
    c->shooter()->isShooting = true;
    Run(wait + 0.5);
    EXPECT_FALSE(hoop->IsBonusShow());
    c->shooter()->isShooting = false;
    world.Step(2);
    EXPECT_TRUE(hoop->IsBonusShow());
    // Ten seconds is longer than the longest wait, so a bonus that timed out or was replaced by an
    // empty display would be caught here.
    Run(10.0);
    EXPECT_TRUE(hoop->IsBonusShow());  // it stays until a bank shot collects it
    Goal(GoalType::HITBOARD);
    EXPECT_FALSE(hoop->IsBonusShow());
}

}  // namespace
}  // namespace swish

namespace swish {
namespace {

// The record is stored before the page is created, since the page reads the bests when it starts.
// A mode with no record shows 0.
TEST(SinglePlayerPageTest, ShowsEachBestAndStartsAPlainMatchOfTheChosenMode) {
    test::PlayerWorld world;
    AddRewardServices(*world.global());
    world.Step();
    GameManager::share->SingleRecordFlush(SingleType::FREE_THROW, 41);
    TaskProfile leftover;
    GameManager::share->currentTask = &leftover;  // a mission chosen before must not carry over
    Canvas* canvas = Canvas::Create("Menu", 0);
    SinglePlayerPage* page = SinglePlayerPage::Create(canvas->transform());
    std::string loaded;
    // Replaces the scene load with a recorder, so the test sees which scene was asked for without
    // loading it. It refers to a local string and is cleared right after use, before that string
    // goes away.
    SinglePlayerPage::loadScene = [&loaded](const std::string& scene) { loaded = scene; };
    world.Step();
    EXPECT_EQ(page->records[static_cast<int>(SingleType::FREE_THROW)]->text, "41");
    EXPECT_EQ(page->records[static_cast<int>(SingleType::CHALLENGE)]->text, "0");
    // Choosing a mode sets three shared values besides asking for the scene: the mode, the play
    // mode, and an empty current task. Without the last, the leftover mission would be judged in a
    // plain match.
    page->GotoScene(SingleType::THREE_POINT);
    SinglePlayerPage::loadScene = nullptr;
    EXPECT_EQ(loaded, SingleScene::k_Scene);
    EXPECT_EQ(GameManager::share->singleModeType, SingleType::THREE_POINT);
    EXPECT_EQ(GameManager::share->currentTask, nullptr);
    EXPECT_EQ(GameGlobal::playMode, ControllerMode::Single);
}

}  // namespace
}  // namespace swish
