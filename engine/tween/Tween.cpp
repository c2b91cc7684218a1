/*
 * Implements the tween handle as a thin layer over a weakly held core. Nearly every call goes
 * through Core(), which yields null once the tween is gone or killed; setters then skip their work
 * and queries return a neutral value. Setters write straight into the core's fields, some only
 * while the tween is still in an early enough state, whereas playback calls forward to the core's
 * own methods. The co_await operators record a completion count that the routine later polls.
 */
#include "engine/tween/Tween.h"

#include "engine/tween/detail/SequenceCore.h"

namespace eng {
namespace {
// An empty function becomes null, so passing one to a setter clears the callback. Each event holds
// one callback, and setting it again replaces the last.
detail::TweenCallback Wrap(Tween::Callback f) {
    return f ? std::make_shared<const std::function<void()>>(std::move(f)) : nullptr;
}
}  // namespace

std::shared_ptr<detail::TweenCore> Tween::Core() const {
    auto c = core.lock();
    // A killed core may still be held by someone else, so a successful lock alone does not mean
    // the tween is alive.
    return c && !c->killed ? c : nullptr;
}

Tween& Tween::SetEase(Ease ease, float overshoot) {
    if (auto c = Core()) {
        c->ease = ease;
        c->overshoot = overshoot;
        // Drops any curve set earlier, so the named ease takes over from it.
        c->curve.reset();
    }
    return *this;
}

Tween& Tween::SetEase(const AnimationCurve& curve) {
    // Stores its own copy, so the caller's curve need not outlive this call.
    if (auto c = Core()) c->curve = std::make_shared<const AnimationCurve>(curve);
    return *this;
}

Tween& Tween::SetDelay(float seconds) {
    // A negative delay counts as 0. Once the tween is nested or has advanced, its place in time is
    // settled and the call is ignored.
    if (auto c = Core(); c && !c->IsNested() && !c->HasAdvanced()) c->delay = std::max(0.f, seconds);
    return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
    if (auto c = Core(); c && !c->IsNested() && !c->HasAdvanced()) {
        // Any negative count becomes -1 for endless, and 0 becomes 1: -5 gives -1, 0 gives 1, 3
        // stays 3.
        c->loops = loops < 0 ? -1 : loops == 0 ? 1 : loops;
        c->loopType = type;
    }
    return *this;
}

Tween& Tween::SetId(TweenId id) {
    if (auto c = Core()) c->id = std::move(id);
    return *this;
}

Tween& Tween::SetTarget(const Object* target) {
    if (auto c = Core()) c->SetTarget(target);
    return *this;
}

Tween& Tween::SetTimeScale(float scale) {
    if (auto c = Core()) c->timeScale = scale;
    return *this;
}

Tween& Tween::SetAutoKill(bool autoKill) {
    if (auto c = Core()) c->autoKill = autoKill;
    return *this;
}

Tween& Tween::SetRelative(bool relative) {
    // Tested against started alone, because the flag matters when start values are taken; a later
    // change would not fit the values already in use.
    if (auto c = Core(); c && !c->started) c->relative = relative;
    return *this;
}

Tween& Tween::From() {
    if (auto c = Core(); c && !c->started) c->from = true;
    return *this;
}

Tween& Tween::SetRotateMode(RotateMode mode) {
    if (auto c = Core(); c && !c->started) c->rotateMode = mode;
    return *this;
}

Tween& Tween::OnStart(Callback f) {
    if (auto c = Core()) c->on.start = Wrap(std::move(f));
    return *this;
}
Tween& Tween::OnPlay(Callback f) {
    if (auto c = Core()) c->on.play = Wrap(std::move(f));
    return *this;
}
Tween& Tween::OnPause(Callback f) {
    if (auto c = Core()) c->on.pause = Wrap(std::move(f));
    return *this;
}
Tween& Tween::OnUpdate(Callback f) {
    if (auto c = Core()) c->on.update = Wrap(std::move(f));
    return *this;
}
Tween& Tween::OnStepComplete(Callback f) {
    if (auto c = Core()) c->on.stepComplete = Wrap(std::move(f));
    return *this;
}
Tween& Tween::OnComplete(Callback f) {
    if (auto c = Core()) c->on.complete = Wrap(std::move(f));
    return *this;
}
Tween& Tween::OnKill(Callback f) {
    if (auto c = Core()) c->on.kill = Wrap(std::move(f));
    return *this;
}
Tween& Tween::OnRewind(Callback f) {
    if (auto c = Core()) c->on.rewind = Wrap(std::move(f));
    return *this;
}

void Tween::Pause() {
    if (auto c = Core()) c->Pause();
}
void Tween::Play() {
    if (auto c = Core()) c->Play();
}
void Tween::Complete() {
    if (auto c = Core()) c->Complete();
}
void Tween::Kill(bool complete) {
    if (auto c = Core()) c->Kill(complete);
}
void Tween::Rewind() {
    if (auto c = Core()) c->Rewind();
}
void Tween::Restart(bool includeDelay) {
    if (auto c = Core()) c->Restart(includeDelay);
}

bool Tween::IsActive() const { return Core() != nullptr; }

bool Tween::IsPlaying() const {
    auto c = Core();
    if (!c) return false;
    // A nested tween is driven by its ancestors, so the outermost one decides. A nested tween can
    // thus read as playing before its own turn or after its end.
    const detail::TweenCore* root = c.get();
    while (root->parent) root = root->parent;
    return root->playing && !root->complete;
}

bool Tween::IsComplete() const {
    auto c = Core();
    return c && c->complete;
}

float Tween::Duration(bool includeLoops) const {
    auto c = Core();
    if (!c) return 0;
    if (!includeLoops) return c->duration;
    // -1 stands for endless, since such a tween has no finite total.
    return c->loops < 0 ? -1.f : static_cast<float>(c->FullDuration());
}

float Tween::Elapsed(bool includeLoops) const {
    auto c = Core();
    // The position is negative while the delay runs, which reads as 0 elapsed.
    if (!c || c->position < 0) return 0;
    if (includeLoops || c->duration <= 0) return static_cast<float>(c->position);
    // Time into the current loop: with a duration of 2, position 5 and 2 loops done, 1 is left.
    // After the last of 3 loops it would be 6 - 6 = 0, so a complete tween reports its full
    // duration instead.
    const double into = c->position - static_cast<double>(c->completedLoops) * c->duration;
    return static_cast<float>(c->complete ? c->duration : into);
}

float Tween::Delay() const {
    auto c = Core();
    return c ? c->delay : 0.f;
}

int Tween::Loops() const {
    auto c = Core();
    return c ? c->loops : 0;
}

int Tween::CompletedLoops() const {
    auto c = Core();
    return c ? c->completedLoops : 0;
}

TweenId Tween::Id() const {
    auto c = Core();
    return c ? c->id : TweenId();
}

Tween::Wait Tween::operator co_await() const& {
    Wait w;
    w.core = core;
    // Remembers how many completions have happened so far, so that an earlier one does not end
    // this wait.
    if (auto c = core.lock()) w.completions = c->completions;
    return w;
}

// A temporary tween hands its handle to the wait, so nothing owning is left
// in the wait expression while the routine is suspended.
Tween::Wait Tween::operator co_await() && {
    Wait w;
    // The count must be read before the next line moves the handle away and leaves core empty.
    if (auto c = core.lock()) w.completions = c->completions;
    w.core = std::move(core);
    return w;
}

void Tween::Wait::await_suspend(Routine::Handle h) const {
    // The predicate holds a weak pointer, so waiting does not keep the tween alive. Comparing
    // counts rather than the complete flag also catches a tween that completed and was restarted
    // between two checks.
    Suspend(h, [core = std::move(core), seen = completions] {
        auto c = core.lock();
        return !c || c->killed || c->completions > seen;
    });
}

}  // namespace eng
