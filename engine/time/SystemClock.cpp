/*
 * Reads the system's real-time clock and local UTC offset and turns both into ticks. Each public
 * call takes a fresh reading, so separate calls to Now and UtcOffset describe slightly different
 * moments.
 */
#include "engine/time/SystemClock.h"

#include <ctime>

namespace eng {

namespace {

// Ticks from 0001-01-01 to the Unix epoch.
constexpr int64_t UnixEpochTicks = 621'355'968'000'000'000;

struct LocalReading {
    int64_t localTicks;
    int64_t offsetTicks;
};

LocalReading ReadLocal() {
    timespec ts{};
    clock_gettime(CLOCK_REALTIME, &ts);
    time_t seconds = ts.tv_sec;
    tm local{};
    localtime_r(&seconds, &local);
    // tm_gmtoff is seconds east of UTC, including daylight saving: UTC+2 gives 7,200 seconds.
    const int64_t offset = static_cast<int64_t>(local.tm_gmtoff) * TimeSpan::TicksPerSecond;
    const int64_t utc = UnixEpochTicks + static_cast<int64_t>(ts.tv_sec) * TimeSpan::TicksPerSecond + ts.tv_nsec / 100;
    return {utc + offset, offset};
}

}  // namespace

DateTime SystemClock::Now() const { return DateTime::FromTicks(ReadLocal().localTicks); }

TimeSpan SystemClock::UtcOffset() const { return TimeSpan(ReadLocal().offsetTicks); }

// Takes both values from one reading, so an offset change between two calls cannot skew the
// result.
DateTime SystemClock::UtcNow() const {
    const LocalReading r = ReadLocal();
    return DateTime::FromTicks(r.localTicks - r.offsetTicks);
}

}  // namespace eng
