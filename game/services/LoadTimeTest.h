#pragma once
// Load-time diagnostics: named time points of the start-up and the span
// between two of them.
#include <map>
#include <string>

#include "engine/time/DateTime.h"
#include "engine/time/TimeSpan.h"

namespace game {

class LoadTimeTest {
public:
    // A span that cannot be measured because a point is missing.
    static constexpr int64_t kUnknownSpanTicks = 9999;

    // Stores the current local time under the name; a second record replaces the first.
    static void RecordTimePoint(const std::string& name);
    // The recorded time; a missing name logs "no time point: " with it and gives the zero date-time.
    static eng::DateTime GetTimePoint(const std::string& name);
    // From the start point to now, or to the end point; 9999 ticks when either is zero.
    static eng::TimeSpan GetTimeSpan(const std::string& startpoint);
    static eng::TimeSpan GetTimeSpan(const std::string& startpoint, const std::string& endpoint);
    static void PrintAllPoint() {}
    static void ClearAll();
    static const std::map<std::string, eng::DateTime>& TimePoints() { return points; }

    static inline eng::DateTime start, end;  // the ends of the last span

private:
    static eng::TimeSpan Span();
    static inline std::map<std::string, eng::DateTime> points;
};

}  // namespace game
