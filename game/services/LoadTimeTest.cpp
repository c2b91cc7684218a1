/*
 * Named moments are stored in a map and subtracted to give load times. Both GetTimeSpan forms set
 * the shared start and end, which Span then reads.
 */
#include "game/services/LoadTimeTest.h"

#include "engine/core/Log.h"
#include "engine/time/Clock.h"

namespace game {

// Recording a name again replaces its earlier time.
void LoadTimeTest::RecordTimePoint(const std::string& name) { points[name] = eng::Clock::Now(); }

eng::DateTime LoadTimeTest::GetTimePoint(const std::string& name) {
    auto it = points.find(name);
    if (it != points.end()) return it->second;
    eng::Log::Info("no time point: " + name);
    return eng::DateTime::MinValue;
}

eng::TimeSpan LoadTimeTest::Span() {
    // MinValue marks a missing point; subtracting it would give a huge false duration, so a fixed
    // value is returned instead.
    if (start == eng::DateTime::MinValue || end == eng::DateTime::MinValue) return eng::TimeSpan(kUnknownSpanTicks);
    return end - start;
}

eng::TimeSpan LoadTimeTest::GetTimeSpan(const std::string& startpoint) {
    start = GetTimePoint(startpoint);
    end = eng::Clock::Now();
    return Span();
}

eng::TimeSpan LoadTimeTest::GetTimeSpan(const std::string& startpoint, const std::string& endpoint) {
    start = GetTimePoint(startpoint);
    end = GetTimePoint(endpoint);
    return Span();
}

void LoadTimeTest::ClearAll() { points.clear(); }

}  // namespace game
