#pragma once
// A sequence: tweens and callbacks placed on one timeline that plays as a
// tween of its own (delay, loops, ease and time scale apply to the whole).
//
// Moving forwards with callbacks, the timeline is cut at every moment where
// something happens (an entry starts, loops or ends, a callback is due), so
// everything fires in time order and, at one moment, in insertion order.
// Moving without callbacks (a yoyo's way back, Rewind) places the entries:
// those not yet begun show their start values, the rest their values then.
#include <functional>
#include <memory>
#include <vector>

#include "engine/tween/detail/TweenCore.h"

namespace eng::detail {

class SequenceCore final : public TweenCore {
public:
    SequenceCore();
    ~SequenceCore() override;

    struct Entry {
        double start = 0;
        std::shared_ptr<TweenCore> tween;  // or
        TweenCallback callback;
    };

    // Place t at time `at`; false (with a warning) when it cannot be placed.
    bool Add(const std::shared_ptr<TweenCore>& t, double at);
    bool AddCallback(double at, std::function<void()> f);
    bool AddInterval(double seconds);
    double Duration() const { return duration; }
    double LastTweenStart() const { return lastTweenStart; }
    const std::vector<Entry>& Entries() const { return entries; }

    bool IsSequence() const override { return true; }
    void Events(double base, double lo, double hi, std::vector<double>& out) const override;
    void Goto(double x, bool fire) override;

protected:
    void MarkDead() override;

private:
    bool CanChange(const char* what) const;
    bool Walk(double from, double to);  // true when it ended the last loop
    void Span(int loopIndex, double fromPos, double toPos);
    void Forward(double qFrom, double qTo);
    void Seek(double q);
    double Local(int loopIndex, double pos) const;
    void ResetForLoop();

    std::vector<Entry> entries;
    double lastTweenStart = 0;
    bool loopFresh = true;  // at a loop's start: entries at time 0 are still to come
};

}  // namespace eng::detail
