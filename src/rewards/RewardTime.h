// Dates and waits of the reward features: stored moments, "today", the weekly reset moment and the
// countdown texts the reward screens show. Everything reads the injectable wall clock.
#pragma once

#include <ctime>
#include <optional>
#include <string>

namespace swish::RewardTime {

// Local midnight of the current day.
std::time_t Today();
// Today plus `days` calendar days, at local midnight.
std::time_t DaysFromToday(int days);

// The moment stored under `key`; absent keys give nullopt. A text that does not parse is logged
// and reads as absent, so a damaged value falls back to the key's default.
std::optional<std::time_t> ReadMoment(const std::string& key);
std::time_t ReadMoment(const std::string& key, std::time_t fallback);
void StoreMoment(const std::string& key, std::time_t moment);

// Whole seconds from now until `end`; 0 once it has passed. Clamped to the int range.
int SecondsUntil(std::time_t end);

// The Monday of `t`'s week at local midnight (Sunday counts as the last day of its week).
std::time_t MondayMidnight(std::time_t t);
// When the weekly tasks next reset: the coming Monday 00:00 seen from `now`.
std::time_t NextWeeklyReset(std::time_t now);

// "01h 02m 05s" (hours may pass 99).
std::string HmsText(int seconds);
// "01H 02M 05S", the box-wait form.
std::string HmsTextUpper(int seconds);
// The week's left time in the task screen's rich text:
// "<color=#c3ff55>DD</color> D <color=#c3ff55>HH</color> H <color=#c3ff55>MM</color> M".
std::string WeekLeftText(int seconds);

}  // namespace swish::RewardTime
