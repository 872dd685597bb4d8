/*
 * Runs the mission, achievement and reward centre screens and the menu badges against the shared
 * services that hold their state. A test brings a task, rung or gift to the point where it can be
 * claimed, mostly by updating its service directly, then taps the button and checks the balance,
 * the profile and the widgets together. Steps between a change and its check give the widgets a
 * frame to catch up. Reward dialogs are closed before the next tap, and static hooks that a test
 * sets are cleared at its end.
 */
#include <gtest/gtest.h>

#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"
#include "player/UserData.h"
#include "player/store/ShopManager.h"
#include "ui/UiKit.h"
#include "player/JourneyProgress.h"
#include "rewards/AchievementPanel.h"
#include "rewards/MissionPanel.h"
#include "rewards/RewardCenterDialog.h"
#include "rewards/RewardCore.h"
#include "session/GameGlobal.h"
#include "session/GameManager.h"
#include "support/EconomyWorld.h"

using namespace swish;
using test::EconomyWorld;

namespace {

struct TaskWorld : EconomyWorld {
    TaskWorld() { canvas = Canvas::Create("screens", 50)->transform(); }
    MissionPanel* OpenMissions(int tab) {
        MissionPanel::Open(canvas, tab);
        engine().RunFor(0.4);
        return MissionPanel::share;
    }
    // Asserting first keeps the back key from acting on the screen below when no dialog is open. A
    // failed ASSERT leaves only this helper: the test is marked as failed, but its caller runs on.
    void CloseTopDialog() {
        ASSERT_FALSE(Dialogs().empty());
        Back();
        Step(2);
    }
    Transform* canvas = nullptr;
};

}  // namespace

TEST(MissionPanel, AClaimedWeeklyTaskIsReplacedAndFillsTheBoxWhichOpensAfterItsWait) {
    TaskWorld w;
    WeeklyTaskAssistant& weekly = *WeeklyTaskAssistant::share;
    MissionPanel* panel = w.OpenMissions(0);
    ASSERT_NE(panel, nullptr);
    ASSERT_EQ(panel->weekly->items.size(), weekly.currentTasks.size());
    // A reference, so the later checks read the live box as claims fill it.
    TaskTreasureBox& first = weekly.treasureBoxs.front();
    // A target of zero would skip the claiming loop, and without a wait the box would never be
    // seen in its cooldown.
    ASSERT_GT(first.target, 0);
    ASSERT_GT(first.openCD, 0);

    for (int claimed = 1; claimed <= first.target; ++claimed) {
        WeeklyTaskItem* item = panel->weekly->items[0];
        // Kept before the claim, because the row stays and its task pointer is swapped for a new
        // task.
        WeeklyTaskProfile* task = item->task;
        weekly.UpdateTask(task->id, task->target);
        w.Step();
        ASSERT_TRUE(item->claimButton->gameObject()->activeInHierarchy());
        EXPECT_FALSE(item->renew.button->gameObject()->activeInHierarchy());
        w.Tap(item->claimButton->gameObject());
        EXPECT_NE(item->task, task) << "a claimed task is replaced at once";
        // Each claim adds one to the finished count and one to the box: with a target of 3, the
        // passes end at 1, 2 and 3, and the third fills it.
        EXPECT_EQ(weekly.FinishedCount(), claimed);
        EXPECT_EQ(first.Progress(), claimed);
        w.CloseTopDialog();  // the reward shown
    }
    ASSERT_TRUE(first.IsFinished());
    ASSERT_TRUE(first.InCD());
    WeeklyTaskTreasureBox* widget = panel->weekly->boxes.front();
    EXPECT_TRUE(widget->waitPanel->activeInHierarchy());

    // While it waits, a tap opens its dialog, which cannot open it for too little money.
    w.Tap(widget->gameObject());
    ASSERT_EQ(w.Dialogs(), std::vector<std::string>{"WeeklyTask_TreasureBoxDialog"});
    w.CloseTopDialog();
    EXPECT_FALSE(first.Opened());

    const long long coins = UserData::share->Coin();
    // One second beyond the wait, so the check does not sit on the boundary.
    w.Wait(first.openCD + 1);
    w.Step();
    EXPECT_TRUE(widget->openPanel->activeInHierarchy());
    // The same tap that brought up the dialog during the wait now opens the box itself.
    w.Tap(widget->gameObject());
    EXPECT_TRUE(first.Opened());
    EXPECT_TRUE(widget->openedPanel->activeInHierarchy());
    // Not a strict rise, since the contents need not include coins.
    EXPECT_GE(UserData::share->Coin(), coins);
    EXPECT_FALSE(w.Dialogs().empty()) << "the opening shows the contents";
}

