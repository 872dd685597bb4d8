/*
 * Checks calendar arithmetic and date text against the C library's local time zone, mostly in
 * Berlin, where the days of the clock change last 23 or 25 hours. Tests pin TZ first, since the
 * same text names different moments in different zones. Texts are parsed to seconds, moved by the
 * clock's day functions, then compared both as text and as elapsed seconds. The last test replaces
 * the process-wide time source and has to hand it back to the system at its end.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/clock/Clock.h"

namespace swish {
namespace {

// Runs a test in one time zone and restores the process's zone afterwards.
class ZoneScope {
public:
    // The old value is copied into a string before setenv runs, because the pointer from getenv
    // may not survive a change of the environment. TZ belongs to the whole process, so scopes have
    // to end in the reverse order they began, as locals in nested blocks do.
    explicit ZoneScope(const char* zone) {
        if (const char* old = std::getenv("TZ")) _old = old;
        _had = std::getenv("TZ") != nullptr;
        setenv("TZ", zone, 1);
        // The C library keeps its own zone data; tzset makes it read the new TZ.
        tzset();
    }
    ~ZoneScope() {
        if (_had) setenv("TZ", _old.c_str(), 1);
        else unsetenv("TZ");
        tzset();
    }

private:
    std::string _old;
    // Tells an unset TZ from one set to an empty string, which `_old` alone can't.
    bool _had = false;
};

constexpr long kHour = 3600;

// A text that doesn't parse fails the test but doesn't stop it: the caller goes on with 0, the
// epoch, so later mismatches in that row follow from the first.
std::time_t At(const std::string& text) {
    auto t = DateText::Parse(text);
    EXPECT_TRUE(t.has_value()) << text;
    return t.value_or(0);
}

class BerlinClockTest : public ::testing::Test {
protected:
    // As a fixture member it is built before the test body and destroyed after it, so the whole
    // body runs in Berlin time.
    ZoneScope zone{"Europe/Berlin"};
};

TEST_F(BerlinClockTest, DayStepsKeepTheWallTimeAcrossTheChangesOf2026) {
    struct Case {
        const char* from;
        int days;
        const char* to;
        long hoursBetween;
    };
    const Case cases[] = {
        {"2026-03-28 12:00:00", 1, "2026-03-29 12:00:00", 23},  // clocks go forward in the night
        {"2026-03-29 12:00:00", -1, "2026-03-28 12:00:00", -23},
        {"2026-03-28 00:00:00", 2, "2026-03-30 00:00:00", 47},
        {"2026-03-23 08:15:00", 7, "2026-03-30 08:15:00", 7 * 24 - 1},  // a week step
        {"2026-10-24 12:00:00", 1, "2026-10-25 12:00:00", 25},  // clocks go back
        {"2026-10-25 23:59:59", 1, "2026-10-26 23:59:59", 24},
        {"2026-10-19 00:00:00", 7, "2026-10-26 00:00:00", 7 * 24 + 1},
        {"2026-12-31 18:00:00", 1, "2027-01-01 18:00:00", 24},
        {"2028-02-28 10:00:00", 1, "2028-02-29 10:00:00", 24},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.from);
        const std::time_t from = At(c.from);
        // Adding 86400 seconds would turn the first row into 13:00, as only 23 hours lie between
        // the two noons. The text checks the wall time, the difference the real span: 23 * 3600 =
        // 82800 seconds.
        const std::time_t to = Clock::AddDays(from, c.days);
        EXPECT_EQ(DateText::Format(to), c.to);
        EXPECT_EQ(static_cast<long>(to - from), c.hoursBetween * kHour);
    }
}

TEST_F(BerlinClockTest, MidnightIsTheStartOfTheLocalDay) {
    struct Case {
        const char* moment;
        const char* midnight;
        long dayLengthHours;  // until the next local midnight
    };
    const Case cases[] = {
        {"2026-03-29 15:30:00", "2026-03-29 00:00:00", 23},
        {"2026-03-29 01:59:59", "2026-03-29 00:00:00", 23},
        {"2026-03-29 03:00:00", "2026-03-29 00:00:00", 23},
        {"2026-10-25 02:30:00", "2026-10-25 00:00:00", 25},
        {"2026-10-25 23:00:00", "2026-10-25 00:00:00", 25},
        {"2026-06-01 00:00:00", "2026-06-01 00:00:00", 24},
        {"2026-01-01 00:00:01", "2026-01-01 00:00:00", 24},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.moment);
        const std::time_t midnight = Clock::LocalMidnight(At(c.moment));
        EXPECT_EQ(DateText::Format(midnight), c.midnight);
        // Midnight maps to itself, so applying the function twice changes nothing.
        EXPECT_EQ(Clock::LocalMidnight(midnight), midnight);
        // The day's length is measured between two local midnights. On 29 March they are 23:00 UTC
        // on the 28th and 22:00 UTC on the 29th, 23 hours apart.
        const std::time_t next = Clock::LocalMidnight(Clock::AddDays(midnight, 1));
        EXPECT_EQ(static_cast<long>(next - midnight), c.dayLengthHours * kHour);
    }
}

TEST_F(BerlinClockTest, BothHoursOfTheAutumnChangeWriteTheSameWallTime) {
    // 00:30 UTC and 01:30 UTC on 25 October are both 02:30 in Berlin, once in summer time and
    // once in winter time. The stored form keeps wall time only.
    const std::time_t summer = 1792888200;  // 2026-10-25 00:30:00 UTC
    EXPECT_EQ(DateText::Format(summer), "2026-10-25 02:30:00");
    EXPECT_EQ(DateText::Format(summer + kHour), "2026-10-25 02:30:00");
    const auto read = DateText::Parse("2026-10-25 02:30:00");
    ASSERT_TRUE(read.has_value());
    // Either moment is a right answer, because the text can't say which of the two hours it meant.
    EXPECT_TRUE(*read == summer || *read == summer + kHour);
}

TEST_F(BerlinClockTest, TextRoundTripsEveryHourOfAYear) {
    const std::time_t start = At("2026-01-01 00:00:00");
    // The extra 17 seconds shift the minute and second on each step, so samples don't all fall on
    // full hours. 366 days from the start also take in the first day of 2027.
    for (std::time_t t = start; t < start + 366 * 24 * kHour; t += kHour + 17) {
        const std::string text = DateText::Format(t);
        const auto back = DateText::Parse(text);
        ASSERT_TRUE(back.has_value()) << text;
        // Only the repeated autumn hour may read back one hour off.
        if (*back != t) {
            EXPECT_EQ(std::labs(static_cast<long>(*back - t)), kHour) << text;
            EXPECT_EQ(text.substr(0, 13), "2026-10-25 02");
        }
    }
}

TEST_F(BerlinClockTest, DayOfWeekAndFields) {
    struct Case {
        int y, m, d;
        int dayOfWeek;
    };
    const Case cases[] = {
        {2026, 1, 1, 4}, {2026, 3, 29, 0}, {2026, 10, 25, 0}, {2026, 12, 26, 6}, {2027, 1, 4, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.y) + "-" + std::to_string(c.m) + "-" + std::to_string(c.d));
        // Noon is far from the night-time clock changes, so it exists exactly once on each date
        // here. Days of the week count from Sunday as 0: 29 March 2026 gives 0.
        const std::time_t t = Clock::MakeLocal(c.y, c.m, c.d, 12);
        EXPECT_EQ(Clock::DayOfWeek(t), c.dayOfWeek);
        const std::tm local = Clock::ToLocal(t);
        EXPECT_EQ(local.tm_year + 1900, c.y);
        EXPECT_EQ(local.tm_mon + 1, c.m);
        EXPECT_EQ(local.tm_mday, c.d);
        EXPECT_EQ(local.tm_hour, 12);
    }
}

TEST(DateTextTest, TextOfAnyOtherShapeReadsAsAbsent) {
    ZoneScope zone("UTC");
    const char* bad[] = {
        "",
        "garbage",
        "2026-01-01",
        "2026-01-01 00:00",
        "2026-01-01T00:00:00",
        "2026/01/01 00:00:00",
        " 2026-01-01 00:00:00",
        "2026-01-01 00:00:00 ",
        "2026-1-01 00:00:00",
        "1/2/2026 3:04:05 PM",  // another locale's general form
        "2026-13-01 00:00:00",
        "2026-00-10 00:00:00",
        "2026-02-29 00:00:00",  // not a leap year
        "2026-04-31 00:00:00",
        "2026-01-00 00:00:00",
        "2026-01-01 24:00:00",
        "2026-01-01 23:60:00",
        "2026-01-01 23:59:60",
        "2026-01-01 +1:00:00",
        "0026-02-20 10:00:00",  // would be written back as "26-02-20 ...", which no longer reads
    };
    for (const char* text : bad) EXPECT_FALSE(DateText::Parse(text).has_value()) << '"' << text << '"';
    // The explicit length keeps the zero byte, giving 19 characters, as many as a valid text has.
    // Without it the string would end at 18 and fail for its length instead.
    const std::string withZero("2026-01-01 00:00:0\0", 19);
    EXPECT_FALSE(DateText::Parse(withZero).has_value());

    EXPECT_EQ(DateText::Parse("2024-02-29 23:59:59"), std::time_t{1709251199});
    // Zero is a real moment and has to stay distinct from an absent result.
    EXPECT_EQ(DateText::Parse("1970-01-01 00:00:00"), std::time_t{0});
    EXPECT_EQ(DateText::Format(0), "1970-01-01 00:00:00");
}

// Texts read often are answered from memory, but never across a change of zone.
TEST(DateTextTest, TheSameTextReadAgainInAnotherZoneNamesItsOwnMoment) {
    const std::string text = "2026-07-01 12:00:00";
    std::optional<std::time_t> utc, berlin, utcAgain;
    {
        ZoneScope zone("UTC");
        utc = DateText::Parse(text);
        // The second read in the same zone may come from memory and has to agree with the first.
        EXPECT_EQ(DateText::Parse(text), utc);
    }
    {
        ZoneScope zone("Europe/Berlin");
        berlin = DateText::Parse(text);
        EXPECT_EQ(DateText::Parse(text), berlin);
    }
    {
        ZoneScope zone("UTC");
        utcAgain = DateText::Parse(text);
    }
    ASSERT_TRUE(utc && berlin);
    EXPECT_EQ(*utc - *berlin, 2 * kHour);  // summer time: two hours ahead of UTC
    // Catches an answer remembered for Berlin being given out again under UTC.
    EXPECT_EQ(utcAgain, utc);
}

TEST(ClockTest, AFrozenClockMovesOnlyWhenAdvanced) {
    Clock::Freeze(1000);
    EXPECT_TRUE(Clock::frozen());
    EXPECT_EQ(Clock::Now(), 1000);
    Clock::Advance(0.6);
    EXPECT_EQ(Clock::Now(), 1000);
    // 1000 + 0.6 + 0.6 is 1001.2, read as 1001; rounding at each step would lose or gain time.
    Clock::Advance(0.6);  // fractions add up
    EXPECT_EQ(Clock::Now(), 1001);
    Clock::Advance(86400);
    EXPECT_EQ(Clock::Now(), 87401);

    std::time_t source = 5;
    // The lambda refers to a local variable, so the source has to be replaced before this test
    // returns. Setting a source also ends the freeze.
    Clock::Set([&] { return source; });
    EXPECT_FALSE(Clock::frozen());
    source = 6;
    EXPECT_EQ(Clock::Now(), 6);

    Clock::Set(nullptr);
    const std::time_t system = std::time(nullptr);
    // The two clocks are read one after the other, so a second may turn between them; two are
    // allowed.
    EXPECT_LE(std::labs(static_cast<long>(Clock::Now() - system)), 2);
}

}  // namespace
}  // namespace swish
