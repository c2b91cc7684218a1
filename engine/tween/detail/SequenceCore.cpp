/*
 * Plays a timeline of nested tweens and callbacks as one tween. Goto is the entry point: a firing
 * move forwards goes through Walk, which splits it into loops, then Span and Forward, which step
 * the entries in time order; other moves go through Seek, which places the entries without running
 * timeline callbacks. Position runs over all loops, while Local maps a place within one loop to
 * timeline time. Callbacks can kill the sequence at nearly any step, hence the repeated tests of
 * killed. Entries can be added only before the sequence has advanced or been nested.
 */
#include "engine/tween/detail/SequenceCore.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Log.h"
#include "engine/tween/detail/TweenManager.h"

namespace eng::detail {

SequenceCore::SequenceCore() : TweenCore(0) {
    // A sequence's own time is not eased unless asked: its entries keep their timing.
    ease = Ease::Linear;
    property = "sequence";
}

// Entries are shared and may outlive the sequence, so their back pointers are cleared here.
SequenceCore::~SequenceCore() {
    for (auto& e : entries)
        if (e.tween) e.tween->parent = nullptr;
}

// A killed sequence refuses silently; one that has started or is nested also logs a warning.
// Changing it then would shift a duration that its position, or its parent's timeline, already
// relies on.
bool SequenceCore::CanChange(const char* what) const {
    if (killed) return false;
    if (IsNested() || HasAdvanced()) {
        Log::Warning("Sequence " + Where() + ": " + what + " ignored, the sequence has started or is nested");
        return false;
    }
    return true;
}

bool SequenceCore::Add(const std::shared_ptr<TweenCore>& t, double at) {
    if (!t || t->killed) return false;
    if (!CanChange("Insert")) return false;
    if (t->IsNested() || t->HasAdvanced()) {
        Log::Warning("Sequence " + Where() + ": cannot take " + t->Where() + ", it is nested or has started");
        return false;
    }
    for (const TweenCore* p = this; p; p = p->parent)
        if (p == t.get()) {
            Log::Warning("Sequence " + Where() + ": cannot contain itself");
            return false;
        }
    // A nested tween's delay becomes part of its place; endless loops play once.
    const double start = std::max(0.0, at) + t->delay;
    lastTweenStart = start;
    // The delay is already in start, so it is cleared to avoid counting it twice, and loops is
    // made finite before FullDuration is read below. Inserting a 2 second, single loop tween at 1
    // with a delay of 0.5 gives start 1.5 and a duration of at least 3.5.
    t->delay = 0;
    if (t->loops < 0) t->loops = 1;
    t->parent = this;
    t->offset = start;
    // The sequence moves its entries itself through Goto.
    t->playing = false;
    entries.push_back({start, t, nullptr});
    duration = static_cast<float>(std::max(static_cast<double>(duration), start + t->FullDuration()));
    return true;
}

bool SequenceCore::AddCallback(double at, std::function<void()> f) {
    if (!f || !CanChange("InsertCallback")) return false;
    at = std::max(0.0, at);
    entries.push_back({at, nullptr, std::make_shared<const std::function<void()>>(std::move(f))});
    // A callback placed past the end stretches the timeline so that it can be reached.
    duration = static_cast<float>(std::max(static_cast<double>(duration), at));
    return true;
}

// Adds no entry, only empty time at the end; negative seconds count as zero.
bool SequenceCore::AddInterval(double seconds) {
    if (!CanChange("AppendInterval")) return false;
    duration = static_cast<float>(duration + std::max(0.0, seconds));
    return true;
}

void SequenceCore::MarkDead() {
    TweenCore::MarkDead();
    for (auto& e : entries)
        if (e.tween) e.tween->KillSilently();
}

// ---- the timeline ------------------------------------------------------------

double SequenceCore::Local(int loopIndex, double pos) const {
    const double d = duration;
    double q = std::clamp(pos, 0.0, d);
    // Odd yoyo loops run backwards: with d = 2, 0.5 into loop 1 is timeline time 1.5.
    if (loopType == LoopType::Yoyo && loopIndex % 2 == 1) q = d - q;
    // The eased value is clamped, so an ease that overshoots holds at an end of the timeline
    // instead of leaving it.
    if (d > 0 && (ease != Ease::Linear || curve))
        q = d * std::clamp(static_cast<double>(Eased(static_cast<float>(q / d))), 0.0, 1.0);
    return q;
}

// Moves to x, measured over all loops; a negative x means before the start. With fire set, a move
// forwards walks through everything in between, while a move back or without fire jumps.
void SequenceCore::Goto(double x, bool fire) {
    if (killed) return;
    if (TargetDead()) {
        KillSilently();
        return;
    }
    if (x >= 0 && !started) {
        // Starting can run callbacks, and one of them may kill the sequence.
        Start(fire);
        if (killed) return;
    }
    const double full = FullDuration();
    const double to = x < 0 ? -1 : std::min(x, full);
    const double from = position;
    bool lastLoopEnded = false;
    if (fire && to >= 0 && to >= from) {
        lastLoopEnded = Walk(from, to);
    } else {
        position = to;
        completedLoops = LoopsDoneAt(to);
        if (to < 0) {
            Seek(-1);
        } else {
            const int limit = loops < 0 ? std::numeric_limits<int>::max() : loops;
            int loop = completedLoops;
            double pos = to - static_cast<double>(loop) * duration;
            // At the very end the count of finished loops equals the limit. With 2 loops of 3
            // seconds, to = 6 gives loop 2, which is turned into loop 1 at position 3, so the end
            // of the last loop is shown and not the start of a third.
            if (loop >= limit) {
                loop = limit - 1;
                pos = duration;
            }
            Seek(Local(loop, pos));
        }
    }
    if (killed || !started) return;
    Fire(on.update, "OnUpdate");
    if (lastLoopEnded) Fire(on.stepComplete, "OnStepComplete");
    if (killed) return;
    UpdateCompletion(fire);
}

// Plays from one position to another loop by loop. Returns true only when the last loop has just
// ended, which leaves its OnStepComplete to Goto.
bool SequenceCore::Walk(double from, double to) {
    const double d = duration;
    const int limit = loops < 0 ? std::numeric_limits<int>::max() : loops;
    if (loops >= 0 && from >= FullDuration() - kTimeEpsilon && from >= 0) return false;  // already at the end
    int loop = 0;
    double pos = 0;
    // Finds the loop to resume in: from = 5 with d = 2 gives loop 2 and pos 1. The epsilon keeps a
    // position just short of a loop's end from replaying that loop. A negative from begins at loop
    // 0.
    if (from >= 0 && d > 0) {
        loop = std::min(static_cast<int>(std::floor((from + kTimeEpsilon) / d)), limit - 1);
        pos = from - static_cast<double>(loop) * d;
    }
    for (;;) {
        const double loopEnd = static_cast<double>(loop + 1) * d;
        if (to < loopEnd - kTimeEpsilon) {
            Span(loop, pos, to - static_cast<double>(loop) * d);
            if (!killed) {
                position = to;
                completedLoops = loop;
            }
            return false;
        }
        Span(loop, pos, d);
        if (killed) return false;
        position = loopEnd;
        completedLoops = loop + 1;
        // The last loop's end fires after OnUpdate, as for any tween; earlier ones in time order.
        if (loop + 1 >= limit) return true;
        Fire(on.stepComplete, "OnStepComplete");
        if (killed) return false;
        ++loop;
        pos = 0;
        // Other loop types rewind the entries before playing again. A yoyo loop needs no rewind,
        // as the backward leg has brought them back; only the next forward leg is marked fresh so
        // that callbacks at time 0 fire again.
        if (loopType != LoopType::Yoyo)
            ResetForLoop();
        else if (loop % 2 == 0)
            loopFresh = true;
        if (d <= 0) return false;  // an empty endless sequence completes one loop per advance
    }
}

void SequenceCore::Span(int loopIndex, double fromPos, double toPos) {
    const double qTo = Local(loopIndex, toPos);
    // Starting from -1 instead of 0 puts callbacks placed at exactly 0 inside the range, which
    // excludes its lower end.
    if (loopFresh) {
        loopFresh = false;
        Forward(-1, qTo);
        return;
    }
    const double qFrom = Local(loopIndex, fromPos);
    // Backward legs of a yoyo seek, so timeline callbacks fire only on the way forwards.
    if (qTo >= qFrom)
        Forward(qFrom, qTo);
    else
        Seek(qTo);
}

void SequenceCore::Events(double base, double lo, double hi, std::vector<double>& out) const {
    TweenCore::Events(base, lo, hi, out);
    // Inner moments map onto the outer timeline only while the sequence plays
    // forwards at even speed; elsewhere nothing inside fires anyway or an ease
    // bends the time (its inner events then keep their order within each cut).
    const double d = duration;
    if (d <= 0 || ease != Ease::Linear || curve || hi <= base) return;
    const int n = loops < 0 ? std::numeric_limits<int>::max() : loops;
    // Limits the scan to loops that overlap the range, which also keeps endless ones finite. With
    // base 1, d = 2, lo 4 and hi 8 it visits loops 1 to 3.
    const double first = std::max(0.0, std::floor((lo - base) / d));
    const double last = std::min(static_cast<double>(n) - 1, std::floor((hi - base) / d));
    for (double k = first; k <= last; ++k) {
        if (loopType == LoopType::Yoyo && static_cast<long long>(k) % 2 == 1) continue;
        const double loopBase = base + k * d;
        for (const Entry& e : entries) {
            if (e.callback) {
                const double t = loopBase + e.start;
                if (t > lo + kTimeEpsilon && t < hi - kTimeEpsilon) out.push_back(t);
            } else if (!e.tween->killed) {
                e.tween->Events(loopBase + e.start, lo, hi, out);
            }
        }
    }
}

// Advances all entries together from one cut to the next, so that events of different entries
// happen in time order and not in entry order. Going from 1 to 4 with a callback at 2, the tweens
// are first brought to 2, then to 4.
void SequenceCore::Forward(double qFrom, double qTo) {
    // The moments inside (qFrom, qTo) where something happens, nested ones included.
    std::vector<double> cuts;
    for (const Entry& e : entries) {
        if (e.callback) {
            if (e.start > qFrom + kTimeEpsilon && e.start < qTo - kTimeEpsilon) cuts.push_back(e.start);
        } else if (!e.tween->killed) {
            e.tween->Events(e.start, qFrom, qTo, cuts);
        }
    }
    std::sort(cuts.begin(), cuts.end());
    cuts.erase(std::unique(cuts.begin(), cuts.end()), cuts.end());

    double prev = qFrom;
    // Everything up to time t: callbacks due in (prev, t], entries begun placed at t.
    auto upTo = [&](double t) {
        for (size_t i = 0; i < entries.size() && !killed; ++i) {
            const Entry& e = entries[i];
            if (e.callback) {
                // The lower end is excluded and the upper included, so a callback lying on a cut
                // fires in one step and not again in the next.
                if (e.start > prev + kTimeEpsilon && e.start <= t + kTimeEpsilon) Fire(e.callback, "callback");
                continue;
            }
            if (e.tween->killed || t + kTimeEpsilon < e.start) continue;
            TweenCore& c = *e.tween;
            const double full = c.FullDuration();
            const double local = std::clamp(t - e.start, 0.0, full);
            // Skips entries already in place, which would otherwise fire their update again. One
            // standing at its end without being complete is still sent through Goto, so that it
            // can complete.
            const bool settled = c.started && c.position >= 0 && std::abs(c.position - local) < 1e-12 &&
                                 (c.complete || local < full - kTimeEpsilon);
            if (!settled) c.Goto(local, true);
        }
        prev = t;
    };
    for (double t : cuts) {
        upTo(t);
        if (killed) return;
    }
    upTo(qTo);
}

// Places the entries for time q in two passes: those that have not begun by q are taken back
// first, last to first, then the others are set in order. Where several write the same value, the
// rewind ends with the earliest entry and the second pass ends with the latest one.
void SequenceCore::Seek(double q) {
    for (size_t i = entries.size(); i-- > 0;) {
        const Entry& e = entries[i];
        if (!e.tween || e.tween->killed) continue;
        if (q + kTimeEpsilon < e.start && e.tween->started && e.tween->position >= 0) e.tween->Goto(-1, false);
        if (killed) return;
    }
    for (size_t i = 0; i < entries.size(); ++i) {
        const Entry& e = entries[i];
        if (!e.tween || e.tween->killed || q + kTimeEpsilon < e.start) continue;
        TweenCore& c = *e.tween;
        const double local = std::clamp(q - e.start, 0.0, c.FullDuration());
        if (!c.started || c.position < 0 || std::abs(c.position - local) >= 1e-12) c.Goto(local, false);
        if (killed) return;
    }
    // Back at the beginning, the next forward span must include callbacks at time 0 again.
    if (q <= 0) loopFresh = true;
}

// Takes entries back from last to first, as Seek does, so the earliest writer of a shared value is
// rewound last.
void SequenceCore::ResetForLoop() {
    for (size_t i = entries.size(); i-- > 0;) {
        const Entry& e = entries[i];
        if (e.tween && !e.tween->killed && e.tween->started && e.tween->position >= 0) e.tween->Goto(-1, false);
        if (killed) return;
    }
    loopFresh = true;
}

}  // namespace eng::detail
