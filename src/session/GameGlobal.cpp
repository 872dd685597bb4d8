/*
 * Turns the clock's local calendar into day and week boundaries, and reads stored date texts back
 * with a fallback for missing or unreadable ones. Both week helpers rest on the same weekday
 * numbering.
 */
#include "session/GameGlobal.h"

#include <algorithm>

#include <cstdio>

#include "platform/clock/Clock.h"
#include "platform/prefs/PlayerPrefs.h"

namespace swish {

namespace {
// Monday = 1 … Sunday = 7.
int IsoDayOfWeek(std::time_t t) {
    const int d = Clock::DayOfWeek(t);
    // With 0, Sunday would fall into the following week; with 7, its Monday lies 6 days back and
    // its own Sunday 0 days ahead.
    return d == 0 ? 7 : d;
}
}  // namespace

std::time_t GameGlobal::GetToday() { return Clock::LocalMidnight(Clock::Now()); }

std::time_t GameGlobal::GetMondayDate(std::time_t date) { return Clock::AddDays(date, -(IsoDayOfWeek(date) - 1)); }
std::time_t GameGlobal::GetMondayDate() { return GetMondayDate(Clock::Now()); }
std::time_t GameGlobal::GetSundayDate(std::time_t date) { return Clock::AddDays(date, 7 - IsoDayOfWeek(date)); }
std::time_t GameGlobal::GetSundayDate() { return GetSundayDate(Clock::Now()); }

int GameGlobal::GetLeftTime(const std::string& timeEndStr) {
    if (timeEndStr.empty()) return 0;
    const auto end = DateText::Parse(timeEndStr);
    if (!end) return 0;
    return std::max(Clock::SecondsUntil(*end), 0);
}

std::time_t GameGlobal::GetSaveDateTime(const std::string& key, std::time_t def) {
    if (!PlayerPrefs::HasKey(key)) return def;
    const auto t = DateText::Parse(PlayerPrefs::GetString(key));
    return t ? *t : def;
}

std::string GameGlobal::SwitchSecondsToHmsTimeString(int s) {
    char text[48];
    // Hours are not wrapped into days: 90000 seconds gives "25h 00m 00s".
    std::snprintf(text, sizeof text, "%02dh %02dm %02ds", s / 3600, s % 3600 / 60, s % 60);
    return text;
}

}  // namespace swish