TEST(MissionPanel, AWaitingBoxOpensAtOnceForItsPrice) {
    TaskWorld w;
    WeeklyTaskAssistant& weekly = *WeeklyTaskAssistant::share;
    TaskTreasureBox& box = weekly.treasureBoxs.front();
    // Fills the box directly, without claiming tasks, and before the panel is opened, so that its
    // widget is first shown already waiting.
    box.SetProgress(box.target);
    ASSERT_TRUE(box.InCD());
    MissionPanel* panel = w.OpenMissions(0);
    // Exactly the price, so the balance must end at zero after OpenNow.
    UserData::share->AddMoney(box.openNowCost.type, box.openNowCost.num);
    w.Tap(panel->weekly->boxes.front()->gameObject());
    GameObject* dialog = EconomyWorld::Find("WeeklyTask_TreasureBoxDialog");
    ASSERT_NE(dialog, nullptr);
    w.Tap(EconomyWorld::FindUnder(dialog, "OpenNow"));
    EXPECT_TRUE(box.Opened());
    EXPECT_EQ(UserData::share->GetMoney(box.openNowCost.type), 0);
    EXPECT_EQ(EconomyWorld::Find("WeeklyTask_TreasureBoxDialog"), nullptr);
}

TEST(MissionPanel, AMissionsGoStartsItsModeAndACollectedOrSkippedMissionLeavesTheList) {
    TaskWorld w;
    std::vector<int> started;
    // Stands in for the real start of a mission and only notes its id. The lambda holds a
    // reference to the local vector, so the hook must be cleared before the test returns.
    TaskPanel::startMission = [&](const TaskProfile& m) { started.push_back(m.id); };
    MissionPanel* panel = w.OpenMissions(1);
    ASSERT_FALSE(panel->missions->items.empty());
    TaskItem* first = panel->missions->items.front();
    const TaskProfile* mission = first->task;
    w.Tap(first->goButton->gameObject());
    EXPECT_EQ(started, std::vector<int>{mission->id});
    EXPECT_EQ(GameManager::share->currentTask, mission);
    EXPECT_EQ(GameManager::share->singleModeType, mission->singleType);
    EXPECT_EQ(GameGlobal::playMode, ControllerMode::Single);

    // Finished: collected once, then gone from the list.
    mission->SetFinished(true);
    panel->missions->RefreshList();
    w.Step();
    // Looked up again after RefreshList, because the row found earlier may no longer be the one
    // that shows this mission.
    TaskItem* done = panel->missions->items.front();
    ASSERT_NE(done->collectButton, nullptr);
    // Coins and cash are added together so that the check holds whichever of the two the bonus
    // pays.
    const int before = UserData::share->Coin() + UserData::share->Cash();
    w.Tap(done->collectButton->gameObject());
    EXPECT_TRUE(mission->GetBonus());
    EXPECT_GE(UserData::share->Coin() + UserData::share->Cash(), before);
    for (TaskItem* i : panel->missions->items) EXPECT_NE(i->task, mission);

    // Skipping costs coins, after a question; short of coins it leads to the coin store.
    TaskItem* next = panel->missions->items.front();
    const TaskProfile* skipped = next->task;
    // The first try has to fail for lack of coins, so whatever the purse holds here, the bonus
    // collected above included, must be below skipCost.
    w.Tap(next->skipButton->gameObject());
    GameObject* question = EconomyWorld::Find("Dialog_Confirm");
    ASSERT_NE(question, nullptr);
    w.Tap(EconomyWorld::FindUnder(question, "Confirm"));
    EXPECT_FALSE(skipped->GetBonus());
    ASSERT_NE(ShopManager::share, nullptr);
    EXPECT_TRUE(ShopManager::share->ShopIsShowing());
    EXPECT_TRUE(w.Dialogs().empty()) << "the question does not stand over the store";
    w.Back();
    w.Step(2);
    EXPECT_FALSE(ShopManager::share->ShopIsShowing());
    // Adds the full price on top of what is already there, so the second try can pay whatever the
    // balance was.
    UserData::share->AddMoney(MoneyType::Coin, skipped->skipCost);
    w.Tap(next->skipButton->gameObject());
    question = EconomyWorld::Find("Dialog_Confirm");
    ASSERT_NE(question, nullptr);
    w.Tap(EconomyWorld::FindUnder(question, "Confirm"));
    EXPECT_TRUE(skipped->GetBonus());
    EXPECT_EQ(EconomyWorld::Find("Dialog_Confirm"), nullptr);
    for (TaskItem* i : panel->missions->items) EXPECT_NE(i->task, skipped);
    // The hook is static and would outlive the vector it refers to.
    TaskPanel::startMission = nullptr;
}

