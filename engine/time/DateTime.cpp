/*
 * Converts between a tick count and calendar fields, and does date arithmetic and time-of-day
 * parsing on top. The tick count is the only state, so the calendar getters split it again through
 * CivilFromDays on each call. The private Raw constructor checks nothing, so arithmetic must prove
 * its result in range first, through CheckTicks or a year check. Parsing without a day reads today
 * from Clock; the rest depends on its arguments alone.
 */
#include "engine/time/DateTime.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/core/Exceptions.h"
#include "engine/time/Clock.h"

namespace eng {

namespace {

constexpr int64_t DaysPer400Years = 146'097;
constexpr int64_t DaysPer100Years = 36'524;
constexpr int64_t DaysPer4Years = 1'461;
// Row 1 is for leap years. Entry m - 1 holds the days before month m, and the 13th entry lets
// December's length be found by subtraction like the others.
constexpr int CumulativeDays[2][13] = {
    {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334, 365},
    {0, 31, 60, 91, 121, 152, 182, 213, 244, 274, 305, 335, 366}};

struct Civil {
    int year, month, day, dayOfYear;
};

// Counts whole days since 0001-01-01, which is day 0. The leap days of the finished years are y /
// 4 - y / 100 + y / 400. For 2024-03-01, 2023 years give 738,885 days and January and February add
// 60, making 738,945. The month must be 1 to 12, since it indexes the table.
int64_t DaysFromCivil(int year, int month, int day) {
    const int64_t y = year - 1;
    return y * 365 + y / 4 - y / 100 + y / 400 + CumulativeDays[DateTime::IsLeapYear(year)][month - 1] + day - 1;
}

// Inverse of DaysFromCivil for days of zero or more. It peels off 400-, 100-, 4- and 1-year
// blocks. The final day of a long block would count as a fifth one, hence the two caps: day
// 146,096 gives n100 = 4 and later n1 = 4, both cut to 3, and comes out as 0400-12-31, day 366 of
// the year.
Civil CivilFromDays(int64_t days) {
    const int64_t n400 = days / DaysPer400Years;
    days -= n400 * DaysPer400Years;
    int64_t n100 = days / DaysPer100Years;
    if (n100 == 4) n100 = 3;  // last day of a 400-year cycle
    days -= n100 * DaysPer100Years;
    const int64_t n4 = days / DaysPer4Years;
    days -= n4 * DaysPer4Years;
    int64_t n1 = days / 365;
    if (n1 == 4) n1 = 3;  // last day of a leap year
    days -= n1 * 365;
    Civil c{};
    c.year = static_cast<int>(n400 * 400 + n100 * 100 + n4 * 4 + n1 + 1);
    c.dayOfYear = static_cast<int>(days) + 1;
    const int* cum = CumulativeDays[DateTime::IsLeapYear(c.year)];
    // days is zero-based here, so the month is the first whose cumulative end lies beyond it.
    int m = 1;
    while (days >= cum[m]) ++m;
    c.month = m;
    c.day = static_cast<int>(days - cum[m - 1]) + 1;
    return c;
}

// Returns its argument so that it can wrap the value passed to the Raw constructor.
int64_t CheckTicks(int64_t ticks) {
    if (ticks < 0 || ticks > DateTime::MaxTicks)
        throw ArgumentOutOfRange("The result is outside the range of DateTime: ticks " + std::to_string(ticks));
    return ticks;
}

// Checks before the cast, because converting NaN or an oversized double to int64_t is undefined.
// NaN needs its own test since it compares false with everything. 1.5 seconds gives 15,000,000
// ticks.
int64_t UnitsToTicks(double value, int64_t ticksPerUnit) {
    const double t = std::round(value * static_cast<double>(ticksPerUnit));
    // Anything beyond ±MaxTicks leaves the range whatever the start.
    if (std::isnan(t) || t > static_cast<double>(DateTime::MaxTicks) || t < -static_cast<double>(DateTime::MaxTicks))
        throw ArgumentOutOfRange("The added value is outside the range of DateTime");
    return static_cast<int64_t>(t);
}

}  // namespace

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, int millisecond) {
    // Year and month are tested before DaysInMonth is called, as that function throws its own
    // message for a bad month.
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month) ||
        hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59 || millisecond < 0 ||
        millisecond > 999) {
        char buf[96];
        std::snprintf(buf, sizeof buf, "Not a valid date and time: %d-%d-%d %d:%d:%d.%d", year, month, day, hour,
                      minute, second, millisecond);
        throw ArgumentOutOfRange(buf);
    }
    ticks = DaysFromCivil(year, month, day) * TimeSpan::TicksPerDay + hour * TimeSpan::TicksPerHour +
            minute * TimeSpan::TicksPerMinute + second * TimeSpan::TicksPerSecond +
            millisecond * TimeSpan::TicksPerMillisecond;
}

