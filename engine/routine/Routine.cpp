/*
 * Fills the wait record of a suspending routine with a ready test and the frame and step in which
 * the wait began. Nothing here resumes a routine; the record only holds what is needed to decide
 * when that may happen.
 */
#include "engine/routine/Routine.h"

#include "engine/core/App.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace eng {

// Returning normally lets the coroutine reach final_suspend, which marks the record done, so a
// throwing routine ends like a finished one.
void Routine::promise_type::unhandled_exception() {
    try {
        throw;
    } catch (const std::exception& e) {
        Log::Exception(e, "routine " + record->where);
    } catch (...) {
        Log::Error("Exception in routine " + record->where + ": unknown exception");
    }
}

void WaitBase::Suspend(Routine::Handle h, std::function<bool()> ready, bool endOfFrame) {
    auto& rec = *h.promise().record;
    auto& app = App::Current();
    rec.wait.ready = std::move(ready);
    rec.wait.endOfFrame = endOfFrame;
    rec.wait.frame = app.time.frameCount;
    rec.wait.inStep11 = app.InFrame() && app.CurrentStep() == FrameStep::EndOfFrame;
    rec.wait.thisFrame = false;
    // Clears the link left by an earlier wait; HandleWait therefore sets it after calling Suspend.
    rec.awaiting.reset();
}

void WaitBase::SuspendForCompletion(Routine::Handle h, std::function<bool()> ready) {
    Suspend(h, std::move(ready));
    auto& app = App::Current();
    h.promise().record->wait.thisFrame = app.InFrame() && app.CurrentStep() < FrameStep::Routines;
}

namespace detail {
int CurrentFrame() { return Time::FrameCount(); }
}  // namespace detail

void Seconds::await_suspend(Routine::Handle h) const {
    double start = Time::TimeAsDouble(), s = seconds;
    // The microsecond of tolerance keeps rounding in summed frame times from costing an extra
    // frame.
    Suspend(h, [start, s] { return Time::TimeAsDouble() - start >= s - 1e-6; });
}

void RealSeconds::await_suspend(Routine::Handle h) const {
    double start = Time::UnscaledTime(), s = seconds;
    Suspend(h, [start, s] { return Time::UnscaledTime() - start >= s - 1e-6; });
}

void HandleWait::await_suspend(Routine::Handle h) const {
    // Locked before target is moved into the lambda, which leaves it empty.
    auto awaited = target.lock();
    WaitBase::Suspend(h, [t = std::move(target)] {
        auto r = t.lock();
        return !r || r->done;
    });
    auto self = h.promise().record;
    self->awaiting = awaited;
    // Links both ways, each weak, so two records cannot keep each other alive.
    if (awaited) awaited->awaiters.push_back(self);
}

}  // namespace eng
