#pragma once
// A wall clock that tests set, advance, jump back and give a UTC offset. The
// frame loop calls OnFrame with each frame's unscaled delta, which moves the
// clock along unless following frames is switched off.
#include <mutex>

#include "engine/time/ClockSource.h"

namespace eng {

class FakeClock : public ClockSource {
public:
    explicit FakeClock(DateTime start = DateTime(2025, 1, 6, 12, 0, 0));

    DateTime Now() const override;
    TimeSpan UtcOffset() const override;

    void Set(DateTime time);
    void Advance(TimeSpan span);  // a negative span jumps back
    void SetUtcOffset(TimeSpan offset);
    void SetFollowFrames(bool follow);
    bool FollowsFrames() const;
    void OnFrame(double unscaledDelta);

private:
    mutable std::mutex mutex;
    DateTime now;
    TimeSpan offset;
    bool followFrames = true;
    double carryTicks = 0;  // sub-tick rounding remainder of frame deltas, so 1/60 s frames do not drift
};

}  // namespace eng
