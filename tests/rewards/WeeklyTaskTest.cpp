/*
 * Checks the keeper of the weekly tasks on a small config built here: drawing, counting, claiming,
 * renewing, the boxes and the new start at Monday midnight. Apart from the two tests that feed
 * refused pools to the loader, a test starts a keeper through the fixture, drives it with reports
 * or direct calls, moves the clock by hand and compares profiles, boxes, balances and saved
 * values. Saved state outlives a restart, but the keeper and its profiles do not, so pointers have
 * to be fetched again afterwards.
 */
#include <algorithm>
#include <set>
#include <string>

#include "core/ProgressEvents.h"
#include "core/Random.h"
#include "rewards/RewardTime.h"
#include "rewards/TreasureBoxAssistant.h"
#include "rewards/WeeklyTaskAssistant.h"
#include "RewardsFixture.h"

using namespace swish;
using namespace swish::test;

namespace {

const char* k_boxLooks = R"({
  "profiles": [{"type": "BOX_1", "chest": "Prefabs/TreasureBox/Box1", "sprite": "Box1"},
               {"type": "BOX_2", "chest": "Prefabs/TreasureBox/Box2", "sprite": "Box2"}],
  "rewardsPool": [{"itemtype": "MONEY", "itemID": "Coin", "itemNum": 10}],
  "rewardsCount": [{"type": "BOX_1", "count": 1}]
})";

// Ten tasks: id 6 is the versus streak, id 11 journey points with target 50; each pays 200 coins.
std::string Pool() {
    // Ten tasks for four places leave six hidden ones, so a claim or a paid renewal has something
    // to draw.
    std::string tasks;
    const int ids[] = {1, 2, 3, 4, 5, 6, 8, 9, 10, 11};
    for (int id : ids) {
        // The remaining ids get 5. Several tests report two steps to whichever task was drawn
        // first and need it unfinished, which holds even for id 6 with its 3; a target of 2 would
        // break them.
        const int target = id == 11 ? 50 : id == 6 ? 3 : 5;
        // The comma goes before every task but the first, which is known by the still empty
        // string, because JSON allows no trailing comma.
        tasks += std::string(tasks.empty() ? "" : ",") + "{\"id\": " + std::to_string(id) +
                 ", \"target\": " + std::to_string(target) +
                 ", \"bonus\": {\"itemtype\": \"MONEY\", \"itemID\": \"Coin\", \"itemNum\": 200}}";
    }
    // Three steps fill box 1 and leave box 2 at 3/6; six fill both. The tests repeat these prices,
    // waits and cuts as plain numbers, so change them together.
    return R"({"taskShowMax": 4, "taskWeeklyMax": 28, "taskRenewCD": 3600,
               "renewCost": {"type": "Coin", "num": 100}, "tasks": [)" + tasks + R"(],
               "boxes": [
                 {"id": 1, "target": 3, "box": "BOX_1", "rewards": [{"itemtype": "MONEY", "itemID": "Cash", "itemNum": 5}],
                  "openNowCost": {"type": "Cash", "num": 2}, "openCD": 600, "reduceCD": 300},
                 {"id": 2, "target": 6, "box": "BOX_2", "rewards": [{"itemtype": "MONEY", "itemID": "Coin", "itemNum": 1000},
                                                                    {"itemtype": "PROP", "itemID": "EXTRA_TIME", "itemNum": 2}],
                  "openNowCost": {"type": "Cash", "num": 5}, "openCD": 1800, "reduceCD": 600}]})";
}

