/*
 * Builds the ready-made tweens for transforms, plus timers and sequences. A transform factory
 * first validates its argument, then has TweenManager create a core, labels it with a property
 * name, ties it to the transform and returns a handle. Plain values go through MakeValueTween with
 * a getter and a setter, while rotations, jumps, punches and shakes use special cores finished by
 * Own. The handle is weak, so dropping it does not end the tween.
 */
#include "engine/tween/Tweens.h"

#include "engine/core/Exceptions.h"
#include "engine/tween/detail/SequenceCore.h"
#include "engine/tween/detail/JumpTweener.h"
#include "engine/tween/detail/PathTweener.h"
#include "engine/tween/detail/RotationTweener.h"
#include "engine/tween/detail/TweenManager.h"
#include "engine/tween/detail/ValueTweener.h"

namespace eng {

namespace detail {

// The shared route for tweens that read a start value and write new ones through functions. The
// getter and setter are moved into the core, which works with them from then on.
template <class T>
Tween MakeValueTween(const Object* target, std::function<T()> getter, std::function<void(T)> setter, T end,
                     float duration, const char* property) {
    auto core = TweenManager::Get().Create<ValueTweener<T>>(std::move(getter), std::move(setter), end, duration);
    // A null property falls back to the label "value", so the field has text either way.
    core->property = property ? property : "value";
    // Without a target there is no owner to tie the tween to, so whatever the functions capture
    // must outlive the tween by the caller's own means.
    if (target) {
        core->owner = target->GetAnchor();
        core->SetTarget(target);
    }
    return Tween(core);
}

// The template body is in this source file, so other files can link only against the types
// instantiated here. Tweening a further type needs a line of its own.
template Tween MakeValueTween<float>(const Object*, std::function<float()>, std::function<void(float)>, float, float,
                                     const char*);
template Tween MakeValueTween<int>(const Object*, std::function<int()>, std::function<void(int)>, int, float,
                                   const char*);
template Tween MakeValueTween<Vector2>(const Object*, std::function<Vector2()>, std::function<void(Vector2)>, Vector2,
                                       float, const char*);
template Tween MakeValueTween<Vector3>(const Object*, std::function<Vector3()>, std::function<void(Vector3)>, Vector3,
                                       float, const char*);
template Tween MakeValueTween<Color>(const Object*, std::function<Color()>, std::function<void(Color)>, Color, float,
                                     const char*);

}  // namespace detail

namespace Tweens {
namespace {

// Called before anything is created, so a bad transform throws at the call itself and leaves no
// half-made tween in the manager.
Transform* Check(TweenTransform t) {
    if (!t.transform) throw NullReference("Tween on a destroyed or missing transform");
    return t.transform;
}

// A tween that writes the transform: it is the target and the tween's owner.
template <class Core>
Tween Own(std::shared_ptr<Core> core, Transform* t, const char* property) {
    // Sets the same fields as MakeValueTween, for cores that are created directly. The cores work
    // on a raw Transform*, so owner and target must both be set before the handle goes out.
    core->property = property;
    core->owner = t->GetAnchor();
    core->SetTarget(t);
    return Tween(core);
}

// Callers spell out T because it cannot be deduced from a lambda passed as a std::function.
template <class T>
Tween Value(Transform* t, const char* property, std::function<T()> get, std::function<void(T)> set, T end,
            float duration) {
    return detail::MakeValueTween<T>(t, std::move(get), std::move(set), end, duration, property);
}

// Common to the position, rotation and scale shakes, which differ in channel and label. The list
// of offsets is computed when the tween is made, not while it plays.
Tween Shake(TweenTransform tt, detail::PathTweener::Channel channel, const char* property, float duration,
            Vector3 strength, int vibrato, float randomness, bool fadeOut) {
    Transform* t = Check(tt);
    auto offsets = detail::PathTweener::ShakeOffsets(strength, duration, vibrato, randomness, fadeOut);
    auto core = detail::TweenManager::Get().Create<detail::PathTweener>(t, channel, std::move(offsets), duration);
    return Own(core, t, property);
}

// Spreads one strength or scale evenly over the three axes.
Vector3 All(float s) { return {s, s, s}; }

}  // namespace

Tween Move(TweenTransform tt, Vector3 end, float d) {
    Transform* t = Check(tt);
    // The lambdas capture the bare pointer. That is sound because Value passes t as the target
    // too, and a tween dies with its target.
    return Value<Vector3>(t, "position", [t] { return t->Position(); }, [t](Vector3 v) { t->SetPosition(v); }, end, d);
}

Tween MoveX(TweenTransform tt, float end, float d) {
    Transform* t = Check(tt);
    return Value<float>(
        t, "position.x", [t] { return t->Position().x; },
        [t](float v) {
            // Reads the position afresh on each write and replaces one axis, so a MoveY running at
            // the same time keeps its effect. From (1, 2, 3), writing 5 gives (5, 2, 3).
            Vector3 p = t->Position();
            p.x = v;
            t->SetPosition(p);
        },
        end, d);
}

Tween MoveY(TweenTransform tt, float end, float d) {
    Transform* t = Check(tt);
    return Value<float>(
        t, "position.y", [t] { return t->Position().y; },
        [t](float v) {
            // As in MoveX, x and z are taken from the transform at the moment of writing, not from
            // the start of the tween.
            Vector3 p = t->Position();
            p.y = v;
            t->SetPosition(p);
        },
        end, d);
}

Tween LocalMove(TweenTransform tt, Vector3 end, float d) {
    Transform* t = Check(tt);
    // Reads and writes the local position, so the end value is relative to the parent and the
    // object still follows a parent that moves.
    return Value<Vector3>(
        t, "localPosition", [t] { return t->LocalPosition(); }, [t](Vector3 v) { t->SetLocalPosition(v); }, end, d);
}

Tween LocalMoveX(TweenTransform tt, float end, float d) {
    Transform* t = Check(tt);
    return Value<float>(
        t, "localPosition.x", [t] { return t->LocalPosition().x; },
        [t](float v) {
            // Re-reads the local position so that y and z keep whatever other code has set.
            Vector3 p = t->LocalPosition();
            p.x = v;
            t->SetLocalPosition(p);
        },
        end, d);
}

Tween LocalMoveY(TweenTransform tt, float end, float d) {
    Transform* t = Check(tt);
    return Value<float>(
        t, "localPosition.y", [t] { return t->LocalPosition().y; },
        [t](float v) {
            // Only y is replaced, which lets LocalMoveX and LocalMoveY run side by side with
            // different eases.
            Vector3 p = t->LocalPosition();
            p.y = v;
            t->SetLocalPosition(p);
        },
        end, d);
}

Tween Rotate(TweenTransform tt, Vector3 endEuler, float d, RotateMode mode) {
    Transform* t = Check(tt);
    // The last argument picks the space: false here for world rotation, true in LocalRotate.
    auto core = detail::TweenManager::Get().Create<detail::RotationTweener>(t, endEuler, d, false);
    // Set on the core before the handle is returned; SetRotateMode can still change it until the
    // tween starts.
    core->rotateMode = mode;
    return Own(core, t, "rotation");
}

Tween LocalRotate(TweenTransform tt, Vector3 endEuler, float d, RotateMode mode) {
    Transform* t = Check(tt);
    // Differs from Rotate in the true flag and the label, so a change to one usually belongs in
    // the other.
    auto core = detail::TweenManager::Get().Create<detail::RotationTweener>(t, endEuler, d, true);
    core->rotateMode = mode;
    return Own(core, t, "localRotation");
}

Tween Scale(TweenTransform tt, Vector3 end, float d) {
    Transform* t = Check(tt);
    return Value<Vector3>(
        t, "localScale", [t] { return t->LocalScale(); }, [t](Vector3 v) { t->SetLocalScale(v); }, end, d);
}

// All returns a Vector3, so this resolves to the vector overload above and does not call itself.
Tween Scale(TweenTransform t, float end, float d) { return Scale(t, All(end), d); }

Tween ScaleX(TweenTransform tt, float end, float d) {
    Transform* t = Check(tt);
    return Value<float>(
        t, "localScale.x", [t] { return t->LocalScale().x; },
        [t](float v) {
            // The other two axes are read back on each write, so a ScaleY running alongside is not
            // undone.
            Vector3 s = t->LocalScale();
            s.x = v;
            t->SetLocalScale(s);
        },
        end, d);
}

Tween ScaleY(TweenTransform tt, float end, float d) {
    Transform* t = Check(tt);
    return Value<float>(
        t, "localScale.y", [t] { return t->LocalScale().y; },
        [t](float v) {
            // Same read, change one axis, write back pattern as ScaleX, here for y.
            Vector3 s = t->LocalScale();
            s.y = v;
            t->SetLocalScale(s);
        },
        end, d);
}

// The local flag goes to the core and also picks the label, so the two have to agree.
Tween Jump(TweenTransform tt, Vector3 end, float power, int jumps, float d, bool local) {
    Transform* t = Check(tt);
    auto core = detail::TweenManager::Get().Create<detail::JumpTweener>(t, end, power, jumps, d, local);
    return Own(core, t, local ? "localPosition.jump" : "position.jump");
}

Tween PunchRotation(TweenTransform tt, Vector3 punch, float d, int vibrato, float elasticity) {
    Transform* t = Check(tt);
    // The offsets are worked out from the same duration d that the core receives. Passing
    // different values would make the punch and its playback disagree.
    auto offsets = detail::PathTweener::PunchOffsets(punch, d, vibrato, elasticity);
    auto core = detail::TweenManager::Get().Create<detail::PathTweener>(
        t, detail::PathTweener::Channel::LocalRotation, std::move(offsets), d);
    return Own(core, t, "localRotation.punch");
}

// A single strength shakes the three axes equally by forwarding to the vector overload, which
// alone picks channel and label.
Tween ShakePosition(TweenTransform t, float d, float strength, int vibrato, float randomness, bool fadeOut) {
    return ShakePosition(t, d, All(strength), vibrato, randomness, fadeOut);
}
Tween ShakePosition(TweenTransform t, float d, Vector3 strength, int vibrato, float randomness, bool fadeOut) {
    return Shake(t, detail::PathTweener::Channel::LocalPosition, "localPosition.shake", d, strength, vibrato,
                 randomness, fadeOut);
}
Tween ShakeRotation(TweenTransform t, float d, float strength, int vibrato, float randomness, bool fadeOut) {
    return ShakeRotation(t, d, All(strength), vibrato, randomness, fadeOut);
}
// Works on the local rotation channel, so a turning parent still carries the object along.
Tween ShakeRotation(TweenTransform t, float d, Vector3 strength, int vibrato, float randomness, bool fadeOut) {
    return Shake(t, detail::PathTweener::Channel::LocalRotation, "localRotation.shake", d, strength, vibrato,
                 randomness, fadeOut);
}
Tween ShakeScale(TweenTransform t, float d, float strength, int vibrato, float randomness, bool fadeOut) {
    return ShakeScale(t, d, All(strength), vibrato, randomness, fadeOut);
}
// Shares the shake routine with position and rotation; the LocalScale channel sends the offsets to
// the scale.
Tween ShakeScale(TweenTransform t, float d, Vector3 strength, int vibrato, float randomness, bool fadeOut) {
    return Shake(t, detail::PathTweener::Channel::LocalScale, "localScale.shake", d, strength, vibrato, randomness,
                 fadeOut);
}

// A bare core with a duration but no value to write, no target and no owner. It is useful for its
// callbacks or for co_await, and no object's destruction ends it.
Tween Timer(float d) {
    auto core = detail::TweenManager::Get().Create<detail::TweenCore>(d);
    core->property = "timer";
    return Tween(core);
}

// Starts with no entries; they are added through the returned handle. It has no target unless
// SetTarget is called.
Sequence NewSequence() { return Sequence(detail::TweenManager::Get().Create<detail::SequenceCore>()); }

}  // namespace Tweens
}  // namespace eng
