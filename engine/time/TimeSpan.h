/*
 * Represents a length of time as one signed 64-bit tick count, from which each component and total
 * is derived. Doubles enter through the From factories and detail::SpanFromUnits, while integer
 * parts enter through the constructors and detail::SpanTicksChecked. Both helpers test the range
 * before narrowing to int64_t, and arithmetic tests for overflow before it builds a result. The
 * class body comes first, then the helpers, then the inline members that call them.
 */
#pragma once
// A signed duration in 100 ns ticks. Components truncate toward zero and carry
// the span's sign; arithmetic that leaves the 64-bit range throws.
// Header-only, so facilities below the clock (text formatting) use it without linking eng_time.
#include <cmath>
#include <compare>
#include <cstdint>
#include <string>

#include "engine/core/Exceptions.h"

namespace eng {

class TimeSpan {
public:
    // The tick constants build on one another and stay int64_t, so the integer divisions below are
    // exact 64-bit operations.
    static constexpr int64_t TicksPerMillisecond = 10'000;
    static constexpr int64_t TicksPerSecond = 10'000'000;
    static constexpr int64_t TicksPerMinute = TicksPerSecond * 60;
    static constexpr int64_t TicksPerHour = TicksPerMinute * 60;
    static constexpr int64_t TicksPerDay = TicksPerHour * 24;

    // Declared const here and defined constexpr after the class, because a class cannot hold a
    // constexpr member of its own type while it is still incomplete.
    static const TimeSpan Zero;
    static const TimeSpan MinValue;
    static const TimeSpan MaxValue;

    constexpr TimeSpan() = default;
    // Explicit, so a bare integer cannot turn into a span of ticks by accident. TimeSpan(5) is 5
    // ticks, not 5 seconds.
    constexpr explicit TimeSpan(int64_t ticks) : ticks(ticks) {}
    TimeSpan(int hours, int minutes, int seconds);
    // A fourth argument changes what the first one means: (1, 2, 3) is 1 h 2 min 3 s, but (1, 2,
    // 3, 4) is 1 day 2 h 3 min 4 s.
    TimeSpan(int days, int hours, int minutes, int seconds, int milliseconds = 0);

    constexpr int64_t Ticks() const { return ticks; }
    // Days has no modulo because it is the largest unit. Even MaxValue gives 10,675,199, so the
    // cast to int fits.
    constexpr int Days() const { return static_cast<int>(ticks / TicksPerDay); }
    // Divide down to whole hours, then drop the full days. A span of -90 minutes gives Hours() -1
    // and Minutes() -30, since / and % both keep the sign.
    constexpr int Hours() const { return static_cast<int>(ticks / TicksPerHour % 24); }
    constexpr int Minutes() const { return static_cast<int>(ticks / TicksPerMinute % 60); }
    constexpr int Seconds() const { return static_cast<int>(ticks / TicksPerSecond % 60); }
    constexpr int Milliseconds() const { return static_cast<int>(ticks / TicksPerMillisecond % 1000); }

    // The totals express the whole span in one unit with its fraction: 90 minutes is 1.5 total
    // hours, while Hours() gives 1.
    double TotalDays() const { return static_cast<double>(ticks) / TicksPerDay; }
    double TotalHours() const { return static_cast<double>(ticks) / TicksPerHour; }
    double TotalMinutes() const { return static_cast<double>(ticks) / TicksPerMinute; }
    double TotalSeconds() const { return static_cast<double>(ticks) / TicksPerSecond; }
    double TotalMilliseconds() const { return static_cast<double>(ticks) / TicksPerMillisecond; }

    // Absolute value; throws ArgumentOutOfRange for MinValue, whose negation does not fit.
    TimeSpan Duration() const;

    // Converting factories round to the nearest tick; NaN or a value outside
    // the range throws ArgumentOutOfRange.
    static constexpr TimeSpan FromTicks(int64_t t) { return TimeSpan(t); }
    static TimeSpan FromMilliseconds(double ms);
    static TimeSpan FromSeconds(double s);
    static TimeSpan FromMinutes(double m);
    static TimeSpan FromHours(double h);
    static TimeSpan FromDays(double d);

