/*
 * Drives one tween along its timeline and fires its callbacks. Advance, Complete, Rewind and
 * Restart go through RunOp, which queues calls made from the tween's own callbacks until the
 * current operation ends; Finish then stops or kills a completed tween. Step uses up the delay,
 * starts the tween and hands the new position to Goto, which renders the value before firing what
 * was crossed. Killing without completion, Pause and Play act at once, even in the middle of an
 * operation, so code that has just run a callback must check killed before it goes on.
 */
#include "engine/tween/detail/TweenCore.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Guard.h"
#include "engine/core/Log.h"
#include "engine/tween/detail/TweenManager.h"

namespace eng::detail {
namespace {
// Control calls a tween's callbacks may queue on it within one operation.
constexpr int kMaxPendingOps = 1000;
}  // namespace

TweenCore::TweenCore(float d) : duration(std::max(0.f, d)) {}

TweenCore::~TweenCore() {
    // MarkDead leaves manager and target set, so a killed tween is unindexed a second time here.
    if (manager && target) manager->Unindex(this);
}

void TweenCore::SetTarget(const Object* t) {
    // Leave the index while target still holds the old object, then enter it again under the new
    // one; a killed tween stays out.
    if (manager && target) manager->Unindex(this);
    target = t;
    targetAnchor = t ? t->GetAnchor() : nullptr;
    if (manager && target && !killed) manager->Index(this);
}

double TweenCore::FullDuration() const {
    if (loops < 0) return std::numeric_limits<double>::infinity();
    return static_cast<double>(duration) * loops;
}

float TweenCore::Eased(float linear) const {
    if (curve) {
        const auto& keys = curve->Keys();
        // The curve is stretched to the loop: if its last key is at time 2, linear 0.5 evaluates
        // it at 1.
        const float span = keys.empty() ? 0.f : keys.back().time;
        return curve->Evaluate(linear * span);
    }
    return Eases::Evaluate(ease, linear, overshoot);
}

std::string TweenCore::Where() const {
    std::string where;
    if (target && !TargetDead()) {
        if (auto* c = dynamic_cast<const Component*>(target))
            where = c->Path();
        else if (auto* go = dynamic_cast<const GameObject*>(target))
            where = go->Path();
        else
            where = target->Name();
    }
    if (id.IsSet()) where += (where.empty() ? "" : " ") + ("id " + id.ToString());
    if (!property.empty()) where += (where.empty() ? "" : " ") + property;
    return where.empty() ? "tween" : where;
}

void TweenCore::Fire(const TweenCallback& callback, const char* which) {
    if (!callback || killed) return;
    TweenCallback keep = callback;  // the callback may replace itself
    Guard::Run("tween callback", Where() + " " + which, *keep);
}

// ---- the timeline ------------------------------------------------------------

int TweenCore::LoopsDoneAt(double x) const {
    if (x < 0) return 0;
    const int limit = loops < 0 ? std::numeric_limits<int>::max() : loops;
    if (duration <= 0) return limit;
    // The epsilon lets a position of 0.9999999 count as one finished loop of 1 s. The limit is
    // compared as a double, before the cast, so a huge count cannot overflow the int.
    const double k = std::floor((x + kTimeEpsilon) / duration);
    return k >= limit ? limit : static_cast<int>(k);
}

void TweenCore::Events(double base, double lo, double hi, std::vector<double>& out) const {
    auto add = [&](double t) {
        if (t > lo + kTimeEpsilon && t < hi - kTimeEpsilon) out.push_back(t);
    };
    add(base);
    if (duration <= 0) return;
    const double d = duration;
    const int n = loops < 0 ? std::numeric_limits<int>::max() : loops;
    // Only loop ends near the window are visited, which keeps an endless tween affordable. With
    // base 1, duration 0.5 and window (1.8, 3.1), k runs from 1 to 5 and add keeps 2.0, 2.5 and
    // 3.0.
    const double first = std::max(1.0, std::floor((lo - base) / d));
    const double last = std::min(static_cast<double>(n), std::ceil((hi - base) / d));
    for (double k = first; k <= last; ++k) add(base + k * d);
}

void TweenCore::Start(bool fire) {
    // Set before Capture, so a getter that throws is logged once and not tried again on the next
    // move.
    started = true;
    if (!OwnerAlive()) {
        KillSilently();
        return;
    }
    try {
        Capture();
    } catch (const std::exception& e) {
        Log::Exception(e, "tween getter " + Where());
    } catch (...) {
        Log::Error("Exception in tween getter " + Where() + ": unknown exception");
    }
    if (fire) Fire(on.start, "OnStart");
}

void TweenCore::UpdateCompletion(bool fire) {
    const bool atEnd = position >= 0 && loops >= 0 && position >= FullDuration() - kTimeEpsilon;
    if (!atEnd) {
        // Moving off the end clears the flag, so a tween that is replayed can complete, and be
        // counted, again.
        complete = false;
        return;
    }
    if (complete) return;
    complete = true;
    ++completions;
    if (fire) Fire(on.complete, "OnComplete");
}

void TweenCore::ApplyGuarded(int loopIndex, float linear) {
    if (!OwnerAlive()) {
        KillSilently();
        return;
    }
    try {
        Apply(loopIndex, linear);
    } catch (const std::exception& e) {
        Log::Exception(e, "tween setter " + Where());
    } catch (...) {
        Log::Error("Exception in tween setter " + Where() + ": unknown exception");
    }
}

void TweenCore::Render() {
    int loopIndex = 0;
    float linear = 0;
    if (position >= 0) {
        const int limit = loops < 0 ? std::numeric_limits<int>::max() : loops;
        const int done = LoopsDoneAt(position);
        // The very end belongs to the last loop, not to the start of one more: with duration 2 and
        // 3 loops, position 6 gives loop index 2 at linear 1, while position 5 gives loop index 2
        // at 0.5.
        if (duration <= 0 || done >= limit) {
            loopIndex = std::max(0, limit - 1);
            linear = 1;
        } else {
            loopIndex = done;
            const double into = (position - static_cast<double>(done) * duration) / duration;
            // Just below a boundary the epsilon already counts the loop as done, which makes the
            // fraction slightly negative; the clamp removes that.
            linear = static_cast<float>(std::clamp(into, 0.0, 1.0));
        }
    }
    // Odd loops of a yoyo run backwards, so one with 2 loops finishes on its start value.
    if (loopType == LoopType::Yoyo && loopIndex % 2 == 1) linear = 1 - linear;
    ApplyGuarded(loopIndex, linear);
}

void TweenCore::Goto(double x, bool fire) {
    if (killed) return;
    if (TargetDead()) {
        KillSilently();
        return;
    }
    if (x >= 0 && !started) {
        Start(fire);
        if (killed) return;
    }
    if (!started) return;  // nothing was ever applied: nothing to restore
    const int before = completedLoops;
    position = x < 0 ? -1 : std::min(x, FullDuration());
    completedLoops = LoopsDoneAt(position);
    Render();
    if (killed) return;
    Fire(on.update, "OnUpdate");
    // One step may cross several loops: from 0.5 to 3.2 with duration 1, OnStepComplete fires
    // three times. Moving backwards leaves the count at or below its old value, so nothing fires.
    if (fire)
        for (int i = before; i < completedLoops && !killed; ++i) Fire(on.stepComplete, "OnStepComplete");
    if (killed) return;
    UpdateCompletion(fire);
}

// ---- operations ------------------------------------------------------------------

template <class F>
void TweenCore::RunOp(F&& op) {
    if (busy > 0) {
        pending.emplace_back(std::forward<F>(op));
        return;
    }
    ++busy;
    op();
    for (int n = 0; !pending.empty() && !killed; ++n) {
        if (n >= kMaxPendingOps) {
            Log::Error("Tween " + Where() + ": its callbacks keep controlling it; dropped the rest");
            break;
        }
        // Taken out of the queue before it runs, because the operation may add to the queue or, by
        // killing the tween, clear it.
        auto next = std::move(pending.front());
        pending.erase(pending.begin());
        next();
    }
    pending.clear();
    --busy;
    // Finish runs after the queue is empty, so a Restart called from OnComplete clears the
    // complete flag in time and autoKill spares the tween.
    Finish();
}

void TweenCore::Finish() {
    if (killed || parent || !complete) return;
    playing = false;
    if (autoKill) DoKill();
}

void TweenCore::Advance(double frameDelta) {
    if (killed || parent || !playing || complete) return;
    if (TargetDead() || !OwnerAlive()) {
        KillSilently();
        return;
    }
    const double dt = frameDelta * timeScale;
    if (!(dt > 0)) return;  // time scale 0 freezes the tween entirely
    RunOp([this, dt] { Step(dt); });
}

void TweenCore::Step(double dt) {
    if (elapsedDelay < delay - kTimeEpsilon) {
        elapsedDelay += dt;
        if (elapsedDelay < delay - kTimeEpsilon) return;
        // Time left over after the delay goes to the timeline: delay 0.5 with 0.4 spent and a step
        // of 0.3 moves the tween by 0.2.
        dt = std::max(0.0, elapsedDelay - delay);
        elapsedDelay = delay;
    }
    if (!started) {
        Start(true);
        if (killed) return;
    }
    if (!playedOnce) {
        playedOnce = true;
        Fire(on.play, "OnPlay");
        if (killed) return;
    }
    if (loops < 0 && duration <= 0 && !IsSequence()) {
        // An endless loop of no length completes one loop per advance.
        const bool back = loopType == LoopType::Yoyo && completedLoops % 2 == 1;
        // Goto is bypassed because LoopsDoneAt reports the largest int for this case, and
        // OnStepComplete would fire that many times.
        position = 0;
        ApplyGuarded(completedLoops, back ? 0.f : 1.f);
        ++completedLoops;
        if (killed) return;
        Fire(on.update, "OnUpdate");
        Fire(on.stepComplete, "OnStepComplete");
        return;
    }
    // Position -1 only marks "before the start", so the first step counts from 0.
    double to = std::max(position, 0.0) + dt;
    const double full = FullDuration();
    if (to >= full - kTimeEpsilon) to = full;
    Goto(to, true);
}

void TweenCore::Complete() {
    if (killed || parent) return;
    RunOp([this] { DoComplete(); });
}

void TweenCore::DoComplete() {
    if (complete || killed) return;
    if (TargetDead() || !OwnerAlive()) {
        KillSilently();
        return;
    }
    elapsedDelay = delay;
    if (!started) {
        Start(true);
        if (killed) return;
    }
    if (loops >= 0) {
        Goto(FullDuration(), true);
        return;
    }
    // An endless loop completes at the end of the loop it is in.
    const int endless = loops;
    // The tween is made finite for one Goto: with 3 loops done, loops becomes 4 and the target is
    // 4 x duration. The endless count is put back afterwards, while complete stays set for Finish
    // to act on.
    loops = (position < 0 ? 0 : completedLoops) + 1;
    Goto(FullDuration(), true);
    loops = endless;
}

void TweenCore::Kill(bool withComplete) {
    if (killed || parent) return;
    if (withComplete) {
        RunOp([this] {
            DoComplete();
            if (!killed && complete && autoKill) return;  // Finish kills it
            DoKill();
        });
        return;
    }
    DoKill();
}

void TweenCore::DoKill() {
    if (killed) return;
    // Marked dead before the callback, so a Kill made inside OnKill returns early and OnKill
    // cannot fire twice. Fire refuses dead tweens, hence the direct Guard::Run.
    MarkDead();
    // OnKill is the one callback a dead tween makes.
    if (TweenCallback onKill = on.kill) Guard::Run("tween callback", Where() + " OnKill", *onKill);
}

void TweenCore::KillSilently() {
    if (killed) return;
    MarkDead();
}

void TweenCore::MarkDead() {
    killed = true;
    playing = false;
    // This also ends the loop in RunOp when the kill comes from within an operation.
    pending.clear();
    if (manager && target) manager->Unindex(this);
}

void TweenCore::Rewind() {
    if (killed || parent) return;
    RunOp([this] { DoRewind(); });
}

void TweenCore::DoRewind() {
    // Read before the state is reset. Started is not cleared by a rewind, so a replay keeps the
    // captured start values and does not fire OnStart again.
    const bool moved = HasAdvanced() || complete;
    if (started && (TargetDead() || !OwnerAlive())) {
        KillSilently();
        return;
    }
    if (started) Goto(-1, false);
    if (killed) return;
    position = -1;
    completedLoops = 0;
    complete = false;
    elapsedDelay = 0;
    playing = false;
    if (moved) Fire(on.rewind, "OnRewind");
}

void TweenCore::Restart(bool includeDelay) {
    if (killed || parent) return;
    RunOp([this, includeDelay] {
        // DoRewind clears playing, so it is sampled first; restarting a tween that was already
        // running does not fire OnPlay.
        const bool wasPlaying = playing && !complete;
        DoRewind();
        if (killed) return;
        if (!includeDelay) elapsedDelay = delay;
        playing = true;
        if (!wasPlaying && playedOnce) Fire(on.play, "OnPlay");
    });
}

void TweenCore::Pause() {
    if (killed || parent || !playing || complete) return;
    playing = false;
    Fire(on.pause, "OnPause");
}

void TweenCore::Play() {
    // A completed tween ignores Play until it is rewound or restarted.
    if (killed || parent || playing || complete) return;
    playing = true;
    // Before the first advance past the delay, OnPlay is left to Step, which keeps it from firing
    // twice.
    if (playedOnce) Fire(on.play, "OnPlay");
}

}  // namespace eng::detail
