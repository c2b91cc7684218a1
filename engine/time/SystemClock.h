#pragma once
// The system's local wall clock, read at each call.
#include "engine/time/ClockSource.h"

namespace eng {

class SystemClock : public ClockSource {
public:
    DateTime Now() const override;
    TimeSpan UtcOffset() const override;
    DateTime UtcNow() const override;  // one reading, so it agrees with itself
};

}  // namespace eng