    TimeSpan operator+(TimeSpan o) const;
    TimeSpan operator-(TimeSpan o) const;
    TimeSpan operator-() const;
    // The sum is computed first, so if it throws, this span keeps its old value.
    TimeSpan& operator+=(TimeSpan o) { return *this = *this + o; }
    TimeSpan& operator-=(TimeSpan o) { return *this = *this - o; }
    // Compares the tick counts, and the default also supplies ==. A new field would join the
    // comparison.
    constexpr auto operator<=>(const TimeSpan&) const = default;

private:
    int64_t ticks = 0;
};

namespace detail {

// Scales to ticks, rounds with halves going away from zero, then checks the range: 1.5 with
// TicksPerSecond gives 15,000,000. The name in what ends up in the exception text.
inline TimeSpan SpanFromUnits(double value, int64_t ticksPerUnit, const char* what) {
    const double ticks = std::round(value * static_cast<double>(ticksPerUnit));
    // 2^63 is the first double past INT64_MAX; the negative end is exact.
    if (std::isnan(ticks) || ticks >= 9223372036854775808.0 || ticks < -9223372036854775808.0)
        throw ArgumentOutOfRange(std::string("TimeSpan overflow in ") + what);
    // The check must come first, because casting a double outside the int64_t range is undefined.
    // Infinities are caught by the same comparisons.
    return TimeSpan(static_cast<int64_t>(ticks));
}

// Takes a sum already formed in long double, so an oversized total arrives here as a large number
// instead of wrapping in 64 bits.
inline int64_t SpanTicksChecked(long double ticks) {
    if (ticks > static_cast<long double>(INT64_MAX) || ticks < static_cast<long double>(INT64_MIN))
        throw ArgumentOutOfRange("TimeSpan too long");
    return static_cast<int64_t>(ticks);
}

}  // namespace detail

// Parts need not be in their usual range and may have mixed signs: (0, 90, 0) is 1 h 30 min and
// (1, -15, 0) is 45 min.
inline TimeSpan::TimeSpan(int hours, int minutes, int seconds)
    : ticks(detail::SpanTicksChecked(static_cast<long double>(hours) * TicksPerHour +
                                     static_cast<long double>(minutes) * TicksPerMinute +
                                     static_cast<long double>(seconds) * TicksPerSecond)) {}

// Each product is formed in floating point because the largest int of days is about 1.9e21 ticks,
// far past the 64-bit limit of about 9.2e18.
inline TimeSpan::TimeSpan(int days, int hours, int minutes, int seconds, int milliseconds)
    : ticks(detail::SpanTicksChecked(static_cast<long double>(days) * TicksPerDay +
                                     static_cast<long double>(hours) * TicksPerHour +
                                     static_cast<long double>(minutes) * TicksPerMinute +
                                     static_cast<long double>(seconds) * TicksPerSecond +
                                     static_cast<long double>(milliseconds) * TicksPerMillisecond)) {}

inline TimeSpan TimeSpan::Duration() const {
    // Negating INT64_MIN is undefined in C++, so it has to be caught before the minus sign is
    // applied.
    if (ticks == INT64_MIN) throw ArgumentOutOfRange("The duration of TimeSpan.MinValue does not fit");
    return TimeSpan(ticks < 0 ? -ticks : ticks);
}

inline TimeSpan TimeSpan::FromMilliseconds(double ms) {
    return detail::SpanFromUnits(ms, TicksPerMillisecond, "FromMilliseconds");
}
inline TimeSpan TimeSpan::FromSeconds(double s) { return detail::SpanFromUnits(s, TicksPerSecond, "FromSeconds"); }
inline TimeSpan TimeSpan::FromMinutes(double m) { return detail::SpanFromUnits(m, TicksPerMinute, "FromMinutes"); }
inline TimeSpan TimeSpan::FromHours(double h) { return detail::SpanFromUnits(h, TicksPerHour, "FromHours"); }
inline TimeSpan TimeSpan::FromDays(double d) { return detail::SpanFromUnits(d, TicksPerDay, "FromDays"); }

inline TimeSpan TimeSpan::operator+(TimeSpan o) const {
    int64_t r;
    // The builtin reports overflow without performing an undefined signed addition, and r is used
    // just when it fits.
    if (__builtin_add_overflow(ticks, o.ticks, &r)) throw ArgumentOutOfRange("TimeSpan too long");
    return TimeSpan(r);
}

inline TimeSpan TimeSpan::operator-(TimeSpan o) const {
    int64_t r;
    // Subtracts directly instead of adding -o, which would throw for MinValue even where the
    // result fits: -1 tick minus MinValue is exactly MaxValue.
    if (__builtin_sub_overflow(ticks, o.ticks, &r)) throw ArgumentOutOfRange("TimeSpan too long");
    return TimeSpan(r);
}

inline TimeSpan TimeSpan::operator-() const {
    if (ticks == INT64_MIN) throw ArgumentOutOfRange("The negation of TimeSpan.MinValue does not fit");
    return TimeSpan(-ticks);
}

inline constexpr TimeSpan TimeSpan::Zero{0};
inline constexpr TimeSpan TimeSpan::MinValue{INT64_MIN};
inline constexpr TimeSpan TimeSpan::MaxValue{INT64_MAX};

// Whole seconds of a span, truncated toward zero:
// days x 86400 + hours x 3600 + minutes x 60 + seconds.
constexpr int64_t WholeSeconds(TimeSpan span) { return span.Ticks() / TimeSpan::TicksPerSecond; }

}  // namespace eng