// Gives the tests a keeper over the config above, and a way to bring a known task into view, since
// the shown ones are drawn at random.
class WeeklyTasks : public RewardsTest {
protected:
    WeeklyTaskConfig Config() {
        const TreasureBoxConfig looks = TreasureBoxConfig::Load(Text("treasure_boxes.json", k_boxLooks).root());
        return WeeklyTaskConfig::Load(Text("weekly_tasks.json", Pool()).root(), looks);
    }
    WeeklyTaskAssistant* Start() { return Add<WeeklyTaskAssistant>(Config()); }
    // The new keeper has to rebuild its state from what was saved. Pointers taken from the old one
    // are dead after this.
    WeeklyTaskAssistant* Restart() {
        RestartGame();
        return Start();
    }
    // Makes the task with `id` one of the shown ones (replacing the first shown task).
    WeeklyTaskProfile* Show(WeeklyTaskAssistant* keeper, int id) {
        WeeklyTaskProfile* task = keeper->GetProfileByType(id);
        // A task that is already shown stays in its place, so a caller cannot rely on finding it
        // at the front.
        if (std::find(keeper->currentTasks.begin(), keeper->currentTasks.end(), task) == keeper->currentTasks.end()) {
            // The old task is reset while front() still names it; after the swap front() is the
            // new one. The showing flag is set by hand because flag and list have to agree.
            keeper->currentTasks.front()->Reset();
            task->SetShowing(true);
            keeper->ReplaceCurrent(keeper->currentTasks.front(), task);
        }
        return task;
    }
    // A set drops duplicates, so its size matches that of currentTasks only if the shown ids all
    // differ.
    static std::set<int> ShownIds(const WeeklyTaskAssistant* keeper) {
        std::set<int> ids;
        for (const auto* t : keeper->currentTasks) ids.insert(t->id);
        return ids;
    }
};

TEST_F(WeeklyTasks, AFreshInstallResetsAtOnceAndShowsFourDistinctTasks) {
    Clock::Freeze(Monday(10));
    WeeklyTaskAssistant* keeper = Start();
    EXPECT_EQ(PlayerPrefs::GetString(WeeklyTaskAssistant::k_resetTime), "2026-12-28 00:00:00");
    EXPECT_EQ(keeper->currentTasks.size(), 4u);
    EXPECT_EQ(ShownIds(keeper).size(), 4u);
    for (const auto* t : keeper->currentTasks) {
        EXPECT_TRUE(t->Showing());
        EXPECT_EQ(t->Progress(), 0);
    }
    EXPECT_EQ(keeper->FinishedCount(), 0);
    // From Monday 10:00 to midnight are 14 hours, and Tuesday to Sunday add six days. The text
    // shows the same span in days, hours and minutes, padded to two digits.
    EXPECT_EQ(keeper->GetLeftTime(), 6 * 86400 + 14 * 3600);
    EXPECT_EQ(keeper->GetLeftTimeString(),
              "<color=#c3ff55>06</color> D <color=#c3ff55>14</color> H <color=#c3ff55>00</color> M");
}

TEST_F(WeeklyTasks, OnASundayTheResetIsTheNextDay) {
    Clock::Freeze(Clock::MakeLocal(2026, 12, 27, 18));
    Start();
    EXPECT_EQ(PlayerPrefs::GetString(WeeklyTaskAssistant::k_resetTime), "2026-12-28 00:00:00");
}

TEST_F(WeeklyTasks, ShownTasksAndProgressSurviveARestartWithinTheWeek) {
    WeeklyTaskAssistant* keeper = Start();
    const std::set<int> before = ShownIds(keeper);
    WeeklyTaskProfile* first = keeper->currentTasks.front();
    keeper->UpdateTask(first->id, 2);
    // The id is copied out because first points into the old keeper, which is gone after the
    // restart.
    const int id = first->id;
    Clock::Advance(2 * 86400.0);
    keeper = Restart();
    EXPECT_EQ(ShownIds(keeper), before);
    EXPECT_EQ(keeper->GetProfileByType(id)->Progress(), 2);
}

TEST_F(WeeklyTasks, ProgressStaysWithinZeroAndTheTarget) {
    WeeklyTaskAssistant* keeper = Start();
    WeeklyTaskProfile* points = Show(keeper, 11);
    points->SetProgress(45);
    // From 45, a step of 7 would give 52 and is cut to 50. The task is then finished, so -60
    // leaves 50 as well, where clamping alone would have given 0.
    struct Step {
        int n, expected;
    } steps[] = {{7, 50}, {3, 50}, {-60, 50}};  // a finished task gathers nothing more, either way
    for (const Step& s : steps) {
        keeper->UpdateTask(11, s.n);
        EXPECT_EQ(points->Progress(), s.expected) << s.n;
    }
    EXPECT_TRUE(points->IsFinished());
    EXPECT_TRUE(keeper->HasFinished());

    WeeklyTaskProfile* other = keeper->currentTasks.back();
    keeper->UpdateTask(other->id, -4);
    EXPECT_EQ(other->Progress(), 0);

    // A report for a task that is not shown changes nothing.
    WeeklyTaskProfile* hidden = nullptr;
    for (auto& p : keeper->profiles)
        if (!p.Showing()) hidden = &p;
    ASSERT_NE(hidden, nullptr);
    keeper->UpdateTask(hidden->id, 3);
    EXPECT_EQ(hidden->Progress(), 0);
}

