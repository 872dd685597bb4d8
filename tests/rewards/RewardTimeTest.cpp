/*
 * Pins down two promises of RewardTime: the weekly reset falls on the coming Monday at local
 * midnight, and countdown seconds become fixed-width texts. The parameterized suite feeds one
 * local moment per case through NextWeeklyReset and compares the result with a date written out by
 * hand. A separate test switches the process to a zone with daylight saving, where a week isn't
 * 168 hours long, and puts the zone back afterwards.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

#include "platform/clock/Clock.h"
#include "rewards/RewardTime.h"

using namespace swish;

namespace {

struct ResetCase {
    const char* name;
    int year, month, day, hour;
    int resetMonth, resetDay;  // expected Monday 00:00 of the next week
};

class WeeklyResetMoment : public ::testing::TestWithParam<ResetCase> {};

TEST_P(WeeklyResetMoment, IsTheComingMondayAtMidnight) {
    const ResetCase& c = GetParam();
    // The odd 17 minutes and 5 seconds must vanish from the result, even in the case that starts
    // in the midnight hour.
    const std::time_t now = Clock::MakeLocal(c.year, c.month, c.day, c.hour, 17, 5);
    const std::time_t reset = RewardTime::NextWeeklyReset(now);
    // A reset month smaller than the starting month means the week runs into the next year: from
    // 2026-12-30 the expected month 1 is below 12, so the year becomes 2027. The case starting on
    // 2027-01-03 has 1 on both sides and keeps its year.
    EXPECT_EQ(reset, Clock::MakeLocal(c.year + (c.resetMonth < c.month ? 1 : 0), c.resetMonth, c.resetDay)) << c.name;
    EXPECT_EQ(Clock::DayOfWeek(reset), 1);
}

// 2026-12-21 is a Monday.
INSTANTIATE_TEST_SUITE_P(Days, WeeklyResetMoment,
                         ::testing::Values(ResetCase{"monday morning", 2026, 12, 21, 0, 12, 28},
                                           ResetCase{"wednesday", 2026, 12, 23, 15, 12, 28},
                                           ResetCase{"saturday night", 2026, 12, 26, 23, 12, 28},
                                           ResetCase{"sunday is the last day of its week", 2026, 12, 27, 10, 12, 28},
                                           ResetCase{"sunday before the new year", 2027, 1, 3, 9, 1, 4},
                                           ResetCase{"across the year end", 2026, 12, 30, 12, 1, 4}),
                         [](const auto& info) {
                             std::string n = info.param.name;
                             // GoogleTest accepts only letters, digits and underscores in
                             // parameter names, so "monday morning" becomes "monday_morning".
                             // Names must stay distinct after this replacement.
                             for (char& ch : n)
                                 if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
                             return n;
                         });

TEST(RewardTime, WeeklyResetAcrossDaylightSavingIsLocalMidnight) {
    const char* old = std::getenv("TZ");
    // Copied before setenv, which may invalidate the text behind the getenv pointer. Afterwards
    // the pointer serves only to tell an unset variable from an empty one.
    const std::string saved = old ? old : "";
    setenv("TZ", "Europe/Berlin", 1);
    tzset();
    // The week of 2026-03-23 contains the spring change (Sunday 29 March): that week has 167 hours.
    const std::time_t wednesday = Clock::MakeLocal(2026, 3, 25, 12);
    const std::time_t reset = RewardTime::NextWeeklyReset(wednesday);
    const std::tm local = Clock::ToLocal(reset);
    EXPECT_EQ(local.tm_hour, 0);
    EXPECT_EQ(local.tm_mday, 30);
    // From Monday 23 March 00:00 to Monday 30 March 00:00 is 7 × 24 - 1 = 167 hours. Adding a
    // fixed 168 hours would land at 01:00.
    EXPECT_EQ(reset - RewardTime::MondayMidnight(wednesday), 167 * 3600);
    if (old) setenv("TZ", saved.c_str(), 1); else unsetenv("TZ");
    tzset();
}

TEST(RewardTime, CountdownTexts) {
    struct Case {
        int seconds;
        const char* hms;
        const char* upper;
        const char* week;
    } cases[] = {
        {0, "00h 00m 00s", "00H 00M 00S",
         "<color=#c3ff55>00</color> D <color=#c3ff55>00</color> H <color=#c3ff55>00</color> M"},
        {3725, "01h 02m 05s", "01H 02M 05S",
         "<color=#c3ff55>00</color> D <color=#c3ff55>01</color> H <color=#c3ff55>02</color> M"},
        {3600, "01h 00m 00s", "01H 00M 00S",
         "<color=#c3ff55>00</color> D <color=#c3ff55>01</color> H <color=#c3ff55>00</color> M"},
        {6 * 86400 + 23 * 3600 + 59 * 60 + 59, "167h 59m 59s", "167H 59M 59S",
         "<color=#c3ff55>06</color> D <color=#c3ff55>23</color> H <color=#c3ff55>59</color> M"},
        {-5, "00h 00m 00s", "00H 00M 00S",
         "<color=#c3ff55>00</color> D <color=#c3ff55>00</color> H <color=#c3ff55>00</color> M"},
    };
    // Hours in the first two texts aren't split into days: 6 × 24 + 23 gives 167h, while the week
    // text shows 06 D 23 H and drops the seconds. Negative input reads as zero.
    for (const Case& c : cases) {
        EXPECT_EQ(RewardTime::HmsText(c.seconds), c.hms) << c.seconds;
        EXPECT_EQ(RewardTime::HmsTextUpper(c.seconds), c.upper) << c.seconds;
        EXPECT_EQ(RewardTime::WeekLeftText(c.seconds), c.week) << c.seconds;
    }
}

}  // namespace
