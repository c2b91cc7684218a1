#pragma once
// Load-time diagnostics: named time points of the start-up.
#include <map>
#include <string>

#include "engine/time/DateTime.h"

namespace game {

class LoadTimeTest {
public:
    // Stores the current local time under the name; a second record replaces the first.
    static void RecordTimePoint(const std::string& name);
    static void ClearAll();
    static const std::map<std::string, eng::DateTime>& TimePoints() { return points; }

private:
    static inline std::map<std::string, eng::DateTime> points;
};

}  // namespace game