DateTime DateTime::FromTicks(int64_t t) { return DateTime(CheckTicks(t), Raw{}); }

int DateTime::Year() const { return CivilFromDays(ticks / TimeSpan::TicksPerDay).year; }
int DateTime::Month() const { return CivilFromDays(ticks / TimeSpan::TicksPerDay).month; }
int DateTime::Day() const { return CivilFromDays(ticks / TimeSpan::TicksPerDay).day; }
int DateTime::DayOfYear() const { return CivilFromDays(ticks / TimeSpan::TicksPerDay).dayOfYear; }

// The enum starts at Sunday = 0, so day 0 has to map to 1. Day 738,945 (2024-03-01) gives 738,946
// % 7 = 5, Friday.
DayOfWeek DateTime::GetDayOfWeek() const {
    // 0001-01-01 was a Monday.
    return static_cast<DayOfWeek>((ticks / TimeSpan::TicksPerDay + 1) % 7);
}

DateTime DateTime::AddTicks(int64_t value) const {
    int64_t r;
    // r has wrapped on overflow and cannot be used. CheckTicks gets a value just outside the range
    // instead, so that it throws.
    if (__builtin_add_overflow(ticks, value, &r)) CheckTicks(value < 0 ? -1 : MaxTicks + 1);
    return DateTime(CheckTicks(r), Raw{});
}

// Subtracts directly instead of adding the negated span, since the smallest span cannot be
// negated.
DateTime DateTime::operator-(TimeSpan span) const {
    int64_t r;
    if (__builtin_sub_overflow(ticks, span.Ticks(), &r)) CheckTicks(span.Ticks() > 0 ? -1 : MaxTicks + 1);
    return DateTime(CheckTicks(r), Raw{});
}

DateTime DateTime::AddMilliseconds(double v) const { return AddTicks(UnitsToTicks(v, TimeSpan::TicksPerMillisecond)); }
DateTime DateTime::AddSeconds(double v) const { return AddTicks(UnitsToTicks(v, TimeSpan::TicksPerSecond)); }
DateTime DateTime::AddMinutes(double v) const { return AddTicks(UnitsToTicks(v, TimeSpan::TicksPerMinute)); }
DateTime DateTime::AddHours(double v) const { return AddTicks(UnitsToTicks(v, TimeSpan::TicksPerHour)); }
DateTime DateTime::AddDays(double v) const { return AddTicks(UnitsToTicks(v, TimeSpan::TicksPerDay)); }

// Works on a single month number, year * 12 + month - 1. 2024-01-31 plus one month gives 24,289,
// so year 2024, month 2, and day 31 is clamped to 29. Because of the clamp, adding and then
// subtracting the same months may not return to the starting day.
DateTime DateTime::AddMonths(int months) const {
    if (months < -120'000 || months > 120'000) throw ArgumentOutOfRange("AddMonths: months out of range");
    const Civil c = CivilFromDays(ticks / TimeSpan::TicksPerDay);
    const int64_t index = static_cast<int64_t>(c.year) * 12 + (c.month - 1) + months;
    // Rounds down for negative numbers, where plain division rounds toward zero, so the month
    // below stays within 1 to 12.
    const int64_t year = index >= 0 ? index / 12 : (index - 11) / 12;
    const int month = static_cast<int>(index - year * 12) + 1;
    if (year < 1 || year > 9999) throw ArgumentOutOfRange("The result is outside the range of DateTime");
    const int y = static_cast<int>(year);
    const int day = std::min(c.day, DaysInMonth(y, month));
    return DateTime(DaysFromCivil(y, month, day) * TimeSpan::TicksPerDay + ticks % TimeSpan::TicksPerDay, Raw{});
}

