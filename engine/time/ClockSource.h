#pragma once
// Where the wall clock reads from: the system in live runs, a FakeClock in tests.
#include "engine/time/DateTime.h"

namespace eng {

class ClockSource {
public:
    virtual ~ClockSource() = default;
    virtual DateTime Now() const = 0;        // naive local wall-clock time
    virtual TimeSpan UtcOffset() const = 0;  // local time minus UTC
    virtual DateTime UtcNow() const { return Now() - UtcOffset(); }
};

}  // namespace eng
