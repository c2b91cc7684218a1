/*
 * Builds durations from separate parts or from fractional units, and does arithmetic that throws
 * ArgumentOutOfRange instead of wrapping. Construction works in floating point and is
 * range-checked before narrowing to ticks; sums and differences stay in integers and rely on the
 * compiler's overflow builtins.
 */
#include "engine/time/TimeSpan.h"

#include <cmath>
#include <string>

#include "engine/core/Exceptions.h"

namespace eng {

namespace {

// Rounds to the nearest tick, halves away from zero, so 0.00004 ms, 0.4 of a tick, becomes zero.
// what names the calling factory in the error text.
TimeSpan FromUnits(double value, int64_t ticksPerUnit, const char* what) {
    const double ticks = std::round(value * static_cast<double>(ticksPerUnit));
    // 2^63 is the first double past INT64_MAX; the negative end is exact.
    if (std::isnan(ticks) || ticks >= 9223372036854775808.0 || ticks < -9223372036854775808.0)
        throw ArgumentOutOfRange(std::string("TimeSpan overflow in ") + what);
    return TimeSpan(static_cast<int64_t>(ticks));
}

// Takes the sum as long double because the largest int number of days, times the ticks in a day,
// is about 1.9e21, far beyond int64_t.
int64_t CheckedTicks(long double ticks) {
    if (ticks > static_cast<long double>(INT64_MAX) || ticks < static_cast<long double>(INT64_MIN))
        throw ArgumentOutOfRange("TimeSpan too long");
    return static_cast<int64_t>(ticks);
}

}  // namespace

// Parts need not be in clock range and may be negative: 0 hours and 90 minutes equals 1 hour and
// 30 minutes.
TimeSpan::TimeSpan(int hours, int minutes, int seconds)
    : ticks(CheckedTicks(static_cast<long double>(hours) * TicksPerHour +
                         static_cast<long double>(minutes) * TicksPerMinute +
                         static_cast<long double>(seconds) * TicksPerSecond)) {}

TimeSpan::TimeSpan(int days, int hours, int minutes, int seconds, int milliseconds)
    : ticks(CheckedTicks(static_cast<long double>(days) * TicksPerDay +
                         static_cast<long double>(hours) * TicksPerHour +
                         static_cast<long double>(minutes) * TicksPerMinute +
                         static_cast<long double>(seconds) * TicksPerSecond +
                         static_cast<long double>(milliseconds) * TicksPerMillisecond)) {}

// INT64_MIN is refused first, because its magnitude is one more than int64_t can hold and negating
// it would be undefined.
TimeSpan TimeSpan::Duration() const {
    if (ticks == INT64_MIN) throw ArgumentOutOfRange("The duration of TimeSpan.MinValue does not fit");
    return TimeSpan(ticks < 0 ? -ticks : ticks);
}

TimeSpan TimeSpan::FromMilliseconds(double ms) { return FromUnits(ms, TicksPerMillisecond, "FromMilliseconds"); }
TimeSpan TimeSpan::FromSeconds(double s) { return FromUnits(s, TicksPerSecond, "FromSeconds"); }
TimeSpan TimeSpan::FromMinutes(double m) { return FromUnits(m, TicksPerMinute, "FromMinutes"); }
TimeSpan TimeSpan::FromHours(double h) { return FromUnits(h, TicksPerHour, "FromHours"); }
TimeSpan TimeSpan::FromDays(double d) { return FromUnits(d, TicksPerDay, "FromDays"); }

// The builtin reports overflow without undefined behaviour, so r is used only when it holds the
// exact sum.
TimeSpan TimeSpan::operator+(TimeSpan o) const {
    int64_t r;
    if (__builtin_add_overflow(ticks, o.ticks, &r)) throw ArgumentOutOfRange("TimeSpan too long");
    return TimeSpan(r);
}

TimeSpan TimeSpan::operator-(TimeSpan o) const {
    int64_t r;
    if (__builtin_sub_overflow(ticks, o.ticks, &r)) throw ArgumentOutOfRange("TimeSpan too long");
    return TimeSpan(r);
}

// Has the same single excluded value as Duration.
TimeSpan TimeSpan::operator-() const {
    if (ticks == INT64_MIN) throw ArgumentOutOfRange("The negation of TimeSpan.MinValue does not fit");
    return TimeSpan(-ticks);
}

}  // namespace eng