DateTime DateTime::AddYears(int years) const {
    // The limit times 12 is exactly the AddMonths limit, and it keeps the product within int. 29
    // February moves to 28 February when the target year is not a leap year.
    if (years < -10'000 || years > 10'000) throw ArgumentOutOfRange("AddYears: years out of range");
    return AddMonths(years * 12);
}

bool DateTime::IsLeapYear(int year) { return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0); }

int DateTime::DaysInMonth(int year, int month) {
    if (month < 1 || month > 12) throw ArgumentOutOfRange("Month must be 1 to 12");
    const int* cum = CumulativeDays[IsLeapYear(year)];
    return cum[month] - cum[month - 1];
}

DateTime DateTime::ParseTimeOfDay(const std::string& text) { return ParseTimeOfDay(text, Clock::Today()); }

// Reads left to right with one shared position that number and expect move forward. Spaces are
// accepted only around the whole text. The time of day in the day argument is dropped.
DateTime DateTime::ParseTimeOfDay(const std::string& text, DateTime day) {
    size_t pos = 0;
    // Stops at maxDigits and leaves further digits unread; they then fail the next expect or the
    // final end check, as in "12:345".
    const auto number = [&](size_t minDigits, size_t maxDigits) {
        size_t start = pos;
        int value = 0;
        while (pos < text.size() && pos - start < maxDigits && text[pos] >= '0' && text[pos] <= '9')
            value = value * 10 + (text[pos++] - '0');
        if (pos - start < minDigits) throw FormatError("Not a time of day: \"" + text + "\"");
        return value;
    };
    const auto expect = [&](char c) {
        if (pos >= text.size() || text[pos] != c) throw FormatError("Not a time of day: \"" + text + "\"");
        ++pos;
    };
    while (pos < text.size() && text[pos] == ' ') ++pos;
    const int hour = number(1, 2);
    expect(':');
    const int minute = number(2, 2);
    int second = 0;
    int64_t fraction = 0;
    if (pos < text.size() && text[pos] == ':') {
        ++pos;
        second = number(2, 2);
        if (pos < text.size() && text[pos] == '.') {
            ++pos;
            const size_t start = pos;
            const int digits = number(1, 7);
            fraction = digits;
            // Scales the digits read to seven places: ".5" reads 5 and is multiplied by ten six
            // times, giving 5,000,000 ticks.
            for (size_t n = pos - start; n < 7; ++n) fraction *= 10;
        }
    }
    while (pos < text.size() && text[pos] == ' ') ++pos;
    // Field ranges are checked only here, so "24:00" is refused although its digits parse.
    if (pos != text.size() || hour > 23 || minute > 59 || second > 59)
        throw FormatError("Not a time of day: \"" + text + "\"");
    return day.Date().AddTicks(hour * TimeSpan::TicksPerHour + minute * TimeSpan::TicksPerMinute +
                               second * TimeSpan::TicksPerSecond + fraction);
}

// Fractions of a second are cut off, so parts below a second are lost in the text.
std::string DateTime::ToString() const {
    const Civil c = CivilFromDays(ticks / TimeSpan::TicksPerDay);
    char buf[32];
    std::snprintf(buf, sizeof buf, "%02d/%02d/%04d %02d:%02d:%02d", c.month, c.day, c.year, Hour(), Minute(),
                  Second());
    return buf;
}

}  // namespace eng
