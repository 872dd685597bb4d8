// Achievements: long-running counters with a ladder of targets. Each rung reached pays a money
// bonus collected on the achievements screen; after the last rung the achievement is complete.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "core/Event.h"
#include "core/Share.h"
#include "platform/runtime/Behaviour.h"
#include "player/Money.h"

namespace swish {

class ConfigNode;

enum class AchievementType : int {
    REACH_STAGE = 0,
    BASKET_TIMES = 1,
    BANK_SHOT = 2,
    CLEAN_SHOT = 3,
    PVP_TIMES = 4,
    STAGE_TIMES = 5,
    OWN_BALLS = 6,
    BURN_NET = 7,
    SPIN_TIME = 8,
    ARCADE_TIMES = 9,
};
inline constexpr int k_achievementTypeCount = 10;

// The identifier of a type as spelled in its keys ("BANK_SHOT").
const char* AchievementTypeName(AchievementType type);

struct AchievementTarget {
    int target = 0;
    GameMoney bonus;
};

struct AchievementProfile {
    AchievementType type = AchievementType::REACH_STAGE;
    std::string title;  // localisation key stem: "Text/Achievement/" + title
    std::vector<AchievementTarget> targets;

    // The count: a figure kept elsewhere for stage reached, versus matches and owned balls,
    // otherwise the stored count.
    int Progress() const;
    void SetProgress(int value);
    int Lv() const;  // the current rung, 1-based
    void SetLv(int value);
    bool IsFinished() const;
    void SetFinished(bool value);
    int CurrentTarget() const;
    GameMoney CurrentBonus() const;
    bool HasBonus() const;

    // What the achievements screen shows for this profile.
    int ShownProgress() const;     // the count clamped to 0 … CurrentTarget
    float ShownFill() const;       // ShownProgress / CurrentTarget
    std::string ProgressText() const;  // "55/100"

    std::string k_lv, k_finished, k_progress;
    void MakeKeys();

private:
    // The rung index kept within the ladder, so damaged stored data cannot read past it.
    std::size_t RungIndex() const;
};

struct AchievementConfig {
    std::vector<AchievementProfile> profiles;
    // Reads assets/config/achievements.json's form.
    static AchievementConfig Load(const ConfigNode& root);
};

class AchievementAssistant : public Behaviour, public SharedInstance<AchievementAssistant> {
public:
    // Uses the configuration loaded by RewardCatalogues when none is given.
    AchievementAssistant();
    explicit AchievementAssistant(AchievementConfig config);

    void Awake() override;
    void OnDestroy() override;

    std::vector<AchievementProfile> profiles;

    // Progress report from the modes: the profile of that type counts `n` more. Costs one lookup.
    void UpdateAchievement(AchievementType type, int n);
    AchievementProfile* GetProfileByType(AchievementType type);
    bool HasBonus() const;

    // Collects the current rung's bonus of a profile that has one: pays and shows the money, then
    // moves to the next rung or marks the achievement finished. False when there is nothing to
    // collect.
    bool GetBonus(AchievementProfile& profile);

    // The screen's order: every profile with a bonus moved to the front in turn, so collectable
    // ones come first, the last of them in list order on top.
    std::vector<AchievementProfile*> SortedForScreen();

private:
    std::array<int, k_achievementTypeCount> _index{};  // type → position in profiles, −1 when none
    EventHandle _progressHandle = 0;
    bool _subscribed = false;
};

}  // namespace swish
