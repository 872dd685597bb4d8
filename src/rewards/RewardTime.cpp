/*
 * Reads and stores moments as text in the player preferences, measures the time left to them and
 * formats it. Waits are kept as end moments and compared with Clock, so callers store an end once
 * and ask SecondsUntil whenever they need the rest. Day and week limits are counted from local
 * midnight.
 */
#include "rewards/RewardTime.h"

#include <algorithm>
#include <climits>
#include <cstdio>

#include "core/Log.h"
#include "session/GameGlobal.h"
#include "platform/clock/Clock.h"
#include "platform/prefs/PlayerPrefs.h"

namespace swish::RewardTime {

std::time_t Today() { return Clock::LocalMidnight(Clock::Now()); }

std::time_t DaysFromToday(int days) { return Clock::AddDays(Today(), days); }

// Gives no value for a missing key, an empty text or a text that does not parse; only the last is
// logged, as the other two simply mean nothing is stored.
std::optional<std::time_t> ReadMoment(const std::string& key) {
    if (!PlayerPrefs::HasKey(key)) return std::nullopt;
    const std::string text = PlayerPrefs::GetString(key);
    if (text.empty()) return std::nullopt;
    auto moment = DateText::Parse(text);
    if (!moment) LogLine("stored date under ", key, " does not parse: \"", text, "\"; using its default");
    return moment;
}

std::time_t ReadMoment(const std::string& key, std::time_t fallback) {
    return ReadMoment(key).value_or(fallback);
}

void StoreMoment(const std::string& key, std::time_t moment) {
    PlayerPrefs::SetString(key, DateText::Format(moment));
}

// A past moment gives 0, never a negative number, and a very distant one is capped at INT_MAX
// instead of overflowing the int.
int SecondsUntil(std::time_t end) {
    const long long left = static_cast<long long>(end) - static_cast<long long>(Clock::Now());
    if (left <= 0) return 0;
    return static_cast<int>(std::min<long long>(left, INT_MAX));
}

std::time_t MondayMidnight(std::time_t t) {
    const int weekday = Clock::DayOfWeek(t);  // 0 = Sunday
    // Sunday closes the week, so it goes back 6 days; Wednesday, 3, goes back 2 and Monday, 1,
    // goes back 0.
    const int daysSinceMonday = weekday == 0 ? 6 : weekday - 1;
    return Clock::AddDays(Clock::LocalMidnight(t), -daysSinceMonday);
}

// On a Monday this is the following Monday, even at midnight exactly, so the result is later than
// now.
std::time_t NextWeeklyReset(std::time_t now) { return Clock::AddDays(MondayMidnight(now), 7); }

namespace {

// The format must take exactly three ints, in the order hours, minutes, seconds. 3725 gives 1, 2
// and 5; hours are not wrapped into days.
std::string Hms(int seconds, const char* format) {
    seconds = std::max(seconds, 0);
    char buf[64];
    std::snprintf(buf, sizeof buf, format, seconds / 3600, seconds % 3600 / 60, seconds % 60);
    return buf;
}

}  // namespace

std::string HmsText(int seconds) { return GameGlobal::SwitchSecondsToHmsTimeString(std::max(seconds, 0)); }

std::string HmsTextUpper(int seconds) { return Hms(seconds, "%02dH %02dM %02dS"); }

// Leftover seconds are dropped: 90061 shows 01 D 01 H 01 M, and less than a minute shows zeros
// throughout.
std::string WeekLeftText(int seconds) {
    seconds = std::max(seconds, 0);
    char buf[160];
    std::snprintf(buf, sizeof buf,
                  "<color=#c3ff55>%02d</color> D <color=#c3ff55>%02d</color> H <color=#c3ff55>%02d</color> M",
                  seconds / 86400, seconds % 86400 / 3600, seconds % 86400 % 3600 / 60);
    return buf;
}

}  // namespace swish::RewardTime
