// Weekly tasks: four goals drawn from a pool, fed by progress reports from every mode, claimed for
// a reward and replaced at once; claimed tasks fill a row of treasure boxes; all of it resets every
// Monday at local midnight.
#pragma once

#include <ctime>
#include <optional>
#include <string>
#include <vector>

#include "core/Event.h"
#include "core/Share.h"
#include "platform/runtime/Behaviour.h"
#include "player/GameItem.h"
#include "player/Money.h"
#include "rewards/TreasureBoxAssistant.h"

namespace swish {

class ConfigNode;

// One task of the pool. Its state lives in the preference store under keys stemmed by its id.
struct WeeklyTaskProfile {
    int id = 0;
    std::string desc;  // a note for maintainers; the shown text comes from localisation
    int target = 0;
    GameItemData bonus;

    int Progress() const;
    void SetProgress(int value);  // kept within 0 … target
    bool Showing() const;
    void SetShowing(bool value);
    bool InCD() const;
    // Starting a cooldown also stores its end, now + `renewSeconds`; ending one keeps the end.
    void SetInCD(bool value, int renewSeconds);
    std::time_t RenewCDEnd() const;  // now when never stored
    void SetRenewCDEnd(std::time_t end);
    bool IsFinished() const { return Progress() == target; }
    void Reset();  // progress 0, not shown, not cooling down

    std::string TextKey() const { return "Text/TaskDes/" + std::to_string(id); }
    std::string ProgressText() const { return std::to_string(Progress()) + "/" + std::to_string(target); }

    // Key stems, kept ready so progress reports build no strings.
    std::string k_showing, k_progress, k_inCD, k_renewCD;
    void MakeKeys();
};

// One of the week's boxes, filled by the count of claimed tasks.
struct TaskTreasureBox {
    int id = 0;
    int target = 0;
    std::vector<GameItemData> rewards;
    TreasureBoxProfile pf;
    GameMoney openNowCost;
    int openCD = 0;    // seconds of wait once full
    int reduceCD = 0;  // seconds one watched video removes

    int Progress() const;
    // Kept within 0 … target; filling the box starts its wait.
    void SetProgress(int value);
    bool Opened() const;
    void SetOpened(bool value);  // opening also ends the wait
    std::time_t OpenCDEnd() const;  // now when never stored; never more than openCD ahead
    void SetOpenCDEnd(std::time_t end);
    bool IsFinished() const { return Progress() == target; }
    bool InCD() const;
    int LeftSeconds() const;
    void StartCD();
    void ReduceCD();
    std::string CDString() const;  // "01H 02M 05S"
    void Reset();  // empty, unopened, no wait

    // The box widget's background: 0 filling, 1 full and waiting, 2 full and ready.
    int BackgroundIndex() const { return !IsFinished() ? 0 : InCD() ? 1 : 2; }
    std::string ProgressText() const { return std::to_string(Progress()) + "/" + std::to_string(target); }

    std::string k_progress, k_opened, k_cdEnd;
    void MakeKeys();
};

// The pool and the boxes as configured.
struct WeeklyTaskConfig {
    int taskShowMax = 4;
    int taskWeeklyMax = 28;
    int taskRenewCD = 3600;
    GameMoney renewCost;
    std::vector<WeeklyTaskProfile> profiles;
    std::vector<TaskTreasureBox> treasureBoxs;

    // Reads assets/config/weekly_tasks.json's form; the box looks come from `boxes`.
    static WeeklyTaskConfig Load(const ConfigNode& root, const TreasureBoxConfig& boxes);
};

// The outcome of a box or renewal request from the task screen.
enum class WeeklyTaskResult { Done, NotAllowed, NotEnoughMoney };

class WeeklyTaskAssistant : public Behaviour, public SharedInstance<WeeklyTaskAssistant> {
public:
    // Uses the configuration loaded by RewardCatalogues when none is given.
    WeeklyTaskAssistant();
    explicit WeeklyTaskAssistant(WeeklyTaskConfig config);

    void Awake() override;
    void OnDestroy() override;

    int taskShowMax = 4;
    int taskWeeklyMax = 28;
    int taskRenewCD = 3600;
    GameMoney renewCost;
    std::vector<WeeklyTaskProfile> profiles;
    std::vector<TaskTreasureBox> treasureBoxs;
    std::vector<WeeklyTaskProfile*> currentTasks;

    static constexpr const char* k_finishedCount = "task_finished_count";
    static constexpr const char* k_resetTime = "WeeklyTaskResetTime";

    // Progress report from the modes: the first shown task with this id gathers `n`, unless it is
    // finished or cooling down. Costs a look at the four shown tasks.
    void UpdateTask(int id, int n);
    // A lost versus match: the shown task's progress goes back to 0 unless it is finished.
    void ResetTask(int id);

    WeeklyTaskProfile* GetNewTask();
    void ReplaceCurrent(WeeklyTaskProfile* oldTask, WeeklyTaskProfile* newTask);
    void UpdateProgress();
    int FinishedCount() const;
    int GetLeftTime() const;
    std::string GetLeftTimeString() const;
    // Resets the week when its time is up (and on the very first start); true when it did.
    bool CheckTime();
    void ResetAll();
    void RefreshCurrent();
    bool HasFinished() const;
    bool HasTreasureBox() const;
    WeeklyTaskProfile* GetProfileByType(int id);
    // The week's bar: claimed tasks out of taskWeeklyMax.
    std::string WeekProgressText() const;
    float WeekFill() const;

    // The task screen's actions.
    // Claims a finished shown task: grants and shows its bonus, replaces it, counts it for the
    // week. Returns the replacement, or nullptr when the task cannot be claimed.
    WeeklyTaskProfile* ClaimTask(WeeklyTaskProfile* task);
    // Replaces a shown task by a new draw; the old one is reset.
    WeeklyTaskProfile* Renew(WeeklyTaskProfile* task);
    bool CanPayRenew() const;
    // Replaces an unfinished shown task for `renewCost`; short money opens the no-more-money dialog.
    WeeklyTaskResult PaidRenew(WeeklyTaskProfile* task, WeeklyTaskProfile** replacement = nullptr);
    // Opens a full, unopened box whose wait is over: grants the rewards and shows the opening.
    WeeklyTaskResult OpenBox(TaskTreasureBox& box);
    // Opens a full, unopened box at once, paying `openNowCost` while it is still waiting.
    WeeklyTaskResult OpenBoxNow(TaskTreasureBox& box);
    // The box dialog's video button: asks the bridge for a video while the box waits and one is
    // ready. The dialog listens for the watched video while it is active and then calls ReduceBoxCD.
    bool AskBoxVideo(const TaskTreasureBox& box);
    // A watched video shortens the wait of a full box that is still waiting.
    WeeklyTaskResult ReduceBoxCD(TaskTreasureBox& box);

    // Raised after the week was reset by CheckTime, so an open screen shows the new tasks.
    static inline Event<> EventWeekReset;

private:
    // The stored reset moment, no later than the coming Monday; none when never stored.
    std::optional<std::time_t> ResetMoment() const;
    void GrantBox(TaskTreasureBox& box);

    std::time_t _resetMoment = 0;  // the stored reset moment, kept so reports need not parse it
    EventHandle _progressHandle = 0;
    bool _subscribed = false;
};

}  // namespace swish