TEST(AchievementPanel, TheFiguresShowTheirValuesFromTheFirstOpening) {
    TaskWorld w;
    // Two different numbers, so figures that were swapped would show up.
    AchievementPanel::starCount = [] { return 7; };
    AchievementPanel::versusPlayed = [] { return 3; };
    AchievementPanel::Open(w.canvas);
    // A single step, without the usual 0.4 s, because the figures must be right as soon as the
    // panel appears.
    w.Step();
    AchievementPanel* panel = AchievementPanel::share;
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->starsText->text, "7");
    EXPECT_EQ(panel->versusText->text, "3");
    EXPECT_EQ(panel->stageText->text, std::to_string(JourneyProgress::Stage()));
    AchievementPanel::starCount = nullptr;
    AchievementPanel::versusPlayed = nullptr;
}

TEST(AchievementPanel, RungsAreCollectedOneAfterAnotherAndCollectableRowsComeFirst) {
    TaskWorld w;
    AchievementAssistant& a = *AchievementAssistant::share;
    AchievementProfile* bank = a.GetProfileByType(AchievementType::BANK_SHOT);
    ASSERT_NE(bank, nullptr);
    ASSERT_GE(bank->targets.size(), 2u);
    // Passes the second target in one go, so two rungs wait at once: with targets of 5 and 10, the
    // value would be 11.
    a.UpdateAchievement(AchievementType::BANK_SHOT, bank->targets[1].target + 1);
    AchievementPanel::Open(w.canvas);
    w.engine().RunFor(0.4);
    AchievementPanel* panel = AchievementPanel::share;
    AchievementItem* row = nullptr;
    // The row is found by its profile and not by position, since its place in the list is what is
    // checked next.
    for (AchievementItem* i : panel->items)
        if (i->profile == bank) row = i;
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->transform()->GetSiblingIndex(), 0) << "the collectable row leads the list";

    // Read before the claim, which moves the profile on to its next rung.
    const GameMoney first = bank->targets[0].bonus;
    const int had = UserData::share->GetMoney(first.type);
    w.Tap(row->claimButton->gameObject());
    EXPECT_EQ(UserData::share->GetMoney(first.type), had + first.num);
    // The level is the rung being worked on, so it reads 2 after the first claim and 3 after the
    // second.
    EXPECT_EQ(bank->Lv(), 2);
    w.CloseTopDialog();
    EXPECT_TRUE(row->claimButton->gameObject()->activeInHierarchy()) << "the second rung is reached too";
    w.Tap(row->claimButton->gameObject());
    EXPECT_EQ(bank->Lv(), 3);
    w.CloseTopDialog();
    EXPECT_FALSE(row->claimButton->gameObject()->activeInHierarchy());
    EXPECT_EQ(row->progressText->text, bank->ProgressText());
}