TEST_F(WeeklyTasks, ACoolingDownTaskGathersNothing) {
    WeeklyTaskAssistant* keeper = Start();
    WeeklyTaskProfile* task = keeper->currentTasks.front();
    // Switching the cooldown on puts its end at now plus taskRenewCD. The end is compared exactly,
    // so the clock must stand still between the calls.
    task->SetInCD(true, keeper->taskRenewCD);
    EXPECT_EQ(task->RenewCDEnd(), Clock::Now() + 3600);
    // These steps are dropped and not saved up: the two reported after the cooldown give 2, not 4.
    keeper->UpdateTask(task->id, 2);
    EXPECT_EQ(task->Progress(), 0);
    task->SetInCD(false, keeper->taskRenewCD);
    EXPECT_EQ(task->RenewCDEnd(), Clock::Now() + 3600);  // ending the cooldown keeps its end
    keeper->UpdateTask(task->id, 2);
    EXPECT_EQ(task->Progress(), 2);
}

TEST_F(WeeklyTasks, AVersusDefeatResetsTheStreakUnlessItIsFinished) {
    WeeklyTaskAssistant* keeper = Start();
    WeeklyTaskProfile* streak = Show(keeper, 6);
    // Two of three steps are lost on a reset. With the third in, the task is finished and the same
    // call leaves 3, so it can still be claimed.
    keeper->UpdateTask(6, 2);
    keeper->ResetTask(6);
    EXPECT_EQ(streak->Progress(), 0);
    keeper->UpdateTask(6, 3);
    keeper->ResetTask(6);
    EXPECT_EQ(streak->Progress(), 3);
}

TEST_F(WeeklyTasks, ReportsFromLowerServicesArriveThroughTheProgressEvent) {
    WeeklyTaskAssistant* keeper = Start();
    WeeklyTaskProfile* task = keeper->currentTasks.front();
    const int id = task->id;
    ProgressEvents::EventTaskProgress.Raise(id, 2);
    EXPECT_EQ(task->Progress(), 2);
    RestartGame();  // the keeper is gone: a report reaches nobody and breaks nothing
    ProgressEvents::EventTaskProgress.Raise(id, 2);
    // Zero shows that the subscription ended with its keeper; a leftover one would call into a
    // destroyed object.
    EXPECT_EQ(ProgressEvents::EventTaskProgress.Count(), 0u);
}

TEST_F(WeeklyTasks, ClaimingPaysReplacesAndFillsTheBoxes) {
    WeeklyTaskAssistant* keeper = Start();
    TaskTreasureBox& small = keeper->treasureBoxs[0];
    // Each round finishes and claims the task in slot 1, which adds 200 coins and one step to both
    // boxes. The slot is read anew each time because the claim has put another task there.
    for (int claim = 1; claim <= 3; ++claim) {
        WeeklyTaskProfile* task = keeper->currentTasks[1];
        EXPECT_EQ(keeper->ClaimTask(task), nullptr) << "an unfinished task cannot be claimed";
        keeper->UpdateTask(task->id, task->target);
        // Noted before the claim, to show that the replacement is not a second copy of a task
        // still on show.
        const std::set<int> othersBefore = [&] {
            std::set<int> s = ShownIds(keeper);
            s.erase(task->id);
            return s;
        }();
        WeeklyTaskProfile* replacement = keeper->ClaimTask(task);
        ASSERT_NE(replacement, nullptr);
        EXPECT_NE(replacement, task);
        EXPECT_EQ(keeper->currentTasks[1], replacement);
        EXPECT_EQ(othersBefore.count(replacement->id), 0u);
        EXPECT_EQ(replacement->Progress(), 0);
        EXPECT_FALSE(task->Showing());
        EXPECT_EQ(task->Progress(), 0);
        EXPECT_EQ(user().Coin(), 200 * claim);
        EXPECT_EQ(keeper->FinishedCount(), claim);
        for (auto& box : keeper->treasureBoxs) EXPECT_EQ(box.Progress(), std::min(claim, box.target));
        EXPECT_EQ(keeper->ClaimTask(task), nullptr) << "a claimed task cannot be claimed twice";
    }
    EXPECT_TRUE(small.IsFinished());
    EXPECT_TRUE(small.InCD());
    // The index is 0 while a box fills, 1 while it is full and waiting, and 2 once it can be
    // opened.
    EXPECT_EQ(small.BackgroundIndex(), 1);
    EXPECT_EQ(keeper->treasureBoxs[1].BackgroundIndex(), 0);
    EXPECT_EQ(keeper->treasureBoxs[1].ProgressText(), "3/6");
    EXPECT_EQ(keeper->WeekProgressText(), "3/28");
    // The wait starts with the step that fills the box, here the third claim, and lasts openCD
    // seconds.
    EXPECT_EQ(small.OpenCDEnd(), Clock::Now() + 600);
    EXPECT_EQ(small.CDString(), "00H 10M 00S");
    EXPECT_FALSE(keeper->HasTreasureBox());  // full but still waiting
    Clock::Advance(600);
    EXPECT_TRUE(keeper->HasTreasureBox());
    EXPECT_EQ(small.BackgroundIndex(), 2);
}

