/*
 * Keeps task and box state in PlayerPrefs under keys built from ids, while the objects in memory
 * hold the configuration and the list of shown tasks. A progress report reaches UpdateTask, which
 * raises the stored progress of a shown task; ClaimTask pays out a finished one, draws a
 * replacement and raises the weekly count, and that count fills the boxes. CheckTime compares the
 * stored reset moment with the clock and wipes all of this when the week is over. Awake has to run
 * before reports count, because it rebuilds the shown list from the stored flags and then
 * subscribes. currentTasks holds pointers into profiles, so profiles must not grow, shrink or be
 * reordered afterwards.
 */
#include "rewards/WeeklyTaskAssistant.h"

#include <algorithm>
#include <set>

#include "core/Log.h"
#include "core/ProgressEvents.h"
#include "core/Random.h"
#include "platform/assets/Config.h"
#include "platform/clock/Clock.h"
#include "platform/prefs/PlayerPrefs.h"
#include "rewards/RewardCatalogues.h"
#include "rewards/RewardItems.h"
#include "rewards/RewardTime.h"

namespace swish {

// ---- WeeklyTaskProfile ----

void WeeklyTaskProfile::MakeKeys() {
    // Id 7 gives "Task_Progress_7" and so on. Changing an id or a prefix abandons the state
    // players already have stored under the old key.
    const std::string stem = std::to_string(id);
    k_showing = "Task_Showing_" + stem;
    k_progress = "Task_Progress_" + stem;
    k_inCD = "Task_InCD_" + stem;
    k_renewCD = "Task_RenewCD_" + stem;
}

int WeeklyTaskProfile::Progress() const { return PlayerPrefs::GetInt(k_progress, 0); }

// IsFinished tests for equality with target, so the clamp is what lets an overshoot finish the
// task: with target 3, progress 2 and a report of 5, 3 is stored, not 7.
void WeeklyTaskProfile::SetProgress(int value) { PlayerPrefs::SetInt(k_progress, std::clamp(value, 0, target)); }

bool WeeklyTaskProfile::Showing() const { return PlayerPrefs::GetBool(k_showing); }

void WeeklyTaskProfile::SetShowing(bool value) { PlayerPrefs::SetBool(k_showing, value); }

bool WeeklyTaskProfile::InCD() const { return PlayerPrefs::GetBool(k_inCD); }

void WeeklyTaskProfile::SetInCD(bool value, int renewSeconds) {
    PlayerPrefs::SetBool(k_inCD, value);
    if (value) SetRenewCDEnd(Clock::Now() + renewSeconds);
}

std::time_t WeeklyTaskProfile::RenewCDEnd() const { return RewardTime::ReadMoment(k_renewCD, Clock::Now()); }

void WeeklyTaskProfile::SetRenewCDEnd(std::time_t end) { RewardTime::StoreMoment(k_renewCD, end); }

void WeeklyTaskProfile::Reset() {
    SetProgress(0);
    SetShowing(false);
    SetInCD(false, 0);
}

// ---- TaskTreasureBox ----

void TaskTreasureBox::MakeKeys() {
    const std::string stem = std::to_string(id);
    k_progress = "TaskBox_Progress_" + stem;
    k_opened = "TaskBox_Opened_" + stem;
    k_cdEnd = "TaskBox_CDEnd_" + stem;
}

int TaskTreasureBox::Progress() const { return PlayerPrefs::GetInt(k_progress, 0); }

void TaskTreasureBox::SetProgress(int value) {
    // The wait starts only on the step from not full to full. With target 5, a count going from 4
    // to 5 starts it; a later count of 6 is clamped to 5 and leaves the running wait alone.
    const bool wasFull = IsFinished();
    PlayerPrefs::SetInt(k_progress, std::clamp(value, 0, target));
    if (!wasFull && IsFinished()) StartCD();
}

bool TaskTreasureBox::Opened() const { return PlayerPrefs::GetBool(k_opened); }

void TaskTreasureBox::SetOpened(bool value) {
    PlayerPrefs::SetBool(k_opened, value);
    // Storing now as the end makes InCD false, so an opened box shows no remaining wait. Passing
    // false leaves the stored end as it was.
    if (value) SetOpenCDEnd(Clock::Now());
}

std::time_t TaskTreasureBox::OpenCDEnd() const {
    // Never a longer wait than the box's own, whatever clock stored it; the nearer end is stored.
    const std::time_t stored = RewardTime::ReadMoment(k_cdEnd, Clock::Now());
    // openCD is the upper limit for the wait, so lowering it in the configuration also shortens
    // waits that are already running. Since LeftSeconds and InCD come through here, even a plain
    // query may write the preference.
    const std::time_t within = Clock::DeadlineWithin(stored, openCD);
    if (within != stored) RewardTime::StoreMoment(k_cdEnd, within);
    return within;
}

void TaskTreasureBox::SetOpenCDEnd(std::time_t end) { RewardTime::StoreMoment(k_cdEnd, end); }

int TaskTreasureBox::LeftSeconds() const { return RewardTime::SecondsUntil(OpenCDEnd()); }

bool TaskTreasureBox::InCD() const { return LeftSeconds() > 0; }

void TaskTreasureBox::StartCD() { SetOpenCDEnd(Clock::Now() + openCD); }

// The new end is counted from now, so a cut larger than the remaining wait simply ends it: with
// 600 seconds left and reduceCD 1800, the end lands 1200 seconds in the past.
void TaskTreasureBox::ReduceCD() { SetOpenCDEnd(Clock::Now() + LeftSeconds() - reduceCD); }

std::string TaskTreasureBox::CDString() const { return RewardTime::HmsTextUpper(LeftSeconds()); }

void TaskTreasureBox::Reset() {
    PlayerPrefs::SetInt(k_progress, 0);
    PlayerPrefs::SetBool(k_opened, false);
    SetOpenCDEnd(Clock::Now());
}

// ---- configuration ----

WeeklyTaskConfig WeeklyTaskConfig::Load(const ConfigNode& root, const TreasureBoxConfig& boxes) {
    WeeklyTaskConfig c;
    c.taskShowMax = root.Int("taskShowMax", 4);
    c.taskWeeklyMax = root.Int("taskWeeklyMax", 28);
    c.taskRenewCD = root.Int("taskRenewCD", 3600);
    if (c.taskShowMax < 1) root["taskShowMax"].Fail("a number of tasks of at least 1");
    if (c.taskWeeklyMax < 1) root["taskWeeklyMax"].Fail("a count of at least 1");
    if (c.taskRenewCD < 0) root["taskRenewCD"].Fail("seconds, not negative");
    if (root.Has("renewCost")) c.renewCost = RewardItems::ReadMoney(root["renewCost"]);

    // Ids must be unique because the preference keys are built from them; two tasks with one id
    // would share progress and flags.
    std::set<int> ids;
    for (const ConfigNode& n : root["tasks"].Items()) {
        WeeklyTaskProfile p;
        p.id = n["id"].Int();
        if (!ids.insert(p.id).second) n["id"].Fail("an id not used by another task");
        p.desc = n.String("desc", "");
        p.target = n["target"].Int();
        if (p.target < 1) n["target"].Fail("a target of at least 1");
        p.bonus = RewardItems::Read(n["bonus"]);
        // The task row shows its reward as an amount of money.
        if (p.bonus.item->itemtype != GameItemType::MONEY) n["bonus"]["itemtype"].Fail("MONEY");
        p.MakeKeys();
        c.profiles.push_back(std::move(p));
    }
    // A new task is drawn from those not shown, so the pool must always have one to spare.
    if (static_cast<int>(c.profiles.size()) < c.taskShowMax + 1)
        root["tasks"].Fail("at least taskShowMax + 1 (" + std::to_string(c.taskShowMax + 1) + ") tasks");

    std::set<int> boxIds;
    // Targets must rise strictly, and starting from 0 forces the first one to be at least 1. The
    // boxes therefore fill in list order as the weekly count grows.
    int previousTarget = 0;
    for (const ConfigNode& n : root["boxes"].Items()) {
        TaskTreasureBox b;
        b.id = n["id"].Int();
        if (!boxIds.insert(b.id).second) n["id"].Fail("an id not used by another box");
        b.target = n["target"].Int();
        if (b.target <= previousTarget) n["target"].Fail("a target above the previous box's");
        previousTarget = b.target;
        b.rewards = RewardItems::ReadList(n["rewards"]);
        if (b.rewards.empty()) n["rewards"].Fail("at least one reward");
        const auto type = static_cast<TreasureBoxType>(
            n["box"].OneOf({"BOX_1", "BOX_2", "BOX_3", "BOX_4", "BOX_5", "BOX_6"}));
        const TreasureBoxProfile* look = boxes.FindProfile(type);
        // The copy below dereferences look, so it counts on Fail not returning.
        if (!look) n["box"].Fail("a box type with a look in treasure_boxes.json");
        b.pf = *look;
        if (n.Has("openNowCost")) b.openNowCost = RewardItems::ReadMoney(n["openNowCost"]);
        b.openCD = n["openCD"].Int();
        b.reduceCD = n["reduceCD"].Int();
        if (b.openCD < 0) n["openCD"].Fail("seconds, not negative");
        if (b.reduceCD < 0) n["reduceCD"].Fail("seconds, not negative");
        b.MakeKeys();
        c.treasureBoxs.push_back(std::move(b));
    }
    return c;
}

// ---- WeeklyTaskAssistant ----

WeeklyTaskAssistant::WeeklyTaskAssistant() : WeeklyTaskAssistant(RewardCatalogues::Weekly()) {}

WeeklyTaskAssistant::WeeklyTaskAssistant(WeeklyTaskConfig config)
    : taskShowMax(config.taskShowMax),
      taskWeeklyMax(config.taskWeeklyMax),
      taskRenewCD(config.taskRenewCD),
      renewCost(config.renewCost),
      profiles(std::move(config.profiles)),
      treasureBoxs(std::move(config.treasureBoxs)) {
    // Load has made the keys already; this covers a configuration put together in code, whose
    // tasks would otherwise all read and write the same key.
    for (auto& p : profiles) p.MakeKeys();
    for (auto& b : treasureBoxs) b.MakeKeys();
}

void WeeklyTaskAssistant::Awake() {
    RegisterShare(this);
    // Must come before the flags are read: when the week is over it clears them, so the loop below
    // finds no old task and RefreshCurrent draws a full new set.
    CheckTime();
    currentTasks.clear();
    for (auto& p : profiles)
        if (p.Showing()) currentTasks.push_back(&p);
    // A shrunken pool or a changed show count must not leave more shown tasks than fit.
    while (static_cast<int>(currentTasks.size()) > taskShowMax) {
        // Reset also clears the stored showing flag; without that the dropped task would be picked
        // up again at the next start. Its progress is lost.
        currentTasks.back()->Reset();
        currentTasks.pop_back();
    }
    RefreshCurrent();
    // Subscribed last, so a report meets a complete list. The handler captures this, which is why
    // OnDestroy has to remove it.
    _progressHandle = ProgressEvents::EventTaskProgress.Add([this](int id, int n) { UpdateTask(id, n); });
    _subscribed = true;
}

void WeeklyTaskAssistant::OnDestroy() {
    if (_subscribed) ProgressEvents::EventTaskProgress.Remove(_progressHandle);
    _subscribed = false;
    UnregisterShare(this);
}

void WeeklyTaskAssistant::UpdateTask(int id, int n) {
    // A week that ended while the game kept running starts over before it counts anything.
    if (Clock::Now() >= _resetMoment && CheckTime()) RefreshCurrent();
    // The week check above compares against the cached moment first, so an ordinary report doesn't
    // read the stored one. After a reset the report counts towards the newly drawn tasks, if its
    // id is among them.
    for (WeeklyTaskProfile* task : currentTasks) {
        if (task->id != id) continue;
        if (!task->IsFinished() && !task->InCD()) task->SetProgress(task->Progress() + n);
        return;
    }
}

void WeeklyTaskAssistant::ResetTask(int id) {
    for (WeeklyTaskProfile* task : currentTasks) {
        if (task->id != id) continue;
        if (!task->IsFinished()) task->SetProgress(0);
        return;
    }
}

// Marks the drawn task as showing but doesn't put it in currentTasks; the caller has to do that,
// as RefreshCurrent and Renew do. Otherwise the same task could be drawn again.
WeeklyTaskProfile* WeeklyTaskAssistant::GetNewTask() {
    // Drawing among the tasks not shown is the same uniform draw as drawing again on a shown one,
    // without the loop.
    std::vector<WeeklyTaskProfile*> free;
    for (auto& p : profiles)
        if (std::find(currentTasks.begin(), currentTasks.end(), &p) == currentTasks.end()) free.push_back(&p);
    if (free.empty()) {
        Log("weekly tasks: the pool has no task left to draw");
        return nullptr;
    }
    WeeklyTaskProfile* task = free[static_cast<std::size_t>(Random::Range(0, static_cast<int>(free.size())))];
    task->SetShowing(true);
    return task;
}

void WeeklyTaskAssistant::ReplaceCurrent(WeeklyTaskProfile* oldTask, WeeklyTaskProfile* newTask) {
    auto it = std::find(currentTasks.begin(), currentTasks.end(), oldTask);
    // The new task takes the old one's slot, so the other tasks keep their positions.
    if (it != currentTasks.end()) *it = newTask;
}

void WeeklyTaskAssistant::UpdateProgress() {
    // Each box gets the full weekly count and clamps it to its own target. With targets 5 and 10,
    // a count of 7 shows 5/5 and 7/10.
    const int count = FinishedCount() + 1;
    PlayerPrefs::SetInt(k_finishedCount, count);
    for (auto& box : treasureBoxs) box.SetProgress(count);
}

int WeeklyTaskAssistant::FinishedCount() const { return PlayerPrefs::GetInt(k_finishedCount, 0); }

std::optional<std::time_t> WeeklyTaskAssistant::ResetMoment() const {
    const auto end = RewardTime::ReadMoment(k_resetTime);
    if (!end) return std::nullopt;
    // The week ends at the coming Monday at the latest: a reset moment stored by a clock that ran
    // ahead would hold the same tasks for as long as it ran. The nearer moment is stored.
    const std::time_t latest = RewardTime::NextWeeklyReset(Clock::Now());
    if (*end <= latest) return end;
    RewardTime::StoreMoment(k_resetTime, latest);
    return latest;
}

int WeeklyTaskAssistant::GetLeftTime() const {
    const auto end = ResetMoment();
    // A moment that was never stored counts as no time left, which is how CheckTime starts the
    // first week.
    return end ? RewardTime::SecondsUntil(*end) : 0;
}

std::string WeeklyTaskAssistant::GetLeftTimeString() const { return RewardTime::WeekLeftText(GetLeftTime()); }

// When it returns true, currentTasks is empty; Awake and UpdateTask call RefreshCurrent right
// after to fill it.
bool WeeklyTaskAssistant::CheckTime() {
    if (GetLeftTime() > 0) {
        _resetMoment = ResetMoment().value_or(Clock::Now());
        return false;
    }
    _resetMoment = RewardTime::NextWeeklyReset(Clock::Now());
    // Stored before the event is raised, so a listener that calls CheckTime again finds time left
    // and doesn't reset a second time.
    RewardTime::StoreMoment(k_resetTime, _resetMoment);
    ResetAll();
    EventWeekReset.Raise();
    return true;
}

// Finished tasks not yet claimed and full boxes not yet opened are cleared too, without granting
// their rewards.
void WeeklyTaskAssistant::ResetAll() {
    PlayerPrefs::SetInt(k_finishedCount, 0);
    currentTasks.clear();
    for (auto& p : profiles) p.Reset();
    for (auto& b : treasureBoxs) b.Reset();
}

void WeeklyTaskAssistant::RefreshCurrent() {
    while (static_cast<int>(currentTasks.size()) < taskShowMax) {
        WeeklyTaskProfile* task = GetNewTask();
        if (!task) return;
        currentTasks.push_back(task);
    }
}

bool WeeklyTaskAssistant::HasFinished() const {
    return std::any_of(currentTasks.begin(), currentTasks.end(), [](const WeeklyTaskProfile* t) { return t->IsFinished(); });
}

bool WeeklyTaskAssistant::HasTreasureBox() const {
    return std::any_of(treasureBoxs.begin(), treasureBoxs.end(),
                       [](const TaskTreasureBox& b) { return b.IsFinished() && !b.InCD() && !b.Opened(); });
}

WeeklyTaskProfile* WeeklyTaskAssistant::GetProfileByType(int id) {
    for (auto& p : profiles)
        if (p.id == id) return &p;
    return nullptr;
}

std::string WeeklyTaskAssistant::WeekProgressText() const {
    return std::to_string(FinishedCount()) + "/" + std::to_string(taskWeeklyMax);
}

float WeeklyTaskAssistant::WeekFill() const {
    // The count isn't capped at taskWeeklyMax, so the clamp keeps the bar within its range: 21 of
    // 28 gives 0.75, 30 of 28 gives 1.
    return taskWeeklyMax > 0 ? std::clamp(static_cast<float>(FinishedCount()) / static_cast<float>(taskWeeklyMax), 0.0f, 1.0f)
                             : 0.0f;
}

WeeklyTaskProfile* WeeklyTaskAssistant::ClaimTask(WeeklyTaskProfile* task) {
    if (!task || !task->IsFinished()) return nullptr;
    if (std::find(currentTasks.begin(), currentTasks.end(), task) == currentTasks.end()) return nullptr;
    // The bonus comes before Renew, which sets the progress back to 0. That reset also blocks a
    // second claim through the same pointer, since the task no longer counts as finished.
    RewardItems::GrantAndShow(task->bonus);
    WeeklyTaskProfile* replacement = Renew(task);
    UpdateProgress();
    return replacement;
}

// Charges nothing and doesn't look at whether the task is finished; ClaimTask and PaidRenew make
// those checks before calling it.
WeeklyTaskProfile* WeeklyTaskAssistant::Renew(WeeklyTaskProfile* task) {
    if (!task || std::find(currentTasks.begin(), currentTasks.end(), task) == currentTasks.end()) return nullptr;
    task->Reset();
    // The old task is still current while drawing, so it does not come straight back.
    WeeklyTaskProfile* replacement = GetNewTask();
    if (!replacement) return task;
    ReplaceCurrent(task, replacement);
    return replacement;
}

bool WeeklyTaskAssistant::CanPayRenew() const { return RewardItems::Balance(renewCost.type) >= renewCost.num; }

WeeklyTaskResult WeeklyTaskAssistant::PaidRenew(WeeklyTaskProfile* task, WeeklyTaskProfile** replacement) {
    // A finished task is refused so that its unclaimed bonus isn't thrown away. Payment comes
    // after these checks, so a refused request costs nothing.
    if (!task || task->IsFinished() ||
        std::find(currentTasks.begin(), currentTasks.end(), task) == currentTasks.end())
        return WeeklyTaskResult::NotAllowed;
    if (!RewardItems::Pay(renewCost)) return WeeklyTaskResult::NotEnoughMoney;
    WeeklyTaskProfile* next = Renew(task);
    if (replacement) *replacement = next;
    return WeeklyTaskResult::Done;
}

void WeeklyTaskAssistant::GrantBox(TaskTreasureBox& box) {
    // Marked opened before anything is granted, so a repeated request made while the rewards are
    // being shown is turned down by the Opened check.
    box.SetOpened(true);
    RewardItems::Grant(box.rewards);
    RewardItems::ShowBoxOpening(box.pf, box.rewards);
}

WeeklyTaskResult WeeklyTaskAssistant::OpenBox(TaskTreasureBox& box) {
    if (!box.IsFinished() || box.Opened() || box.InCD()) return WeeklyTaskResult::NotAllowed;
    GrantBox(box);
    return WeeklyTaskResult::Done;
}

WeeklyTaskResult WeeklyTaskAssistant::OpenBoxNow(TaskTreasureBox& box) {
    if (!box.IsFinished() || box.Opened()) return WeeklyTaskResult::NotAllowed;
    // Pay runs only while the box is waiting; once the wait is over the box opens free of charge.
    // A failed payment leaves the box and its wait unchanged.
    if (box.InCD() && !RewardItems::Pay(box.openNowCost)) return WeeklyTaskResult::NotEnoughMoney;
    GrantBox(box);
    return WeeklyTaskResult::Done;
}

// True means only that a video was requested. The wait doesn't change until ReduceBoxCD is called,
// and that checks the box again because the wait may have run out in the meantime.
bool WeeklyTaskAssistant::AskBoxVideo(const TaskTreasureBox& box) {
    if (!box.IsFinished() || box.Opened() || !box.InCD() || !RewardItems::HasVideo()) return false;
    RewardItems::ShowVideo(VideoForSomething::REDUCE_BOX_TIME);
    return true;
}

WeeklyTaskResult WeeklyTaskAssistant::ReduceBoxCD(TaskTreasureBox& box) {
    if (!box.IsFinished() || box.Opened() || !box.InCD()) return WeeklyTaskResult::NotAllowed;
    box.ReduceCD();
    return WeeklyTaskResult::Done;
}

}  // namespace swish
