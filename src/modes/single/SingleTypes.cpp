/*
 * Names variants and mission targets, judges missions from the player's counters, and applies goal
 * scoring, meter drain and bonus timing. Nothing is kept here between calls: scores live in the
 * GamePlayer, the bonus on show in the HoopCore, and both step functions advance a clock owned by
 * the caller. ScoreHoopGoal writes hoop bonuses into the same counts that JudgeMission reads, so a
 * goal has to be scored before the mission is judged.
 */
#include "modes/single/SingleTypes.h"

#include <array>

#include "shooting/GamePlayer.h"
#include "shooting/HoopCore.h"

namespace swish {

namespace {
// Indexed by the numeric value of SingleType, so the entries must keep the enum's order; the two
// tables below follow the same rule for their enums.
constexpr std::array<const char*, 6> k_Names = {"CHALLENGE", "ARCADE",     "TIME_ATTACK",
                                                "NOT_MISS",  "FREE_THROW", "THREE_POINT"};
constexpr std::array<const char*, 6> k_Titles = {"Challenge", "Arcade",     "Time Attack",
                                                 "Not Miss",  "Free Throw", "Three Point"};
constexpr std::array<const char*, 15> k_TargetNames = {
    "None",     "ScoreAtLeast", "ScoreExactly", "GoalsAtLeast", "ClearGoalsAtLeast",
    "HoopGoals", "MaxCombos",   "ClearCombos",  "Bonus",        "Bonus_2P",
    "Bonus_4P", "Bonus_6P",     "Bonus_Ball",   "Bonus_Time",   "FailedShots"};
}  // namespace

const char* SingleTypeName(SingleType type) {
    const int i = static_cast<int>(type);
    return i >= 0 && i < static_cast<int>(k_Names.size()) ? k_Names[i] : "NONE";
}

std::optional<SingleType> ParseSingleType(const std::string& name) {
    for (std::size_t i = 0; i < k_Names.size(); ++i)
        if (name == k_Names[i]) return static_cast<SingleType>(i);
    return std::nullopt;
}

std::string SingleTypeTitle(SingleType type) {
    const int i = static_cast<int>(type);
    return i >= 0 && i < static_cast<int>(k_Titles.size()) ? k_Titles[i] : "";
}

const char* TaskTargetTypeName(TaskTargetType type) {
    const int i = static_cast<int>(type);
    return i >= 0 && i < static_cast<int>(k_TargetNames.size()) ? k_TargetNames[i] : "None";
}

MissionVerdict JudgeMission(const TaskProfile& task, const GamePlayer& p) {
    const int target = task.target;
    auto reached = [](bool met) { return met ? MissionVerdict::Finished : MissionVerdict::Open; };
    auto bonuses = [&p](BoardBonusType type) {
        const auto it = p.boardBonusDic.find(type);
        return it == p.boardBonusDic.end() ? 0 : it->second;
    };
    switch (task.targetType) {
        case TaskTargetType::ScoreAtLeast: return reached(p.score >= target);
        case TaskTargetType::ScoreExactly:
            // With a target of 10, a score of 9 stays open, 10 finishes at once and 11 fails, so
            // overshooting with one goal loses the mission.
            if (p.score > target) return MissionVerdict::Failed;
            return reached(p.score == target);
        case TaskTargetType::GoalsAtLeast: return reached(p.goals >= target);
        case TaskTargetType::ClearGoalsAtLeast: return reached(p.clearGoals >= target);
        case TaskTargetType::HoopGoals: return reached(p.boardGoals >= target);
        case TaskTargetType::MaxCombos: return reached(p.maxCombo >= target);
        case TaskTargetType::ClearCombos: return reached(p.clearCombo >= target);
        case TaskTargetType::Bonus: return reached(p.BoardBonusCount() >= target);
        // The hoop's bonuses are counted under the board bonus of the same kind and size.
        case TaskTargetType::Bonus_2P: return reached(bonuses(BoardBonusType::BONUS_2P) >= target);
        case TaskTargetType::Bonus_4P: return reached(bonuses(BoardBonusType::BONUS_4P) >= target);
        case TaskTargetType::Bonus_6P: return reached(bonuses(BoardBonusType::BONUS_6P) >= target);
        case TaskTargetType::Bonus_Ball: return reached(bonuses(BoardBonusType::BONUS_BALL) >= target);
        case TaskTargetType::Bonus_Time: return reached(bonuses(BoardBonusType::BONUS_TIME) >= target);
        // "Not more than N misses": the N-th miss is still allowed, the one after it is not.
        case TaskTargetType::FailedShots:
            // Never Finished here, since a later miss could still break the allowance;
            // JudgeMissionAtEnd settles it. With a target of 3, 10 shots and 7 goals stay open,
            // while 10 shots and 6 goals fail.
            return p.shots - p.goals > target ? MissionVerdict::Failed : MissionVerdict::Open;
        case TaskTargetType::None: break;
    }
    return MissionVerdict::Open;
}

namespace {

// The hoop's bonus counted under the board bonus of the same kind, so a mission can ask for it.
std::optional<BoardBonusType> CountedAs(HoopBonusType type, int value) {
    switch (type) {
        case HoopBonusType::SCORE:
            // Values between two sizes go to the larger one: 3 counts as BONUS_4P, and 5 or more
            // as BONUS_6P.
            if (value <= 2) return BoardBonusType::BONUS_2P;
            if (value <= 4) return BoardBonusType::BONUS_4P;
            return BoardBonusType::BONUS_6P;
        case HoopBonusType::BALL: return BoardBonusType::BONUS_BALL;
        case HoopBonusType::TIME: return BoardBonusType::BONUS_TIME;
        case HoopBonusType::NONE: break;
    }
    return std::nullopt;
}

}  // namespace

HoopGoal ScoreHoopGoal(GamePlayer& p, GoalType type, HoopCore* hoop, int energyIncreaseAmp) {
    // Read before RecordGoal, so the bonus is multiplied by the factor in force when the ball went
    // in, whatever recording does to it.
    const int factor = p.scoreFactor;
    p.mpIncreaseSpeed = static_cast<float>(energyIncreaseAmp);
    HoopGoal g;
    g.points = p.RecordGoal(type, nullptr).points;
    // Other goals return with collected empty, which is not the same as a collected bonus of type
    // NONE.
    if (type != GoalType::HITBOARD || !hoop || !hoop->IsBonusShow()) return g;
    const HoopBonusType bonus = hoop->BonusType();
    g.collected = bonus;
    g.value = hoop->BonusValue();
    int extra = 0;
    if (bonus == HoopBonusType::SCORE) extra = factor * g.value;
    // An empty bonus takes back the goal's own points, leaving g.points at 0, while the goal
    // itself stays recorded. A SCORE bonus of 4 at factor 2 adds 8 instead.
    if (bonus == HoopBonusType::NONE) extra = -g.points;
    p.score += extra;
    g.points += extra;
    if (auto counted = CountedAs(bonus, g.value)) p.AddBoardBonus(*counted, 1);
    hoop->HideBonus();
    return g;
}

void DrainFireStep(GamePlayer& p, float& clock, float dt, int perSecond) {
    constexpr float kStep = 0.1f;
    // The test comes before the addition, so the call after the clock reaches 0.1 is the one that
    // drains. At 20 per second that step takes 2 from the meter.
    if (clock < kStep) {
        clock += dt;
        return;
    }
    clock = 0.0f;
    if (p.MP() > 0.0f) p.SetMP(p.MP() - static_cast<float>(perSecond) * kStep);
}

bool HoopBonusStep(HoopCore* hoop, float& clock, bool& willShow, int wait, bool ballInFlight, float dt) {
    clock += dt;
    if (!hoop || hoop->IsBonusShow()) return false;
    // Once set, willShow keeps the bonus due while a ball is in flight, so it appears on the first
    // call after the landing.
    if (clock >= static_cast<float>(wait)) willShow = true;
    else if (!willShow) return false;
    if (ballInFlight) return false;
    clock = 0.0f;
    willShow = false;
    hoop->ShowBonus();
    return true;
}

MissionVerdict JudgeMissionAtEnd(const TaskProfile& task, const GamePlayer& p) {
    const MissionVerdict now = JudgeMission(task, p);
    if (now != MissionVerdict::Open) return now;
    return task.targetType == TaskTargetType::FailedShots ? MissionVerdict::Finished : MissionVerdict::Failed;
}

}  // namespace swish