TEST_F(WeeklyTasks, BoxesOpenOnlyWhenFullAndPayToSkipTheWait) {
    WeeklyTaskAssistant* keeper = Start();
    TaskTreasureBox& box = keeper->treasureBoxs[0];
    // There is no cash either, yet the answer is NotAllowed: a box that is not full is refused
    // before its price is looked at.
    EXPECT_EQ(keeper->OpenBox(box), WeeklyTaskResult::NotAllowed);
    EXPECT_EQ(keeper->OpenBoxNow(box), WeeklyTaskResult::NotAllowed);
    // Adds the step a claim would add but pays no task reward, so the balances below come from the
    // box alone.
    for (int i = 0; i < 3; ++i) keeper->UpdateProgress();
    ASSERT_TRUE(box.IsFinished());

    EXPECT_EQ(keeper->OpenBox(box), WeeklyTaskResult::NotAllowed);  // still waiting
    EXPECT_EQ(keeper->OpenBoxNow(box), WeeklyTaskResult::NotEnoughMoney);
    EXPECT_FALSE(box.Opened());
    EXPECT_EQ(user().Cash(), 0);

    user().AddMoney(MoneyType::Cash, 3);
    EXPECT_EQ(keeper->OpenBoxNow(box), WeeklyTaskResult::Done);
    EXPECT_TRUE(box.Opened());
    EXPECT_FALSE(box.InCD());
    EXPECT_EQ(user().Cash(), 3 - 2 + 5);  // paid 2, got the box's 5
    EXPECT_EQ(keeper->OpenBoxNow(box), WeeklyTaskResult::NotAllowed);  // once a week
    EXPECT_EQ(user().Cash(), 6);
}

TEST_F(WeeklyTasks, AReadyBoxOpensFreeWithItsWholeContents) {
    WeeklyTaskAssistant* keeper = Start();
    TaskTreasureBox& big = keeper->treasureBoxs[1];
    for (int i = 0; i < 6; ++i) keeper->UpdateProgress();
    Clock::Advance(1800);
    // Read beforehand and compared as differences, so neither value has to start at zero.
    const int extraTime = user().GetPropNum(PropType::EXTRA_TIME);
    const int opened = TestBoxPanel::opened;
    EXPECT_EQ(keeper->OpenBox(big), WeeklyTaskResult::Done);
    EXPECT_EQ(TestBoxPanel::opened, opened + 1);
    EXPECT_EQ(TestBoxPanel::lastLook.type, TreasureBoxType::BOX_2);
    EXPECT_EQ(TestBoxPanel::lastRewards.size(), 2u);
    EXPECT_TRUE(ShownItems().empty()) << "the chest shows the rewards, not the item dialog";
    EXPECT_EQ(user().Coin(), 1000);
    EXPECT_EQ(user().GetPropNum(PropType::EXTRA_TIME), extraTime + 2);
}

