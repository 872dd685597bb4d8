/*
 * Loads the numbered mission list, words the missions for display, and carries out playing,
 * collecting and skipping them. Progress is two flags per mission in PlayerPrefs: finished, and
 * done with. Collect and Skip both end by setting the second one, which takes the mission off the
 * visible list. The keys contain the id, and ids follow configuration order, so moving a mission
 * within the configuration attaches saved progress to a different one.
 */
#include "rewards/Task.h"

#include <algorithm>
#include <cctype>

#include "session/GameGlobal.h"
#include "platform/assets/Config.h"
#include "platform/prefs/PlayerPrefs.h"
#include "player/Money.h"
#include "rewards/RewardItems.h"

namespace swish {

namespace {

// The text before and after the target number.
struct Wording {
    const char* phrase;
    const char* unit;
};

// Indexed by TaskTargetType 1 … 14.
const Wording k_wordings[] = {
    {"Score at least", "points"},       {"Exactly score", "points"},
    {"Goals at least", "times"},        {"Clear goals at least", "times"},
    {"Hit hoop & goals", "times"},      {"Goals more than", "combos"},
    {"Clear goals more than", "combos"}, {"Get any bonus", "times"},
    {"Collect +2P bonus", "times"},     {"Collect +4P bonus", "times"},
    {"Collect +6P bonus", "times"},     {"Collect ball bonus", "times"},
    {"Collect time bonus", "times"},    {"Failed shoot not more than", "times"},
};

// LoadConfig casts a name's position in these three lists straight to the enum, so their order
// must match the enum values. k_bonusNames starts at Coin = 0, which leaves None = -1 without a
// name to configure.
const std::vector<std::string> k_targetNames = {
    "None",     "ScoreAtLeast", "ScoreExactly", "GoalsAtLeast", "ClearGoalsAtLeast",
    "HoopGoals", "MaxCombos",   "ClearCombos",  "Bonus",        "Bonus_2P",
    "Bonus_4P", "Bonus_6P",     "Bonus_Ball",   "Bonus_Time",   "FailedShots"};
const std::vector<std::string> k_singleNames = {"CHALLENGE", "ARCADE",     "TIME_ATTACK",
                                                "NOT_MISS",  "FREE_THROW", "THREE_POINT"};
const std::vector<std::string> k_bonusNames = {"Coin", "Cash", "Xp"};

const char* ModeSuffix(SingleType type) {
    switch (type) {
        case SingleType::CHALLENGE: return " in challenge mode";
        case SingleType::ARCADE: return " in arcade mode";
        case SingleType::TIME_ATTACK: return " in time attack mode";
        case SingleType::NOT_MISS: return " in not miss mode";
        case SingleType::FREE_THROW: return " in free throw mode";
        case SingleType::THREE_POINT: return " in 3 point mode";
        default: return "";
    }
}

// Stored as "True" / "False", read without regard to case; anything else is false.
bool ReadFlagText(const std::string& key) {
    std::string text = PlayerPrefs::GetString(key, "false");
    // The unsigned char parameter matters: tolower is undefined for negative values other than
    // EOF, which a plain char can hold.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text == "true";
}

}  // namespace

// MaxCombos is 6 and so takes k_wordings[5]: with target 3 in arcade mode the text reads "Goals
// more than 3 combos in arcade mode", the number wrapped in a colour tag. A type outside 1 to 14
// leaves just the mode suffix, with its leading space.
std::string TaskProfile::Describe() const {
    std::string s;
    const int t = static_cast<int>(targetType);
    if (t >= 1 && t <= 14) {
        const Wording& w = k_wordings[t - 1];
        s = std::string(w.phrase) + " <color=#c3ff55>" + std::to_string(target) + "</color> " + w.unit;
    }
    return s + ModeSuffix(singleType);
}

bool TaskProfile::Finished() const { return ReadFlagText("Mission_" + std::to_string(id)); }

// Can be const because the flag lives in PlayerPrefs and not in the object; copies of a profile
// with the same id share it.
void TaskProfile::SetFinished(bool value) const {
    PlayerPrefs::SetString("Mission_" + std::to_string(id), value ? "True" : "False");
}

bool TaskProfile::GetBonus() const { return ReadFlagText("Mission_GetBonus_" + std::to_string(id)); }

void TaskProfile::SetGetBonus(bool value) const {
    PlayerPrefs::SetString("Mission_GetBonus_" + std::to_string(id), value ? "True" : "False");
}

Catalogue<TaskProfile>& Task::all() {
    // Created on first use, so other static initialisers can call this without depending on
    // initialisation order.
    static Catalogue<TaskProfile> catalogue;
    return catalogue;
}

void Task::LoadConfig(const ConfigNode& root) {
    // Profiles gather here first and reach the catalogue after the loop and the check for an empty
    // list.
    std::vector<TaskProfile> list;
    for (const ConfigNode& n : root["missions"].Items()) {
        TaskProfile p;
        p.singleType = static_cast<SingleType>(n["singleType"].OneOf(k_singleNames));
        p.targetType = static_cast<TaskTargetType>(n["targetType"].OneOf(k_targetNames));
        if (p.targetType == TaskTargetType::None) n["targetType"].Fail("a target kind other than None");
        p.target = n["target"].Int();
        // "Not more than 0 failed shots" is a fair mission; every other kind needs something to reach.
        if (p.target < (p.targetType == TaskTargetType::FailedShots ? 0 : 1)) n["target"].Fail("a target of at least 1");
        p.bonusType = static_cast<TaskBonusType>(n["bonusType"].OneOf(k_bonusNames));
        p.bonusCount = n["bonusCount"].Int();
        if (p.bonusCount < 1) n["bonusCount"].Fail("a bonus of at least 1");
        p.skipCost = n["skipCost"].Int();
        if (p.skipCost < 0) n["skipCost"].Fail("a price of at least 0");
        list.push_back(p);
    }
    if (list.empty()) root["missions"].Fail("at least one mission");
    // Ids run from 1 without gaps; VisibleMissions counts on that when it walks them page by page.
    int id = 1;
    for (auto& p : list) {
        p.id = id;
        all().Register(id++, p);
    }
}

// With 14 missions and itemMax 6 the pages are 1-6, 7-12 and 13-14. If 1-6 and 8 are done with,
// the result is 7, 9, 10, 11, 12; page three stays hidden until page two is cleared. Finished
// missions whose bonus is still waiting are kept, so they can be collected. The pointers refer to
// catalogue entries.
std::vector<const TaskProfile*> Task::VisibleMissions(int itemMax) {
    std::vector<const TaskProfile*> rows;
    if (all().Empty() || itemMax < 1) return rows;
    const int count = static_cast<int>(all().Count());
    for (int first = 1; first <= count; first += itemMax) {
        const int last = std::min(first + itemMax - 1, count);
        for (int id = first; id <= last; ++id) {
            const TaskProfile* p = all().Find(id);
            if (p && !p->GetBonus()) rows.push_back(p);
        }
        if (!rows.empty()) break;
    }
    return rows;
}

// Stores the address of `task` here and in GameManager, so pass a catalogue entry and not a
// temporary or local copy.
void TaskManager::Go(const TaskProfile& task) {
    currentTask = &task;
    if (GameManager::share) {
        GameManager::share->currentTask = &task;
        GameManager::share->singleModeType = task.singleType;
    }
    GameGlobal::playMode = ControllerMode::Single;
}

MissionResult TaskManager::Collect(const TaskProfile& task) {
    if (!task.Finished() || task.GetBonus()) return MissionResult::NotAllowed;
    // Set before the grant, so a repeated call is refused and the bonus is paid out once.
    task.SetGetBonus(true);
    switch (task.bonusType) {
        case TaskBonusType::Coin: RewardItems::Grant(GameMoney(MoneyType::Coin, task.bonusCount)); break;
        case TaskBonusType::Cash: RewardItems::Grant(GameMoney(MoneyType::Cash, task.bonusCount)); break;
        case TaskBonusType::Xp: RewardItems::AddExp(task.bonusCount); break;
        case TaskBonusType::None: break;
    }
    return MissionResult::Done;
}

MissionResult TaskManager::Skip(const TaskProfile& task) {
    // A finished mission is collected, never skipped away.
    if (task.GetBonus() || task.Finished()) return MissionResult::NotAllowed;
    // Payment comes before the mark: when it fails, the mission stays open and unchanged. A
    // skipped mission is never marked finished here, so Collect refuses it on both of its tests.
    if (!RewardItems::Pay(GameMoney(MoneyType::Coin, task.skipCost), UserData::WhenShort::Silent))
        return MissionResult::NotEnoughMoney;
    task.SetGetBonus(true);
    return MissionResult::Done;
}

std::string TaskManager::SkipQuestion(const TaskProfile& task) {
    return "Are you sure to pay  <color=#c3ff55>" + std::to_string(task.skipCost) +
           "</color>  coins to skip this mission?";
}

}  // namespace swish
