#pragma once
// A tween handle: a small value naming one tween. Every call on a handle whose
// tween is dead (killed, auto-killed at its end, its target destroyed, or a
// default-constructed handle) does nothing; queries then read false or 0.
//
// Setters chain: Tweens::MoveX(t, 5, 1).SetEase(Ease::Linear).OnComplete(f).
// Options that shape the timeline (SetDelay, SetLoops, From, SetRelative) are
// fixed once the tween has started or been placed in a sequence. A tween in a
// sequence cannot be controlled alone: Pause, Play, Complete, Kill, Rewind
// and Restart on it do nothing.
//
// Per advance a tween applies its value, then OnUpdate, then OnStepComplete
// for each loop end crossed, then OnComplete, then (auto-kill) OnKill.
// co_await tween in a routine resumes at the first step 7 after it completed
// or died.
#include <functional>
#include <memory>

#include "engine/math/AnimationCurve.h"
#include "engine/routine/Routine.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenId.h"
#include "engine/tween/TweenOptions.h"

namespace eng {

namespace detail {
class TweenCore;
}

class Tween {
public:
    using Callback = std::function<void()>;

    Tween() = default;
    explicit Tween(const std::shared_ptr<detail::TweenCore>& core) : core(core) {}

    Tween& SetEase(Ease ease, float overshoot = kDefaultOvershoot);
    Tween& SetEase(const AnimationCurve& curve);  // evaluated over the curve's time span
    Tween& SetDelay(float seconds);               // before the first loop only
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);  // -1: for ever
    Tween& SetId(TweenId id);
    Tween& SetTarget(const Object* target);
    template <class T>
    Tween& SetTarget(const Ref<T>& target) {
        return SetTarget(static_cast<const Object*>(target.Get()));
    }
    Tween& SetTimeScale(float scale);
    Tween& SetAutoKill(bool autoKill = true);
    Tween& SetRelative(bool relative = true);  // the end is an offset from the start
    Tween& From();                             // play from the end value to the current one
    Tween& SetRotateMode(RotateMode mode);

    Tween& OnStart(Callback f);  // once, when the delay has elapsed and start values are taken
    Tween& OnPlay(Callback f);
    Tween& OnPause(Callback f);
    Tween& OnUpdate(Callback f);
    Tween& OnStepComplete(Callback f);
    Tween& OnComplete(Callback f);
    Tween& OnKill(Callback f);
    Tween& OnRewind(Callback f);

    void Pause();
    void Play();
    void Complete();
    void Kill(bool complete = false);
    void Rewind();
    void Restart(bool includeDelay = true);

    bool IsActive() const;
    bool IsPlaying() const;
    bool IsComplete() const;
    float Duration(bool includeLoops = true) const;  // -1 for endless loops
    float Elapsed(bool includeLoops = true) const;   // after the delay
    float Delay() const;
    int Loops() const;
    int CompletedLoops() const;
    TweenId Id() const;

    explicit operator bool() const { return IsActive(); }
    friend bool operator==(const Tween& a, const Tween& b) { return a.Core() == b.Core(); }

    struct Wait : WaitBase {
        mutable std::weak_ptr<detail::TweenCore> core;  // handed to the routine on suspension
        int completions = 0;
        void await_suspend(Routine::Handle h) const;
    };
    Wait operator co_await() const&;
    Wait operator co_await() &&;

    // The tween itself, for the library and for wrappers built on it (null when dead).
    std::shared_ptr<detail::TweenCore> Core() const;

protected:
    std::weak_ptr<detail::TweenCore> core;
};

}  // namespace eng