TEST_F(WeeklyTasks, AWatchedVideoShortensTheWait) {
    WeeklyTaskAssistant* keeper = Start();
    TaskTreasureBox& box = keeper->treasureBoxs[0];
    EXPECT_EQ(keeper->ReduceBoxCD(box), WeeklyTaskResult::NotAllowed);
    for (int i = 0; i < 3; ++i) keeper->UpdateProgress();
    Clock::Advance(500);  // 100 s left
    EXPECT_EQ(box.LeftSeconds(), 100);
    EXPECT_EQ(keeper->ReduceBoxCD(box), WeeklyTaskResult::Done);
    // The cut is not limited to the time left: 100 - 300 puts the end 200 s into the past, which
    // counts as over.
    EXPECT_EQ(box.OpenCDEnd(), Clock::Now() - 200);
    EXPECT_FALSE(box.InCD());
    EXPECT_EQ(keeper->OpenBox(box), WeeklyTaskResult::Done);

    // A longer wait loses reduceCD seconds per video.
    TaskTreasureBox& big = keeper->treasureBoxs[1];
    // The three steps above counted for this box too, so three more make six and start its own
    // wait.
    for (int i = 0; i < 3; ++i) keeper->UpdateProgress();
    EXPECT_EQ(big.LeftSeconds(), 1800);
    keeper->ReduceBoxCD(big);
    EXPECT_EQ(big.LeftSeconds(), 1200);
}

TEST_F(WeeklyTasks, PaidRenewalNeedsTheMoneyAndAnUnfinishedTask) {
    WeeklyTaskAssistant* keeper = Start();
    WeeklyTaskProfile* task = keeper->currentTasks[2];
    keeper->UpdateTask(task->id, 1);
    // This set includes the task itself, so the check against it below also rules out drawing the
    // same task again.
    const auto before = ShownIds(keeper);
    EXPECT_FALSE(keeper->CanPayRenew());
    EXPECT_EQ(keeper->PaidRenew(task), WeeklyTaskResult::NotEnoughMoney);
    EXPECT_EQ(ShownIds(keeper), before);
    EXPECT_EQ(task->Progress(), 1);

    user().AddMoney(MoneyType::Coin, 150);
    WeeklyTaskProfile* replacement = nullptr;
    EXPECT_EQ(keeper->PaidRenew(task, &replacement), WeeklyTaskResult::Done);
    ASSERT_NE(replacement, nullptr);
    EXPECT_EQ(keeper->currentTasks[2], replacement);
    EXPECT_EQ(before.count(replacement->id), 0u);
    EXPECT_EQ(user().Coin(), 50);
    EXPECT_EQ(task->Progress(), 0);
    EXPECT_FALSE(task->Showing());

    keeper->UpdateTask(replacement->id, replacement->target);
    // Only 50 coins are left, less than the price of 100, yet the answer is NotAllowed: being
    // finished is checked before the money.
    EXPECT_EQ(keeper->PaidRenew(replacement), WeeklyTaskResult::NotAllowed);  // claim it instead
}

TEST_F(WeeklyTasks, TheWeekEndsAtMondayMidnightEvenWithTheGameRunning) {
    WeeklyTaskAssistant* keeper = Start();
    for (int i = 0; i < 3; ++i) keeper->UpdateProgress();
    WeeklyTaskProfile* task = keeper->currentTasks.front();
    keeper->UpdateTask(task->id, 2);
    int resets = 0;
    // The lambda refers to the local counter. Being declared after it, the subscription is
    // destroyed first.
    EventSubscription<> onReset(WeeklyTaskAssistant::EventWeekReset, [&] { ++resets; });

    Clock::Freeze(Clock::MakeLocal(2026, 12, 27, 23, 59, 59));  // Sunday night: still this week
    EXPECT_FALSE(keeper->CheckTime());
    EXPECT_EQ(keeper->GetLeftTime(), 1);

    Clock::Advance(1);
    // Fixes the draw that the reset is about to make.
    Random::Seed(99);
    keeper->UpdateTask(task->id, 1);  // the first report of the new week starts the week over
    EXPECT_EQ(resets, 1);
    EXPECT_EQ(keeper->FinishedCount(), 0);
    EXPECT_EQ(keeper->currentTasks.size(), 4u);
    for (auto& box : keeper->treasureBoxs) {
        EXPECT_EQ(box.Progress(), 0);
        EXPECT_FALSE(box.Opened());
        EXPECT_FALSE(box.InCD());
    }
    int shownCount = 0;
    for (auto& p : keeper->profiles) {
        shownCount += p.Showing() ? 1 : 0;
        const bool current = std::find(keeper->currentTasks.begin(), keeper->currentTasks.end(), &p) != keeper->currentTasks.end();
        EXPECT_EQ(p.Showing(), current);
        // The reported task may be drawn again and count its step in the new week, so zero is
        // demanded of the hidden tasks alone.
        if (!current) {
            EXPECT_EQ(p.Progress(), 0);
        }
    }
    EXPECT_EQ(shownCount, 4);
    EXPECT_EQ(PlayerPrefs::GetString(WeeklyTaskAssistant::k_resetTime), "2027-01-04 00:00:00");

    // A screen that checks the time on its own frame sees no second reset.
    EXPECT_FALSE(keeper->CheckTime());
    EXPECT_EQ(resets, 1);
}

