#include "rewards/DailyRewardAssistant.h"

#include <algorithm>

#include "core/Log.h"
#include "platform/assets/Config.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/clock/Clock.h"
#include "rewards/RewardCatalogues.h"
#include "rewards/RewardItems.h"
#include "rewards/RewardTime.h"

namespace swish {

// Ids count from 1 straight through the weeks, so a reward's place in the configuration fixes its
// cell: the third reward of week 2 gets id 10, which is 3 + 7 × 1.
DailyRewardConfig DailyRewardConfig::Load(const ConfigNode& root) {
    DailyRewardConfig c;
    const ConfigNode weeks = root["weeks"];
    if (weeks.size() == 0) weeks.Fail("at least one week of seven rewards");
    int id = 1;
    for (const ConfigNode& week : weeks.Items()) {
        if (!week.IsArray() || week.size() != 7) week.Fail("a week of exactly seven rewards");
        for (const ConfigNode& cell : week.Items()) c.rewards.push_back({id++, RewardItems::Read(cell)});
    }
    return c;
}

DailyRewardAssistant::DailyRewardAssistant() : DailyRewardAssistant(RewardCatalogues::Daily()) {}

DailyRewardAssistant::DailyRewardAssistant(DailyRewardConfig config) : rewards(std::move(config.rewards)) {}

void DailyRewardAssistant::Awake() {
    RegisterShare(this);
    ResetWeek();
    if (CurrentDay() > 6) SetCurrentDay(0);
    // A missed day starts the week's days again; the week itself stays.
    if (NextTime() < RewardTime::Today()) {
        SetCurrentDay(0);
        SetNextTime(RewardTime::Today());
    }
}

void DailyRewardAssistant::OnDestroy() { UnregisterShare(this); }

int DailyRewardAssistant::CurrentDay() const { return PlayerPrefs::GetInt(k_current, 0); }

// The stored value counts the days already claimed this week, so claiming the seventh wraps it to
// 0.
void DailyRewardAssistant::SetCurrentDay(int value) { PlayerPrefs::SetInt(k_current, value >= 7 ? 0 : value); }

int DailyRewardAssistant::Week() const { return PlayerPrefs::GetInt(k_week, 1); }

void DailyRewardAssistant::SetWeek(int value) { PlayerPrefs::SetInt(k_week, value); }

std::time_t DailyRewardAssistant::NextTime() const {
    // Tomorrow at the latest: a day stored by a clock that ran ahead reads as today's claim made.
    // The nearer day is stored, so tomorrow really is the next claim.
    const std::time_t stored = Clock::LocalMidnight(RewardTime::ReadMoment(k_nextTime, RewardTime::Today()));
    const std::time_t tomorrow = RewardTime::DaysFromToday(1);
    if (stored <= tomorrow) return stored;
    RewardTime::StoreMoment(k_nextTime, tomorrow);
    return tomorrow;
}

void DailyRewardAssistant::SetNextTime(std::time_t day) { RewardTime::StoreMoment(k_nextTime, Clock::LocalMidnight(day)); }

void DailyRewardAssistant::ResetWeek() {
    MaxWeek = static_cast<int>(rewards.size()) / 7;
    if (Week() > MaxWeek) SetWeek(MaxWeek);
    // Stored data from before the calendar existed, or damaged, must still name a real week.
    if (Week() < 1 && MaxWeek >= 1) SetWeek(1);
}

const DailyRewardProfile* DailyRewardAssistant::GetProfileByDayId(int id) const {
    for (const auto& p : rewards)
        if (p.id == id) return &p;
    return nullptr;
}

bool DailyRewardAssistant::TodayReceived() const { return NextTime() == RewardTime::DaysFromToday(1); }

bool DailyRewardAssistant::CanReceive() const { return NextTime() == RewardTime::Today(); }

std::optional<GameItemData> DailyRewardAssistant::Receive() {
    if (!CanReceive()) return std::nullopt;
    // After the last day of the last week the week number runs past the calendar; bring it back
    // now rather than at the next start, or a game left running over midnight would find no cell.
    ResetWeek();
    // Both are read before the setters change them, because the id below needs the old values.
    // With d = 6 and w = 2, the day wraps to 0, the week becomes 3 and the id is 7 + 7 × 1 = 14.
    const int d = CurrentDay();
    const int w = Week();
    SetCurrentDay(d + 1);
    if ((d + 1) % 7 == 0) SetWeek(w + 1);
    SetNextTime(RewardTime::DaysFromToday(1));

    const DailyRewardProfile* profile = GetProfileByDayId(d + 1 + 7 * (w - 1));
    if (!profile) {
        LogLine("daily reward: no reward configured for day ", d + 1, " of week ", w);
        return std::nullopt;
    }
    // A copy, so turning an owned ball into money leaves the configured reward as it was.
    GameItemData reward = profile->reward;
    if (RewardItems::IsOwnedBall(reward)) reward = RewardItems::OwnedBallAsMoney(reward);
    RewardItems::GrantAndShow(reward);
    return reward;
}

// Cells are compared by id, which also works across weeks. After day 7 of week 2 the store holds
// day 0 of week 3, so claimedCount is 14: cells 8 to 14 still count as claimed and cell 15 is
// next.
DailyRewardCellState DailyRewardAssistant::CellState(int day, int week) const {
    DailyRewardCellState s;
    const int cellId = day + 7 * (week - 1);
    const int claimedCount = CurrentDay() + 7 * (Week() - 1);
    s.profile = GetProfileByDayId(cellId);
    s.claimed = cellId <= claimedCount;
    if (cellId == claimedCount + 1) {
        s.tomorrowTag = NextTime() == RewardTime::DaysFromToday(1);
        s.currentMask = NextTime() == RewardTime::Today();
    }
    return s;
}

}  // namespace swish
