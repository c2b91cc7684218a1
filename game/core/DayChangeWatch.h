#pragma once
// Notices that the local date has changed between two refreshes of a
// countdown to the next day, however long the gap between them was, so a
// day change runs exactly once.
#include "engine/time/DateTime.h"

namespace game {

class DayChangeWatch {
public:
    // A watch without a date yet: its first refresh only records one.
    DayChangeWatch() = default;
    explicit DayChangeWatch(eng::DateTime now);

    // True when now falls on another date than the previous refresh.
    bool Refresh(eng::DateTime now);

private:
    eng::DateTime lastDate;
    bool started = false;
};

}  // namespace game
