#pragma once
// A naive local date and time in 100 ns ticks since 0001-01-01 00:00:00
// (proleptic Gregorian calendar, no time zone or daylight-saving rules).
// MinValue (ticks 0) stands for "never"; any result outside [MinValue, MaxValue]
// throws ArgumentOutOfRange.
#include <compare>
#include <cstdint>
#include <string>

#include "engine/time/TimeSpan.h"

namespace eng {

enum class DayOfWeek { Sunday, Monday, Tuesday, Wednesday, Thursday, Friday, Saturday };

class DateTime {
public:
    static constexpr int64_t MaxTicks = 3'155'378'975'999'999'999;  // 9999-12-31 23:59:59.9999999

    static const DateTime MinValue;
    static const DateTime MaxValue;

    constexpr DateTime() = default;
    DateTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0, int millisecond = 0);

    static DateTime FromTicks(int64_t ticks);
    constexpr int64_t Ticks() const { return ticks; }

    int Year() const;
    int Month() const;
    int Day() const;
    constexpr int Hour() const { return static_cast<int>(ticks / TimeSpan::TicksPerHour % 24); }
    constexpr int Minute() const { return static_cast<int>(ticks / TimeSpan::TicksPerMinute % 60); }
    constexpr int Second() const { return static_cast<int>(ticks / TimeSpan::TicksPerSecond % 60); }
    constexpr int Millisecond() const { return static_cast<int>(ticks / TimeSpan::TicksPerMillisecond % 1000); }
    int DayOfYear() const;  // 1-based
    DayOfWeek GetDayOfWeek() const;

    // Midnight of the same day, and the time since it.
    DateTime Date() const { return DateTime(ticks - ticks % TimeSpan::TicksPerDay, Raw{}); }
    TimeSpan TimeOfDay() const { return TimeSpan(ticks % TimeSpan::TicksPerDay); }

    // The double forms round to the nearest tick.
    DateTime AddTicks(int64_t value) const;
    DateTime AddMilliseconds(double value) const;
    DateTime AddSeconds(double value) const;
    DateTime AddMinutes(double value) const;
    DateTime AddHours(double value) const;
    DateTime AddDays(double value) const;
    // Keeps the time of day; the day is clamped to the target month's length.
    DateTime AddMonths(int months) const;
    DateTime AddYears(int years) const;

    static bool IsLeapYear(int year);
    static int DaysInMonth(int year, int month);

    // "H:mm" or "H:mm:ss" (optionally ".fffffff") on the given day; on today by default.
    static DateTime ParseTimeOfDay(const std::string& text);
    static DateTime ParseTimeOfDay(const std::string& text, DateTime day);

    // "MM/dd/yyyy HH:mm:ss", the same in every culture.
    std::string ToString() const;

    DateTime operator+(TimeSpan span) const { return AddTicks(span.Ticks()); }
    DateTime operator-(TimeSpan span) const;
    TimeSpan operator-(DateTime other) const { return TimeSpan(ticks - other.ticks); }
    DateTime& operator+=(TimeSpan span) { return *this = *this + span; }
    DateTime& operator-=(TimeSpan span) { return *this = *this - span; }
    constexpr auto operator<=>(const DateTime&) const = default;

private:
    struct Raw {};
    constexpr DateTime(int64_t t, Raw) : ticks(t) {}
    int64_t ticks = 0;
};

inline constexpr DateTime DateTime::MinValue{0, DateTime::Raw{}};
inline constexpr DateTime DateTime::MaxValue{DateTime::MaxTicks, DateTime::Raw{}};

}  // namespace eng
