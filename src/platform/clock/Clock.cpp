#include "platform/clock/Clock.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string_view>

namespace swish {

namespace {

struct ClockState {
    std::function<std::time_t()> source;
    bool frozen = false;
    double frozenAt = 0.0;  // seconds; kept fractional so that many small advances add up
};

ClockState& State() {
    static ClockState state;
    return state;
}

// Normalises the fields as local time, letting the library decide whether summer time applies.
std::time_t FromLocal(std::tm fields) {
    fields.tm_isdst = -1;
    return std::mktime(&fields);
}

bool IsLeap(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int DaysInMonth(int year, int month) {
    static constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && IsLeap(year) ? 29 : days[month - 1];
}

}  // namespace

std::time_t Clock::Now() {
    const ClockState& s = State();
    std::time_t now;
    if (s.frozen) now = static_cast<std::time_t>(std::floor(s.frozenAt));
    else if (s.source) now = s.source();
    else now = std::time(nullptr);
    return std::clamp(now, k_Earliest, k_Latest);
}

std::time_t Clock::DeadlineWithin(std::time_t end, std::time_t length) {
    return std::min(end, Now() + std::max<std::time_t>(length, 0));
}

std::time_t Clock::StartNoLaterThanNow(std::time_t start) { return std::min(start, Now()); }

int Clock::SecondsUntil(std::time_t end) {
    const long long left = static_cast<long long>(end) - static_cast<long long>(Now());
    return static_cast<int>(std::clamp<long long>(left, INT_MIN, INT_MAX));
}

void Clock::Set(std::function<std::time_t()> source) {
    ClockState& s = State();
    s.frozen = false;
    s.source = std::move(source);
}

void Clock::Freeze(std::time_t t) {
    ClockState& s = State();
    s.source = nullptr;
    s.frozen = true;
    s.frozenAt = static_cast<double>(t);
}

void Clock::Advance(double seconds) {
    ClockState& s = State();
    if (!s.frozen) Freeze(Now());
    s.frozenAt += seconds;
}

bool Clock::frozen() { return State().frozen; }

std::tm Clock::ToLocal(std::time_t t) {
    std::tm local{};
    localtime_r(&t, &local);
    return local;
}

std::time_t Clock::LocalMidnight(std::time_t t) {
    std::tm local = ToLocal(t);
    local.tm_hour = local.tm_min = local.tm_sec = 0;
    return FromLocal(local);
}

std::time_t Clock::AddDays(std::time_t t, int days) {
    std::tm local = ToLocal(t);
    local.tm_mday += days;
    return FromLocal(local);
}

int Clock::DayOfWeek(std::time_t t) { return ToLocal(t).tm_wday; }

std::time_t Clock::MakeLocal(int year, int month, int day, int hour, int minute, int second) {
    std::tm fields{};
    fields.tm_year = year - 1900;
    fields.tm_mon = month - 1;
    fields.tm_mday = day;
    fields.tm_hour = hour;
    fields.tm_min = minute;
    fields.tm_sec = second;
    return FromLocal(fields);
}

std::string DateText::Format(std::time_t t) {
    // Within a day of the form's ends first, so that the calendar can always be worked out.
    t = std::clamp<std::time_t>(t, -30610224000 - 86400, 253402300799 + 86400);
    const std::tm local = Clock::ToLocal(t);
    if (local.tm_year + 1900 > 9999) return "9999-12-31 23:59:59";
    if (local.tm_year + 1900 < 1000) return "1000-01-01 00:00:00";
    char text[64];
    const std::size_t n = std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local);
    return std::string(text, n);
}

namespace {

std::optional<std::time_t> ParseText(const std::string& text);

}  // namespace

std::optional<std::time_t> DateText::Parse(const std::string& text) {
    // Kept with the zone they were read in: a zone named in TZ may be changed by the program.
    struct Reading {
        std::string text;
        std::string zone;
        std::optional<std::time_t> moment;
    };
    constexpr std::size_t kKept = 8;
    thread_local Reading kept[kKept];
    thread_local std::size_t next = 0;
    const char* tz = std::getenv("TZ");
    const std::string_view zone = tz ? tz : "";
    for (const Reading& r : kept)
        if (!r.text.empty() && r.text == text && r.zone == zone) return r.moment;
    const std::optional<std::time_t> moment = ParseText(text);
    if (!text.empty()) {
        kept[next] = Reading{text, std::string(zone), moment};
        next = (next + 1) % kKept;
    }
    return moment;
}

namespace {

std::optional<std::time_t> ParseText(const std::string& text) {
    // strptime alone would take " 2026-3-5  7:00:00" or a day 31 in April; stored text has exactly
    // one shape, and anything else is treated as never written.
    static constexpr char kShape[] = "dddd-dd-dd dd:dd:dd";
    if (text.size() != sizeof kShape - 1) return std::nullopt;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const bool digit = std::isdigit(static_cast<unsigned char>(text[i])) != 0;
        if (kShape[i] == 'd' ? !digit : text[i] != kShape[i]) return std::nullopt;
    }
    std::tm fields{};
    const char* end = strptime(text.c_str(), "%Y-%m-%d %H:%M:%S", &fields);
    if (!end || *end != '\0') return std::nullopt;
    const int year = fields.tm_year + 1900, month = fields.tm_mon + 1;
    // A year before 1000 would be written back without its leading zeros, in a shape that no
    // longer reads: such a date was never written by the game.
    if (year < 1000) return std::nullopt;
    if (month < 1 || month > 12 || fields.tm_mday < 1 || fields.tm_mday > DaysInMonth(year, month) ||
        fields.tm_hour > 23 || fields.tm_min > 59 || fields.tm_sec > 59)
        return std::nullopt;
    const std::time_t t = FromLocal(fields);
    if (t == static_cast<std::time_t>(-1) && !(year == 1969 || year == 1970)) return std::nullopt;
    return t;
}

}  // namespace

}  // namespace swish
