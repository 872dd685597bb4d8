// Wall clock and calendar in local time. The clock is injectable: tests and headless runs set it,
// the game reads the system clock.
//
// Moments are seconds since the epoch (std::time_t). "Today" is local midnight; day steps are
// calendar steps, right across daylight-saving changes (a day may last 23 or 25 hours).
#pragma once

#include <ctime>
#include <functional>
#include <optional>
#include <string>

namespace swish {

class Clock {
public:
    // The moments the game keeps: from the epoch to the end of the year 9998. A system clock outside
    // reads as the nearest end, so every deadline a timer sets from now (a week at most, a year for
    // safety) is still a date of the stored form, whose years have four digits.
    static constexpr std::time_t k_Earliest = 0;                 // 1970-01-01 00:00:00 UTC
    static constexpr std::time_t k_Latest = 253370678400;        // 9998-12-31 00:00:00 UTC
    static std::time_t Now();

    // A stored deadline read as at most `length` seconds from now, and a stored start as no later
    // than now: a clock that ran ahead and was put right delays nothing by more than one period.
    static std::time_t DeadlineWithin(std::time_t end, std::time_t length);
    static std::time_t StartNoLaterThanNow(std::time_t start);
    // Whole seconds from now until `end`, within the int range (negative once it has passed).
    static int SecondsUntil(std::time_t end);
    // Replaces the wall clock (nullptr: back to the system clock).
    static void Set(std::function<std::time_t()> source);
    // Fixes the clock at `t` (a settable test clock); Advance moves it on, keeping fractions of a
    // second between calls (a clock that was not fixed is fixed at the current time first).
    static void Freeze(std::time_t t);
    static void Advance(double seconds);
    static bool frozen();

    static std::time_t LocalMidnight(std::time_t t);    // 00:00:00 of t's local day
    // Same wall time, `days` calendar days on (or back); a week is 7. A wall time that does not
    // exist on the target day (inside a spring-forward gap) comes out as the library normalises it.
    static std::time_t AddDays(std::time_t t, int days);
    static int DayOfWeek(std::time_t t);                   // 0 = Sunday … 6 = Saturday
    // Builds a local moment from fields (month 1-12); tm_isdst left to the library.
    static std::time_t MakeLocal(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);
    static std::tm ToLocal(std::time_t t);
};

// The one stored form of dates and moments: local time "YYYY-MM-DD HH:MM:SS", independent of the
// locale. Text of any other shape, or naming a day or time that cannot be (April 31, 24:00), reads
// as absent. The form keeps wall time only: the hour repeated when clocks go back reads as one of
// its two moments. Timers read their stored end every frame, and the library looks at the zone's
// file for each reading, so the last few texts read are answered from memory.
class DateText {
public:
    // A moment outside the form's years is written as its nearest end ("1000-01-01 00:00:00",
    // "9999-12-31 23:59:59"), never as a text the reader refuses.
    static std::string Format(std::time_t t);
    static std::optional<std::time_t> Parse(const std::string& text);
};

}  // namespace swish
