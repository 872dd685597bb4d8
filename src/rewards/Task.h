// Missions: a fixed, numbered list of single-mode challenges, each a target to reach in one of the
// single modes. The single-mode controller marks a mission finished; its bonus is then collected
// from the mission list, or the mission is skipped for coins.
#pragma once

#include <string>
#include <vector>

#include "core/Catalogue.h"
#include "core/Share.h"
#include "platform/runtime/Behaviour.h"
#include "session/GameManager.h"

namespace swish {

class ConfigNode;

enum class TaskTargetType : int {
    None = 0,
    ScoreAtLeast = 1,
    ScoreExactly = 2,
    GoalsAtLeast = 3,
    ClearGoalsAtLeast = 4,
    HoopGoals = 5,
    MaxCombos = 6,
    ClearCombos = 7,
    Bonus = 8,
    Bonus_2P = 9,
    Bonus_4P = 10,
    Bonus_6P = 11,
    Bonus_Ball = 12,
    Bonus_Time = 13,
    FailedShots = 14,
};

enum class TaskBonusType : int { None = -1, Coin = 0, Cash = 1, Xp = 2 };

class TaskProfile {
public:
    int id = 0;
    SingleType singleType = SingleType::NONE;
    TaskTargetType targetType = TaskTargetType::None;
    int target = 0;
    TaskBonusType bonusType = TaskBonusType::None;
    int bonusCount = 0;
    int skipCost = 0;

    // "Score at least <color=#c3ff55>30</color> points in time attack mode".
    std::string Describe() const;
    // The row's heading: "Mission 3".
    std::string Title() const { return "Mission " + std::to_string(id); }

    // The mission has been accomplished.
    bool Finished() const;
    void SetFinished(bool value) const;
    // The mission is done with: its bonus collected, or skipped.
    bool GetBonus() const;
    void SetGetBonus(bool value) const;
};

// The mission list: ids 1 … N in configuration order.
class Task {
public:
    static Catalogue<TaskProfile>& all();
    // Reads assets/config/missions.json's form into `all` (an id already present is kept).
    static void LoadConfig(const ConfigNode& root);

    // The missions the list screen shows: those not yet done of the first page of `itemMax` ids
    // that still has any; empty when every mission is done with.
    static std::vector<const TaskProfile*> VisibleMissions(int itemMax = 6);
};

enum class MissionResult { Done, NotAllowed, NotEnoughMoney };

// Keeps the mission being played and carries out the mission list's actions.
class TaskManager : public Behaviour, public SharedInstance<TaskManager> {
public:
    void Awake() override { RegisterShare(this); }
    void Start() override { currentTask = nullptr; }
    void OnDestroy() override { UnregisterShare(this); }

    const TaskProfile* currentTask = nullptr;

    // Go: the mission becomes the one to play, in its single mode; the court is then entered as
    // for any single-mode match.
    void Go(const TaskProfile& task);
    // Collects a finished mission's bonus: coins, cash, or experience.
    static MissionResult Collect(const TaskProfile& task);
    // Skips an open mission for its `skipCost` coins; with fewer coins nothing changes.
    static MissionResult Skip(const TaskProfile& task);
    // The skip confirmation's question.
    static std::string SkipQuestion(const TaskProfile& task);
};

}  // namespace swish
