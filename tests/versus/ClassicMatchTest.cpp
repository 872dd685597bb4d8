/*
 * Runs versus matches headlessly, frame by frame, and checks the rules of score, clock, money and
 * screens. ClassicCourt seeds the random numbers and registers the scenes; its StartMatch loads a
 * court and waits out the countdown, and RunUntil steps frames until a condition holds or game
 * time runs out. ClassicResultAdvert adds a recording native host, and VersusMenu opens the menu
 * scene in place of a match. Mode, court and menu type travel through GameGlobal, so a test sets
 * them before LoadScene and fetches the controller or panel from its share pointer after a few
 * frames.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bridge/GameSDKManager.h"
#include "core/Random.h"
#include "opponent/ShootAI.h"
#include "platform/input/Input.h"
#include "platform/native/Native.h"
#include "platform/native/NativeJson.h"
#include "platform/native/TestHost.h"
#include "platform/runtime/Engine.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/StateReport.h"
#include "platform/runtime/Time.h"
#include "platform/ui/BotTarget.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "player/Money.h"
#include "player/UserData.h"
#include "rewards/LevelUpAssistant.h"
#include "rewards/LevelUpPanel.h"
#include "rewards/RewardCatalogues.h"
#include "session/GameGlobal.h"
#include "session/GameSceneProfile.h"
#include "session/PlayOutcome.h"
#include "shooting/BackboardCore.h"
#include "shooting/SwipeBot.h"
#include "shooting/SwipeShooter.h"
#include "support/PlayerWorld.h"
#include "ui/UiKit.h"
#include "versus/ChipFlight.h"
#include "versus/ClassicMatchPanel.h"
#include "versus/ClassicMatchUI.h"
#include "versus/ClassicModeAssistant.h"
#include "versus/ClassicModeController.h"
#include "versus/ClassicOverPanel.h"
#include "versus/ClassicScenePageManager.h"
#include "versus/ClassicSelectPanel.h"
#include "versus/CSMatchCore.h"
#include "versus/ClassicUIManager.h"
#include "versus/VersusScenes.h"

namespace swish {
namespace {

// The expected steps equal the total divided by one chip fewer, rounded down: 100 / 12 gives 8 and
// 1000 / 12 gives 83. Twelve chips then carry 96 of 100, and the last one takes the remaining 4.
TEST(ChipCount, ThirteenChipsCarryAFeeOfAHundredExactly) {
    struct Case {
        int total, chips, step, afterTwelve;
    };
    // A total of 5 is smaller than the twelve chips it is divided by, so its step is 0 and both
    // counts stay where they began, at 5 and 0.
    for (const Case& c : {Case{100, 13, 8, 4}, Case{200, 13, 16, 8}, Case{1000, 13, 83, 4}, Case{5, 13, 0, 5}}) {
        EXPECT_EQ(ChipCount::Step(c.total, c.chips), c.step) << c.total;
        int fee = c.total, pot = 0;
        // Fee and pot are run side by side with the same total, so what has left one must equal
        // what has reached the other after twelve chips.
        for (int i = 0; i < 12; ++i) {
            fee = ChipCount::Leave(fee, c.total, c.chips);
            pot = ChipCount::Arrive(pot, c.total, c.chips);
        }
        EXPECT_EQ(fee, c.afterTwelve) << c.total;
        EXPECT_EQ(pot, c.total - c.afterTwelve) << c.total;
        // The thirteenth empties the fee and fills the pot, never past either end.
        EXPECT_EQ(ChipCount::Leave(fee, c.total, c.chips), c.step >= c.afterTwelve ? 0 : fee - c.step) << c.total;
        EXPECT_EQ(ChipCount::Arrive(pot, c.total, c.chips), c.step >= c.afterTwelve ? c.total : pot + c.step) << c.total;
    }
}

// The four values fit the product of the two numbers, four times over for a win: 3 * 2 = 6 for the
// loss and 24 for the win.
TEST(ClassicResult, ExperienceByLevelCourtAndResult) {
    EXPECT_EQ(ClassicModeController::ResultExperience(true, 3, 2), 24);
    EXPECT_EQ(ClassicModeController::ResultExperience(false, 3, 2), 6);
    EXPECT_EQ(ClassicModeController::ResultExperience(true, 1, 1), 4);
    EXPECT_EQ(ClassicModeController::ResultExperience(false, 1, 1), 1);
}

// The player's world with the versus scenes, a classic match started on a court.
class ClassicCourt : public ::testing::Test {
protected:
    void SetUp() override {
        // Screen size and random seed are process-wide state, set again before each test so that
        // layout and opponent do not depend on which test ran before.
        Screen::width = 640;
        Screen::height = 960;
        Random::Seed(3);
        // The input frame has to begin before pointer events are fed in the same phase, as the
        // card-turning test does with a hook of its own; otherwise the new frame could wipe out
        // the press.
        world.engine().engine.AddHook(EnginePhase::Input, [] { Input::BeginFrame(); }, -100);
            VersusScenes::Register();
        court = VersusScenes::Court("S1");
        ASSERT_NE(court, nullptr);
    }

    void StartMatch() {
        // Mode and court are set before the load, since the scene picks its controller while it
        // comes up. Under another mode the cast below yields null and the assertion stops the
        // helper.
        GameGlobal::playMode = ControllerMode::Classic;
        GameGlobal::sceneData = court;
        world.engine().engine.LoadScene("S1");
        world.Step(3);
        match = dynamic_cast<ClassicModeController*>(GameController::share);
        ASSERT_NE(match, nullptr);
        ASSERT_NE(match->player(), nullptr);
        // The countdown: three seconds, then play.
        world.engine().RunFor(3.2);
        // The 0.2 seconds beyond the countdown leave room for the frame on which play begins. The
        // helper returns void because the ASSERT macros need that.
        ASSERT_TRUE(match->IsGameStarted());
    }

    // Frames until `done`, at most `seconds` of game time.
    bool RunUntil(const std::function<bool()>& done, double seconds) {
        // The limit is in game time, not wall time, so a slow machine does not change the outcome.
        // A condition that already holds returns without a step.
        const double end = Time::time + seconds;
        while (!done() && Time::time < end) world.Step();
        // The condition is evaluated once more here, so it must be free of side effects; a true
        // result on the very last frame still counts.
        return done();
    }

    test::PlayerWorld world;
    const GameSceneProfile* court = nullptr;
    // Null until StartMatch runs or a test fetches the controller itself; the fixture does not own
    // it.
    ClassicModeController* match = nullptr;
};

TEST_F(ClassicCourt, BothShootersShareEachSpotOnTheirOwnSides) {
    StartMatch();
    EXPECT_EQ(match->player()->shootor->SType(), ShooterType::PLAYER);
    EXPECT_EQ(match->rival()->shootor->SType(), ShooterType::RIVAL);
    EXPECT_EQ(match->GameTime(), court->classicCfg.gameTime);
    ASSERT_FALSE(match->posList().empty());
    // One spot ahead of the walkers, both at the first.
    EXPECT_EQ(match->posList().size(), 2u);
    EXPECT_EQ(match->player()->posIndex, 0);
    // The walkers keep separate indexes into one shared list of spots, so one may move ahead while
    // the other stays.
    EXPECT_EQ(match->rival()->posIndex, 0);
    // The opponent's ball never looks like the player's.
    EXPECT_NE(match->playerShooter()->ballMat, match->rivalShooter()->ballMat);
    EXPECT_GE(match->playerShooter()->Accuracy(), 40.0f);
    EXPECT_GE(match->playerShooter()->Power(), 40.0f);
    // A miss repeats the spot, a goal moves on.
    ShootBase::EventOnFail.Raise(match->rivalShooter());
    EXPECT_EQ(match->rival()->posIndex, 0);
    // The events are raised by hand, with no ball in the air, and the shooter passed along decides
    // whose record changes. The rival's index going from 0 to 1 makes the list grow from 2 to 3,
    // keeping one spot ahead of the leader.
    ShootBase::EventOnGoal.Raise(GoalType::NORMAL, match->rivalShooter());
    EXPECT_EQ(match->rival()->posIndex, 1);
    EXPECT_EQ(match->posList().size(), 3u);
    EXPECT_EQ(match->rival()->score, 2);
    // Goals and launches are counted for the record, and a versus combo counts goals: a miss
    // between them does not end it, so the fifth goal reaches weekly task 14 however many missed.
    ShootBase::EventOnGoal.Raise(GoalType::NORMAL, match->rivalShooter());
    EXPECT_EQ(match->rival()->combo, 2);
    EXPECT_EQ(match->rival()->goals, 2);
    ShootBase::EventOnFail.Raise(match->rivalShooter());
    EXPECT_EQ(match->rival()->combo, 2);
    ShootBase::EventOnGoal.Raise(GoalType::NORMAL, match->rivalShooter());
    EXPECT_EQ(match->rival()->combo, 3);
    EXPECT_EQ(match->rival()->maxCombo, 3);
    // Three goals and two misses were raised for the rival; the player's count must not have
    // picked up one of them.
    EXPECT_EQ(match->player()->goals, 0);
}

TEST_F(ClassicCourt, ABankGoalWithoutABonusScoresTwoAndRestartsTheBonusClock) {
    StartMatch();
    // Thirty frames let the bonus clock climb above zero; without that the later check for zero
    // would prove nothing.
    world.Step(30);
    BackboardCore::share->HideBonus();
    ASSERT_GT(match->boardBonusUT(), 0.0f);
    match->PlayerGoal(GoalType::HITBOARD, *match->player());
    // plusScore holds the points of the latest goal, not a running total: 2 here, then 6 and 4
    // below.
    EXPECT_EQ(match->plusScore(), 2);
    EXPECT_FLOAT_EQ(match->boardBonusUT(), 0.0f);
    // On fire a clean goal scores 6 and a plain one 4, adding no meter.
    match->player()->SetMP(100.0f);
    match->PlayerGoal(GoalType::PERFECT, *match->player());
    EXPECT_EQ(match->plusScore(), 6);
    match->PlayerGoal(GoalType::NORMAL, *match->player());
    EXPECT_EQ(match->plusScore(), 4);
    EXPECT_FLOAT_EQ(match->player()->MP(), 100.0f);
}

TEST_F(ClassicCourt, TiesPlayOnForTheExtraTimeAsOftenAsTheyLast) {
    StartMatch();
    match->rivalShooter()->_shootDelayTime = 1e6f;  // the opponent holds its ball
    // Nobody scores, so the match stays level at 0 : 0 each time the clock is forced to zero, and
    // the overtime count must go up by exactly one per round.
    for (int round = 1; round <= 3; ++round) {
        match->SetLeftTime(0);
        ASSERT_TRUE(RunUntil([&] { return match->overtimes() == round; }, 2.0)) << round;
        // RunUntil stops on the frame where the count changes, so the extra time can be compared
        // before a second of it has gone.
        EXPECT_EQ(match->LeftTime(), ClassicModeAssistant::share->extraTime);
        EXPECT_FALSE(match->isOver());
        EXPECT_TRUE(match->IsGameStarted());
    }
    // With the rival ahead at the end of the extra time, the match is over and lost.
    match->rival()->score += 2;
    // Difficulty and coins are read before the match ends, because the ending itself changes them.
    // The third extra time is left to run out by itself here.
    const float before = court->ClassicAIDiff();
    const int coins = UserData::share->Coin();
    ASSERT_TRUE(RunUntil([&] { return match->isOver(); }, 12.0));
    EXPECT_FALSE(match->IsPlayerWin());
    EXPECT_EQ(UserData::share->Coin(), coins);
    // A loss makes the court's opponent easier by decDiff, with the result held at 0 or above.
    EXPECT_NEAR(court->ClassicAIDiff(), std::max(0.0f, before - court->classicCfg.aiDiff.decDiff), 1e-5f);
}

TEST_F(ClassicCourt, TheLastFiveSecondsAlertOnceEachAndAWinPaysThePrize) {
    StartMatch();
    // With its ball held the opponent stays at 0, so the 5 points set below decide the match.
    match->rivalShooter()->_shootDelayTime = 1e6f;
    match->SetLeftTime(10);
    match->player()->score = 5;
    const int coins = UserData::share->Coin();
    const float before = court->ClassicAIDiff();
    ASSERT_TRUE(RunUntil([&] { return match->isOver(); }, 12.0));
    EXPECT_EQ(match->timeAlerts(), 5);
    EXPECT_TRUE(match->IsPlayerWin());
    // The entry fee plays no part in this sum: StartMatch loads the court directly and the coins
    // are read after that, so the prize is the whole difference.
    EXPECT_EQ(UserData::share->Coin(), coins + court->classicCfg.prize.num);
    EXPECT_EQ(match->prizePaid(), court->classicCfg.prize.num);
    // A win raises the difficulty by incDiff, held at 1 or below.
    EXPECT_NEAR(court->ClassicAIDiff(), std::min(1.0f, before + court->classicCfg.aiDiff.incDiff), 1e-5f);
    EXPECT_EQ(ClassicUIManager::share->scorePanel->title->text, "YOU WIN!");
    // Three seconds after the score, the result screen.
    ASSERT_TRUE(RunUntil([&] { return ClassicUIManager::share->overPanel->gameObject()->activeSelf(); }, 3.5));
    ASSERT_TRUE(RunUntil([&] { return ClassicUIManager::share->overPanel->finished(); }, 6.0));
    // Thirteen chips is the count the ChipCount test works through, and once they have landed the
    // winner's label must show the full prize, with no remainder lost to rounding.
    EXPECT_EQ(ClassicUIManager::share->overPanel->chipsArrived(), 13);
    EXPECT_EQ(ClassicUIManager::share->overPanel->playerUI->feeText->text, FormatN0(court->classicCfg.prize.num));
    // A win at 1 and 1 is worth 4 points of experience.
    EXPECT_EQ(UserData::share->Exp() + (UserData::share->Lv() - 1) * 0, ClassicModeController::ResultExperience(true, 1, 1));
}

// The result screen's advert gives way to a level-up the match's experience brought: asked for only
// when none waits, and the level-up is let through either way.
class ClassicResultAdvert : public ClassicCourt {
protected:
    void SetUp() override {
        auto owned = std::make_unique<TestHost>();
        // The raw pointer is taken before ownership moves to Native; it lets the tests read the
        // recorded calls and must not be used after TearDown.
        host = owned.get();
        // The host goes in before the base SetUp, so whatever the world asks of the platform while
        // it is built already reaches the recorder.
        Native::SetHost(std::move(owned));
        ClassicCourt::SetUp();
        AddRewardServices(*world.global());
        // The manager is reached through a share pointer, so it is created only when none exists
        // yet.
        if (!GameSDKManager::share) GameSDKManager::Create();
        world.Step();
    }
    // Drops the host after the test body, while the world, a member of the fixture, is still
    // alive.
    void TearDown() override { Native::SetHost(nullptr); }
    // Wins a match on S1 from one point of experience short of the next level, or from none.
    void WinFrom(bool oneShort) {
        UserData& user = *UserData::share;
        // Leaves the player one point below the threshold: if a level needed 10 and 3 were held,
        // 10 - 3 - 1 = 6 would be added, giving 9. The win's 4 points then cross it.
        if (oneShort) user.AddExp(user.GetCurrentLvExp() - user.Exp() - 1);
        StartMatch();
        match->rivalShooter()->_shootDelayTime = 1e6f;
        match->SetLeftTime(2);
        match->player()->score = 5;
        // Forgets calls made during loading and the countdown, so the tests count what the rest of
        // the match and its result screen ask for.
        host->calls.clear();
        // Fourteen seconds cover the 2 left on the clock, the wait before the result screen and
        // the flight of the chips.
        ASSERT_TRUE(RunUntil([&] { return ClassicUIManager::share->overPanel->finished(); }, 14.0));
        // Confirms the setup did what the flag asked: level 2 after the threshold is crossed,
        // level 1 otherwise.
        ASSERT_EQ(user.Lv(), oneShort ? 2 : 1);
        EXPECT_FALSE(LevelUpAssistant::share->Waiting());
    }
    TestHost* host = nullptr;
};

TEST_F(ClassicResultAdvert, HeldWhileALevelUpWaits) {
    WinFrom(true);
    // The empty list alone could also mean that nothing happened at all, so the level-up panel is
    // checked to be open as well.
    EXPECT_TRUE(host->CallsTo("showPauseInterstitial").empty());
    ASSERT_NE(LevelUpPanel::share, nullptr);
    EXPECT_TRUE(LevelUpPanel::share->mainPanel->activeSelf());
}

TEST_F(ClassicResultAdvert, AskedForAfterAWinWithoutALevelUp) {
    WinFrom(false);
    const auto adverts = host->CallsTo("showPauseInterstitial");
    // The count is asserted first, since reading adverts[0] from an empty list would be undefined.
    ASSERT_EQ(adverts.size(), 1u);
    EXPECT_EQ(NativeArgsToJson(adverts[0]->args), nlohmann::ordered_json::array({1}));
}

TEST_F(ClassicCourt, ABallInFlightWhenTheClockEndsStillCounts) {
    StartMatch();
    match->rivalShooter()->_shootDelayTime = 1e6f;
    ShootAI* ai = match->rivalShooter();
    // A fixed central spot and a forced perfect shot make the ball's result certain; the long
    // shoot delay keeps the opponent from launching one of its own.
    ai->ResetPos({0.0f, 2.5f}, PositionDirection::CENTER);
    world.Step();
    ai->PerfectGoal();
    // The ball must be in the air before the clock is set to zero, or the waiting state would
    // never be entered.
    ASSERT_TRUE(ai->isShooting);
    match->SetLeftTime(0);
    world.Step(2);
    // With time up and a ball still flying, the match waits: the waiting panel shows and no result
    // is declared yet.
    EXPECT_TRUE(ClassicUIManager::share->wattingPanel->activeSelf());
    EXPECT_FALSE(match->isOver());
    ASSERT_TRUE(RunUntil([&] { return match->isOver(); }, 5.0));
    // The player has 0 points, so this late goal both counts and decides the match against them.
    EXPECT_GT(match->rival()->score, 0);
    EXPECT_FALSE(match->IsPlayerWin());
    EXPECT_FALSE(ClassicUIManager::share->wattingPanel->activeSelf());
}

// The menu side: the court selection and the match panel in the versus menu scene.
class VersusMenu : public ClassicCourt {
protected:
    void OpenMenu() {
        // The menu reads the court and the page to open as it loads, so both are set first.
        GameGlobal::sceneData = court;
        GameGlobal::mainMenuType = MainMenuType::CLASSIC_SELECT;
        world.engine().engine.LoadScene(VersusScenes::k_MenuScene);
        world.Step(3);
        // Fetched anew after the load, since the panel belongs to the scene just opened.
        select = ClassicSelectPanel::share;
        ASSERT_NE(select, nullptr);
        ASSERT_EQ(select->pages.size(), 5u);
    }
    ClassicSelectPanel* select = nullptr;
};

// (The computer hand's mark on the court's Play is off while the match panel covers it, and on
// again once the panel has gone.)
TEST_F(VersusMenu, LeavingBeforeTheCourtLoadsCostsNothing) {
    UserData::share->AddMoney(MoneyType::Coin, 500);
    OpenMenu();
    const auto playMarked = [&] {
        // Looks for the first page whose play button carries the mark and reports whether it is
        // enabled; with no mark anywhere the answer is false.
        for (ClassicScenePage* page : select->pages)
            if (auto* target = page->playButton->gameObject()->GetComponent<BotTarget>()) return target->enabled();
        return false;
    };
    EXPECT_TRUE(playMarked());
    // Read after the menu has opened and before the court is chosen, so a fee taken at any point
    // from there on would show.
    const int coins = UserData::share->Coin();
    ASSERT_GE(coins, court->classicCfg.entryFee.num);
    ASSERT_TRUE(select->SelectScene(*court));
    ClassicMatchPanel* panel = select->matchPanel;
    ASSERT_TRUE(RunUntil([&] { return panel->rivalFound(); }, 8.0));
    EXPECT_FALSE(playMarked());
    EXPECT_GE(ClassicModeAssistant::share->currentRival->lv, 1);
    EXPECT_TRUE(panel->returnButton->gameObject()->activeSelf());
    panel->ReturnBtnCallback();
    // Three seconds give a court load that was still pending time to happen; scene and balance are
    // looked at only after that.
    world.engine().RunFor(3.0);
    EXPECT_EQ(UserData::share->Coin(), coins);
    EXPECT_EQ(world.engine().engine.activeScene(), VersusScenes::k_MenuScene);
    EXPECT_FALSE(panel->gameObject()->activeSelf());
    EXPECT_TRUE(playMarked());
}

TEST_F(VersusMenu, ShortOfTheFeeNoPanelOpens) {
    // Adding the negative of the balance brings it to exactly 0, whatever the profile started
    // with.
    UserData::share->AddMoney(MoneyType::Coin, -UserData::share->Coin());
    OpenMenu();
    EXPECT_FALSE(select->SelectScene(*court));
    world.Step();
    EXPECT_FALSE(select->matchPanel->gameObject()->activeSelf());
}

TEST_F(VersusMenu, AWholeMatchFromTheCardToTheResult) {
    UserData::share->AddMoney(MoneyType::Coin, 500);
    OpenMenu();
    const int coins = UserData::share->Coin();
    std::vector<std::string> shown;
    // The subscription has to outlive the match. Messages are collected in a list, so a result
    // announced twice would fail the comparison below.
    EventSubscription<const std::string&> result{PlayOutcome::resultShown, [&](const std::string& m) { shown.push_back(m); }};
    // The card's play control, pressed through the real pointer path.
    select->pages[0]->playButton->onClick.Raise();
    ASSERT_TRUE(RunUntil([&] { return world.engine().engine.activeScene() == "S1"; }, 10.0));
    // The fee has been taken by the time the court is the active scene, the counterpart of leaving
    // early, which costs nothing.
    EXPECT_EQ(UserData::share->Coin(), coins - court->classicCfg.entryFee.num);
    // The hand is created once the court is active, so that it plays there and not in the menu.
    GameObject* hand = GameObject::Create("Bot");
    hand->AddComponent<SwipeBot>()->skill = 0.9f;
    ASSERT_TRUE(RunUntil([&] { return !shown.empty(); }, 140.0));
    EXPECT_EQ(shown, std::vector<std::string>{"versus"});
    // StartMatch was not used here, so the fixture's pointer is still null and is filled in now.
    match = dynamic_cast<ClassicModeController*>(GameController::share);
    ASSERT_NE(match, nullptr);
    EXPECT_TRUE(match->isOver());
    // Shots on both sides show that the match was really played and did not merely run down its
    // clock.
    EXPECT_GT(match->player()->shots, 10);
    EXPECT_GT(match->rival()->shots, 10);
    const auto report = StateReport::Collect()["versus"];
    EXPECT_EQ(report["court"], "S1");
    EXPECT_EQ(report["fee"], court->classicCfg.entryFee.num);
    EXPECT_EQ(report["players"].size(), 2u);
    EXPECT_EQ(report["winner"], match->IsPlayerWin() ? "player" : "opponent");
}

}  // namespace
}  // namespace swish

namespace swish {
namespace {

TEST_F(VersusMenu, ACardTurnsToItsRulesAndBackWhenAnotherPageShows) {
    OpenMenu();
    ClassicScenePage* card = select->pages[0];
    // The centre is taken in screen coordinates, as the pointer events need, while the card still
    // shows its front.
    const glm::vec2 at = EnsureRect(card->rulesButton->gameObject())->ScreenRect().center();
    // A finger's tap: pressed on one frame, released on the next.
    int phase = 0;
    // The hook runs once per frame: frame 0 presses, frame 1 releases and later frames do nothing.
    // It captures phase and at by reference, so it is removed before they go out of scope.
    const auto hook = world.engine().engine.AddHook(EnginePhase::Input, [&] {
        if (phase == 0) Input::FeedPointerDown(at);
        if (phase == 1) Input::FeedPointerUp(at);
        ++phase;
    });
    world.engine().RunFor(0.6);
    world.engine().engine.RemoveHook(hook);
    EXPECT_TRUE(card->showingBack());
    // The rules button lies on a card that can also start a match, so the tap must turn the card
    // without opening the match panel.
    EXPECT_FALSE(select->matchPanel->gameObject()->activeSelf());
    EXPECT_TRUE(card->backSide->activeSelf());
    EXPECT_NE(card->backDescLabel->text.find(std::to_string(court->classicCfg.gameTime)), std::string::npos);
    // Page 0 is told that page 1 is now showing, and must return to its front without a tap of its
    // own.
    select->OnPageChanged(1);
    world.engine().RunFor(0.6);
    EXPECT_FALSE(card->showingBack());
    EXPECT_TRUE(card->frontSide->activeSelf());
}

}  // namespace
}  // namespace swish

namespace swish {
namespace {

TEST_F(ClassicCourt, PauseHoldsTheClockAndLeavingGoesToTheCourtSelection) {
    StartMatch();
    const int left = match->LeftTime();
    ClassicUIManager::share->OpenPause();
    EXPECT_TRUE(match->IsMatchPaused());
    // Frames go on running during the pause, which lets the panel appear, while the match clock
    // must not lose a second.
    world.engine().RunFor(3.0);
    EXPECT_TRUE(ClassicUIManager::share->pausePanel->activeSelf());
    EXPECT_EQ(match->LeftTime(), left);
    ClassicUIManager::share->ContinuBtnCallback();
    EXPECT_FALSE(match->IsMatchPaused());
    // The time left is compared in whole seconds, so play has to go on for more than one before
    // the drop is certain to show.
    world.engine().RunFor(2.2);
    EXPECT_LT(match->LeftTime(), left);
    EXPECT_FALSE(ClassicUIManager::share->pausePanel->activeSelf());
    ClassicUIManager::share->OpenPause();
    ClassicUIManager::share->MenuBtnCallback();
    world.Step(2);
    EXPECT_EQ(world.engine().engine.activeScene(), VersusScenes::k_MenuScene);
    EXPECT_NE(ClassicSelectPanel::share, nullptr);
}

// Leaving a championship match from its pause leaves the championship for the main page.
TEST_F(ClassicCourt, LeavingAChampionshipMatchFromItsPauseGoesToTheMainPage) {
    // StartMatch would set the classic mode, so the steps are repeated here with the tournament
    // mode and a championship core that already knows its court.
    CSMatchCore* core = CSMatchCore::AddCSMatchCore();
    core->court = court;
    world.Step();
    GameGlobal::playMode = ControllerMode::Tournament;
    GameGlobal::sceneData = court;
    world.engine().engine.LoadScene("S1");
    world.Step(3);
    world.engine().RunFor(3.2);
    ASSERT_NE(GameController::share, nullptr);
    ASSERT_TRUE(GameController::share->IsGameStarted());
    ClassicUIManager::share->OpenPause();
    ClassicUIManager::share->MenuBtnCallback();
    // The destination is chosen inside the callback, so it can be read at once; the scene change
    // and the end of the championship core need the frames that follow.
    EXPECT_EQ(GameGlobal::mainMenuType, MainMenuType::MAIN);
    world.Step(2);
    EXPECT_EQ(CSMatchCore::share, nullptr);
    // The mode is global and outlives this test, so it is put back for whatever runs next in the
    // process.
    GameGlobal::playMode = ControllerMode::Classic;
}

namespace {
// The glyph beside an amount: the "Icon" next to it, or the one on its chip's disc.
std::string CurrencyGlyphBeside(const Text* amount) {
    // The label must have a parent, because the icon is looked for among its siblings.
    Transform* row = amount->transform()->parent();
    Transform* icon = row->Find("Icon");
    if (!icon) icon = row->Find("IconDisc/Icon");
    // Without an icon a readable text comes back, so the comparison fails with a clear message
    // instead of reading through a null pointer.
    return icon ? icon->gameObject()->GetComponent<Text>()->text : std::string("(no icon)");
}
}  // namespace

// A prize or a fee is drawn with its own currency's icon and colour: a cash court never reads as coins.
TEST_F(VersusMenu, CourtAmountsCarryTheirCurrency) {
    OpenMenu();
    const GameSceneProfile* coin = VersusScenes::Court("S1");
    const GameSceneProfile* cash = VersusScenes::Court("S5");
    ASSERT_TRUE(coin && cash);
    // These two assertions guard the premise: if the courts' currencies were ever configured
    // alike, the checks below would no longer tell coins from cash.
    ASSERT_EQ(coin->classicCfg.prize.type, MoneyType::Coin);
    ASSERT_EQ(cash->classicCfg.prize.type, MoneyType::Cash);
    for (ClassicScenePage* page : select->pages) {
        const bool isCash = page->_pf == cash;
        // Profiles are compared by address, and pages for the other courts are passed over.
        if (page->_pf != coin && !isCash) continue;
        SCOPED_TRACE(page->_pf->SceneName());
        EXPECT_EQ(page->prizeLabel->text, FormatN0(page->_pf->classicCfg.prize.num));
        EXPECT_EQ(CurrencyGlyphBeside(page->prizeLabel), isCash ? UiIcon::Cash : UiIcon::Coin);
        EXPECT_EQ(CurrencyGlyphBeside(page->backPrizeLabel), isCash ? UiIcon::Cash : UiIcon::Coin);
        EXPECT_EQ(page->prizeLabel->color, isCash ? UiColor::Cash : UiColor::Coin);
    }
    ClassicScenePageManager* list = select->olderList;
    ASSERT_NE(list, nullptr);
    list->Open();
    world.Step();
    ASSERT_EQ(list->pages.size(), 5u);
    EXPECT_EQ(CurrencyGlyphBeside(list->pages[0]->prizeLabel), UiIcon::Coin);
    // The older list keeps the courts in order, so index 0 is S1 and index 4 is S5.
    EXPECT_EQ(CurrencyGlyphBeside(list->pages[4]->prizeLabel), UiIcon::Cash);
    EXPECT_EQ(list->pages[4]->prizeLabel->text, FormatN0(cash->classicCfg.prize.num));
}

// The older court list: each card names its court with its real fee, prize and game time, and
// opens that court's match panel.
TEST_F(VersusMenu, TheOlderCourtListOpensTheChosenCourtsMatchPanel) {
    // Enough coins for a dearer court than the first, since a short balance would keep the match
    // panel closed.
    UserData::share->AddMoney(MoneyType::Coin, 5000);
    OpenMenu();
    ClassicScenePageManager* list = select->olderList;
    ASSERT_NE(list, nullptr);
    list->Open();
    world.Step();
    ASSERT_EQ(list->pages.size(), 5u);
    const GameSceneProfile* gym = VersusScenes::Court("S2");
    ASSERT_NE(gym, nullptr);
    ScenePage* card = list->pages[1];
    EXPECT_NE(card->feeLabel->text.find(FormatN0(gym->classicCfg.entryFee.num)), std::string::npos) << card->feeLabel->text;
    // The leading space stops a match inside a longer number: " 60 seconds" is not found in "160
    // seconds".
    EXPECT_NE(card->descLabel->text.find(" " + std::to_string(gym->classicCfg.gameTime) + " seconds"), std::string::npos)
        << card->descLabel->text;

    card->OnClick();
    world.Step();
    EXPECT_FALSE(list->gameObject()->activeSelf());
    EXPECT_TRUE(select->matchPanel->gameObject()->activeSelf());
    // The panel must hold the profile of the card clicked, although OpenMenu had set S1 as the
    // current court.
    EXPECT_EQ(select->matchPanel->_pf, gym);
    EXPECT_EQ(select->_pageIndex, 1) << "the selection turns to the court chosen";
}

TEST_F(VersusMenu, ReplayOpensTheMatchPanelOrTheSelectionWhenShort) {
    for (const bool rich : {true, false}) {
        // The second pass takes away the entire balance, including the 500 coins added by the
        // first, so it opens the menu with nothing.
        UserData::share->AddMoney(MoneyType::Coin, rich ? 500 : -UserData::share->Coin());
        GameGlobal::sceneData = court;
        GameGlobal::mainMenuType = MainMenuType::CLASSIC_MATCH;
        world.engine().engine.LoadScene(VersusScenes::k_MenuScene);
        world.Step(3);
        ASSERT_NE(ClassicSelectPanel::share, nullptr);
        // The panel's state must equal the flag: open when the fee can be paid, closed with the
        // selection left showing when it cannot.
        EXPECT_EQ(ClassicSelectPanel::share->matchPanel->gameObject()->activeSelf(), rich) << rich;
    }
}

}  // namespace
}  // namespace swish
