/*
 * Keeps a settable time and UTC offset behind one mutex, so that other threads may read while a
 * test or the frame loop changes them. Frame deltas are turned into whole ticks and the rounding
 * remainder is carried into the next frame.
 */
#include "engine/time/FakeClock.h"

#include <cmath>

#include "engine/core/Exceptions.h"

namespace eng {

FakeClock::FakeClock(DateTime start) : now(start) {}

DateTime FakeClock::Now() const {
    std::lock_guard lock(mutex);
    return now;
}

TimeSpan FakeClock::UtcOffset() const {
    std::lock_guard lock(mutex);
    return offset;
}

void FakeClock::Set(DateTime time) {
    std::lock_guard lock(mutex);
    now = time;
    // A remainder from earlier frames must not shift the newly set time.
    carryTicks = 0;
}

void FakeClock::Advance(TimeSpan span) {
    std::lock_guard lock(mutex);
    now = now + span;
}

void FakeClock::SetUtcOffset(TimeSpan value) {
    std::lock_guard lock(mutex);
    offset = value;
}

void FakeClock::SetFollowFrames(bool follow) {
    std::lock_guard lock(mutex);
    followFrames = follow;
}

bool FakeClock::FollowsFrames() const {
    std::lock_guard lock(mutex);
    return followFrames;
}

// At 1/60 s a frame is 166,666.67 ticks: three frames add 166,667, 166,666 and 166,667, exactly
// 0.05 s. A bad delta throws even when frames are not followed.
void FakeClock::OnFrame(double unscaledDelta) {
    if (!std::isfinite(unscaledDelta) || unscaledDelta < 0)
        throw ArgumentOutOfRange("Frame delta must be a finite, non-negative number of seconds");
    std::lock_guard lock(mutex);
    if (!followFrames) return;
    const double ticks = unscaledDelta * static_cast<double>(TimeSpan::TicksPerSecond) + carryTicks;
    const double whole = std::round(ticks);
    if (whole > static_cast<double>(DateTime::MaxTicks)) throw ArgumentOutOfRange("Frame delta too long");
    // AddTicks may throw past the last date, so it runs before now and carryTicks change.
    const DateTime next = now.AddTicks(static_cast<int64_t>(whole));
    now = next;
    carryTicks = ticks - whole;
}

}  // namespace eng
