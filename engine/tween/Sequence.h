#pragma once
// A sequence handle. Entries go on one timeline: Append at the current end,
// Join at the previous tween entry's start, Insert at an absolute time
// (negative counts as 0). Entries at one moment run in insertion order; a
// nested tween takes its start values when the sequence first reaches it, so
// chained moves chain. Inserted callbacks fire only when crossed playing
// forwards. A nested tween's delay moves its place; its own time scale and
// auto-kill have no effect, and endless loops inside play once.
// Entries can be added until the sequence starts or is nested itself.
// Loop ends of the sequence fire OnStepComplete in time order among its
// entries' callbacks; the last loop's fires after OnUpdate, as for any tween.
// Incremental loops of a sequence replay like Restart.
#include <memory>

#include "engine/tween/Tween.h"

namespace eng {

namespace detail {
class SequenceCore;
}

class Sequence : public Tween {
public:
    Sequence() = default;
    explicit Sequence(const std::shared_ptr<detail::SequenceCore>& core);

    Sequence& Append(const Tween& t);
    Sequence& Join(const Tween& t);
    Sequence& Insert(float time, const Tween& t);
    Sequence& AppendInterval(float seconds);
    Sequence& AppendCallback(Callback f);
    Sequence& InsertCallback(float time, Callback f);

    // The tween options, returning the sequence for chaining. A sequence's
    // ease applies to its whole timeline and is Linear unless set.
    Sequence& SetEase(Ease ease, float overshoot = kDefaultOvershoot) { return Same(Tween::SetEase(ease, overshoot)); }
    Sequence& SetEase(const AnimationCurve& curve) { return Same(Tween::SetEase(curve)); }
    Sequence& SetDelay(float seconds) { return Same(Tween::SetDelay(seconds)); }
    Sequence& SetLoops(int loops, LoopType type = LoopType::Restart) { return Same(Tween::SetLoops(loops, type)); }
    Sequence& SetId(TweenId id) { return Same(Tween::SetId(std::move(id))); }
    Sequence& SetTarget(const Object* target) { return Same(Tween::SetTarget(target)); }
    template <class T>
    Sequence& SetTarget(const Ref<T>& target) {
        return Same(Tween::SetTarget(target));
    }
    Sequence& SetTimeScale(float scale) { return Same(Tween::SetTimeScale(scale)); }
    Sequence& SetAutoKill(bool autoKill = true) { return Same(Tween::SetAutoKill(autoKill)); }
    Sequence& OnStart(Callback f) { return Same(Tween::OnStart(std::move(f))); }
    Sequence& OnPlay(Callback f) { return Same(Tween::OnPlay(std::move(f))); }
    Sequence& OnPause(Callback f) { return Same(Tween::OnPause(std::move(f))); }
    Sequence& OnUpdate(Callback f) { return Same(Tween::OnUpdate(std::move(f))); }
    Sequence& OnStepComplete(Callback f) { return Same(Tween::OnStepComplete(std::move(f))); }
    Sequence& OnComplete(Callback f) { return Same(Tween::OnComplete(std::move(f))); }
    Sequence& OnKill(Callback f) { return Same(Tween::OnKill(std::move(f))); }
    Sequence& OnRewind(Callback f) { return Same(Tween::OnRewind(std::move(f))); }

private:
    Sequence& Same(Tween&) { return *this; }
    std::shared_ptr<detail::SequenceCore> SeqCore() const;
};

}  // namespace eng
