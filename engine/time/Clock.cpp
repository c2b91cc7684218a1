#include "engine/time/Clock.h"

#include <mutex>

#include "engine/time/SystemClock.h"

namespace eng {

namespace {

// Read from any thread (SDK callbacks stamp their events), set on the main thread.
struct ClockState {
    std::mutex mutex;
    std::shared_ptr<ClockSource> source = std::make_shared<SystemClock>();
};

ClockState& State() {
    static ClockState state;
    return state;
}

}  // namespace

std::shared_ptr<ClockSource> Clock::Source() {
    ClockState& s = State();
    std::lock_guard lock(s.mutex);
    return s.source;
}

void Clock::SetSource(std::shared_ptr<ClockSource> source) {
    if (!source) source = std::make_shared<SystemClock>();
    ClockState& s = State();
    std::lock_guard lock(s.mutex);
    s.source = std::move(source);
}

DateTime Clock::Now() { return Source()->Now(); }

DateTime Clock::UtcNow() { return Source()->UtcNow(); }

DateTime Clock::Today() { return Now().Date(); }

}  // namespace eng
