// The seven-day login calendar: each calendar day the next day of the current week can be claimed;
// the calendar runs through the configured weeks, repeating the last one, and a missed day starts
// the week's days again.
#pragma once

#include <ctime>
#include <optional>
#include <vector>

#include "core/Share.h"
#include "platform/runtime/Behaviour.h"
#include "player/GameItem.h"

namespace swish {

class ConfigNode;

// One calendar cell: day d of week w has id d + 7 × (w − 1).
struct DailyRewardProfile {
    int id = 0;
    GameItemData reward;
};

struct DailyRewardConfig {
    std::vector<DailyRewardProfile> rewards;
    // Reads assets/config/daily_rewards.json's form: weeks of seven rewards each.
    static DailyRewardConfig Load(const ConfigNode& root);
};

// What a calendar cell of the dialog shows.
struct DailyRewardCellState {
    const DailyRewardProfile* profile = nullptr;  // nullptr when the cell has no reward configured
    bool claimed = false;
    bool tomorrowTag = false;  // the next cell, claimable tomorrow
    bool currentMask = false;  // the next cell, claimable now
};

class DailyRewardAssistant : public Behaviour, public SharedInstance<DailyRewardAssistant> {
public:
    // Uses the configuration loaded by RewardCatalogues when none is given.
    DailyRewardAssistant();
    explicit DailyRewardAssistant(DailyRewardConfig config);

    void Awake() override;
    void OnDestroy() override;

    std::vector<DailyRewardProfile> rewards;
    int MaxWeek = 0;

    static constexpr const char* k_current = "DR_Current";
    static constexpr const char* k_week = "DR_Week";
    static constexpr const char* k_nextTime = "DR_NextTime";

    int CurrentDay() const;
    void SetCurrentDay(int value);  // 7 or more stores 0
    int Week() const;
    void SetWeek(int value);
    std::time_t NextTime() const;  // local midnight; today when never stored
    void SetNextTime(std::time_t day);

    void ResetWeek();
    const DailyRewardProfile* GetProfileByDayId(int id) const;
    // Today's reward has been claimed.
    bool TodayReceived() const;
    // The receive button is active: the next day can be claimed today.
    bool CanReceive() const;

    // Claims the next day (the receive button): advances the calendar, grants the cell's reward —
    // an owned ball as half its price in money — and shows it. Returns what was granted; nothing
    // when today cannot be claimed or the cell has no reward.
    std::optional<GameItemData> Receive();

    // The calendar cell for `day` (1 … 7) of `week`, as the dialog shows it now.
    DailyRewardCellState CellState(int day, int week) const;
};

}  // namespace swish