TEST(Badges, ShowWhileSomethingWaitsAndClearOnceCollected) {
    TaskWorld w;
    Canvas* menu = Canvas::Create("menu", 0);
    // Entries are 100 units high and 200 apart, so they do not overlap: the middle one spans -50
    // to 50 and the upper one 150 to 250.
    auto entry = [&](const char* name, float y) { return UiKit::Rect(menu->transform(), name, {0.5f, 0.5f}, {100, 100}, {0, y}); };
    MessageAssistant* badges = MessageAssistant::Attach(entry("Profile", 200), entry("Missions", 0), entry("Gifts", -200));
    w.Step(2);
    // A fresh player: the coin gift is ready, nothing else.
    EXPECT_FALSE(badges->userInfoTag->activeSelf());
    EXPECT_FALSE(badges->missionTag->activeSelf());
    EXPECT_TRUE(badges->rewardCenterTag->activeSelf());

    // Calls the service with no dialog open, so the badge has to follow the gift's state and not a
    // button press.
    RewardCore::share->CoinBtnCallback();
    w.Step(2);
    EXPECT_FALSE(badges->rewardCenterTag->activeSelf()) << "the cash gift needs a video, and none is ready yet";

    AchievementAssistant& a = *AchievementAssistant::share;
    AchievementProfile* clean = a.GetProfileByType(AchievementType::CLEAN_SHOT);
    // Reaching the current target makes a rung collectable, which is what lights the profile
    // badge.
    a.UpdateAchievement(AchievementType::CLEAN_SHOT, clean->CurrentTarget());
    WeeklyTaskProfile* task = WeeklyTaskAssistant::share->currentTasks.front();
    WeeklyTaskAssistant::share->UpdateTask(task->id, task->target);
    w.Step(2);
    EXPECT_TRUE(badges->userInfoTag->activeSelf());
    EXPECT_TRUE(badges->missionTag->activeSelf());

    // Collected through the services again: each badge must clear once its own reward is taken.
    a.GetBonus(*clean);
    WeeklyTaskAssistant::share->ClaimTask(task);
    w.Step(2);
    EXPECT_FALSE(badges->userInfoTag->activeSelf());
    EXPECT_FALSE(badges->missionTag->activeSelf());
}

TEST(RewardCenter, TheCoinGiftIsTakenOnceAndCountsDownUntilItIsReadyAgain) {
    TaskWorld w;
    RewardCore& rc = *RewardCore::share;
    GameObject* d = w.pop->PopRewardCenterDialog();
    ASSERT_NE(d, nullptr);
    w.engine().RunFor(0.4);
    auto* centre = d->GetComponent<RewardCenter>();
    ASSERT_TRUE(EconomyWorld::Interactable(centre->coinButton->gameObject()));
    w.Tap(centre->coinButton->gameObject());
    // An exact match with freeCoin relies on the player starting without coins.
    EXPECT_EQ(UserData::share->Coin(), rc.freeCoin);
    w.CloseTopDialog();
    EXPECT_FALSE(EconomyWorld::Interactable(centre->coinButton->gameObject()));
    EXPECT_TRUE(centre->coinCountdown->gameObject()->activeInHierarchy());
    // The full cooldown is still expected here, so closing the dialog must not have taken a
    // visible second off the countdown.
    EXPECT_EQ(centre->coinCountdown->text, GameGlobal::SwitchSecondsToHmsTimeString(rc.freeCoinCd));
    // A press during the countdown must leave the balance at one gift.
    w.Tap(centre->coinButton->gameObject());
    EXPECT_EQ(UserData::share->Coin(), rc.freeCoin);
    w.Wait(rc.freeCoinCd);
    // The button is refreshed by a frame, not by the clock moving alone.
    w.Step();
    EXPECT_TRUE(EconomyWorld::Interactable(centre->coinButton->gameObject()));
}
