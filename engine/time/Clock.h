#pragma once
// The wall clock the game reads. Unlike game time it goes on while the app is
// paused. Tests swap the source for a FakeClock.
#include <memory>

#include "engine/time/ClockSource.h"

namespace eng {

class Clock {
public:
    static DateTime Now();
    static DateTime UtcNow();  // Now() minus the source's UTC offset
    static DateTime Today();   // Now().Date()
    // Null restores the system clock.
    static void SetSource(std::shared_ptr<ClockSource> source);
    static std::shared_ptr<ClockSource> Source();
};

}  // namespace eng