TEST_F(WeeklyTasks, AWeekThatEndedWhileTheGameWasClosedResetsAtStart) {
    WeeklyTaskAssistant* keeper = Start();
    keeper->UpdateProgress();
    // Nine days pass one Monday midnight, 28 December, so the new end is the Monday after it. The
    // start alone must notice this, without a call of CheckTime.
    Clock::Advance(9 * 86400.0);
    keeper = Restart();
    EXPECT_EQ(keeper->FinishedCount(), 0);
    EXPECT_EQ(keeper->treasureBoxs[0].Progress(), 0);
    EXPECT_EQ(PlayerPrefs::GetString(WeeklyTaskAssistant::k_resetTime), "2027-01-04 00:00:00");
}

TEST_F(WeeklyTasks, TaskRewardsAreMoneyAsTheirRowShowsThem) {
    const TreasureBoxConfig looks = TreasureBoxConfig::Load(Text("treasure_boxes.json", k_boxLooks).root());
    std::string pool = Pool();
    const std::string coin = R"({"itemtype": "MONEY", "itemID": "Coin", "itemNum": 200})";
    // find() hits the first match, the bonus of the first task, hence index 0 in the expected
    // path. The text must equal that in Pool() letter for letter; without a match replace() would
    // throw outside the try block.
    pool.replace(pool.find(coin), coin.size(), R"({"itemtype": "PROP", "itemID": "EXTRA_TIME", "itemNum": 1})");
    try {
        WeeklyTaskConfig::Load(Text("weekly_tasks.json", pool).root(), looks);
        FAIL() << "a prop reward was accepted";
    } catch (const ConfigError& e) {
        EXPECT_EQ(e.jsonPath, "/tasks/0/bonus/itemtype");
    }
}

TEST_F(WeeklyTasks, PoolsTooSmallToDrawFromAreRefused) {
    const TreasureBoxConfig looks = TreasureBoxConfig::Load(Text("treasure_boxes.json", k_boxLooks).root());
    // Four tasks for four places leave none to put in for a claimed one. The fault lies in the
    // number of tasks, so the error names the list and no single entry.
    const std::string fourTasks = R"({"taskShowMax": 4, "tasks": [
        {"id": 1, "target": 1, "bonus": {"itemtype": "MONEY", "itemID": "Coin", "itemNum": 1}},
        {"id": 2, "target": 1, "bonus": {"itemtype": "MONEY", "itemID": "Coin", "itemNum": 1}},
        {"id": 3, "target": 1, "bonus": {"itemtype": "MONEY", "itemID": "Coin", "itemNum": 1}},
        {"id": 4, "target": 1, "bonus": {"itemtype": "MONEY", "itemID": "Coin", "itemNum": 1}}], "boxes": []})";
    try {
        WeeklyTaskConfig::Load(Text("weekly_tasks.json", fourTasks).root(), looks);
        FAIL() << "a pool without a spare task was accepted";
    } catch (const ConfigError& e) {
        EXPECT_EQ(e.jsonPath, "/tasks");
    }
}

}  // namespace

#include "platform/runtime/StateReport.h"
#include "rewards/RewardCatalogues.h"

namespace {

TEST_F(WeeklyTasks, TheRunReportShowsTheShownTasks) {
    WeeklyTaskAssistant* keeper = Start();
    keeper->UpdateTask(keeper->currentTasks[0]->id, 1);
    AddRewardReportSection();
    const auto j = StateReport::Collect()["rewards"];
    ASSERT_TRUE(j.contains("weeklyTasks"));
    ASSERT_EQ(j["weeklyTasks"]["tasks"].size(), 4u);
    EXPECT_EQ(j["weeklyTasks"]["tasks"][0]["id"], keeper->currentTasks[0]->id);
    EXPECT_EQ(j["weeklyTasks"]["tasks"][0]["progress"], 1);
    EXPECT_EQ(j["weeklyTasks"]["boxes"].size(), 2u);
    // Only the weekly keeper was started in this test, so the daily rewards have nothing to
    // report.
    EXPECT_FALSE(j.contains("daily")) << "only services that exist report";
}

}  // namespace
