#pragma once
// Making, finding and controlling tweens.
//
// A tween plays from creation: made in frame k, it first advances in step 9
// of frame k+1 by that frame's scaled delta times its own time scale, and
// nothing applies before. Tweens advance in creation order; one made during
// step 9 waits for the next frame. Start values are taken when the delay has
// elapsed; a duration of 0 applies the end on the first advance. The default
// ease is OutQuad. A tween whose target (or the object it writes) is
// destroyed dies with no callback at all.
//
// Shortcuts for other components (images, texts, sliders) are thin wrappers
// over the target form of To: the target is the component, which the getter
// and setter may then use freely, since they never run once it is dead.
#include <concepts>
#include <functional>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Transform.h"
#include "engine/math/Vector.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"

namespace eng {

// A transform to animate: a pointer or a handle to a Transform or a subclass.
struct TweenTransform {
    Transform* transform = nullptr;
    TweenTransform(Transform* t) : transform(t) {}
    template <class T>
        requires std::is_base_of_v<Transform, T>
    TweenTransform(const Ref<T>& t) : transform(t.Get()) {}
};

// The object tweens are found by: a pointer or any handle.
struct TweenTarget {
    const Object* object = nullptr;
    TweenTarget(const Object* o) : object(o) {}
    template <class T>
    TweenTarget(const Ref<T>& r) : object(r.Get()) {}
};

// One live tween as Tweens::Snapshot lists it.
struct TweenInfo {
    std::string target;    // path of the target; empty without one
    std::string property;  // "position.x", "localScale", "value", "sequence", ...
    std::string start;     // empty until the start values are taken
    std::string end;
    float duration = 0;    // one loop
    float delay = 0;
    float offset = 0;      // start inside the enclosing sequence
    std::string ease;
    std::string id;
    int loops = 1;
    std::string loopType;
    float timeScale = 1;
    float elapsed = 0;
    std::string state;     // "delayed", "playing", "paused", "complete", "nested"
    int depth = 0;         // 0 for top-level tweens, +1 per enclosing sequence
};

template <class T>
concept TweenValue = std::same_as<T, float> || std::same_as<T, int> || std::same_as<T, Vector2> ||
                     std::same_as<T, Vector3> || std::same_as<T, Color>;

namespace detail {
template <class T>
Tween MakeValueTween(const Object* target, std::function<T()> getter, std::function<void(T)> setter, T end,
                     float duration, const char* property);
}  // namespace detail

namespace Tweens {

// A value from getter's current value to end (int values round half to even).
template <class Get, class Set, class T = std::decay_t<std::invoke_result_t<Get&>>>
    requires TweenValue<T> && std::invocable<Set&, T>
Tween To(Get getter, Set setter, std::type_identity_t<T> end, float duration) {
    return detail::MakeValueTween<T>(nullptr, std::function<T()>(std::move(getter)),
                                     std::function<void(T)>(std::move(setter)), end, duration, "value");
}

// The same with a target: the tween dies with it and never calls getter or
// setter once it is dead; property names the value in snapshots.
template <class Get, class Set, class T = std::decay_t<std::invoke_result_t<Get&>>>
    requires TweenValue<T> && std::invocable<Set&, T>
Tween To(TweenTarget target, Get getter, Set setter, std::type_identity_t<T> end, float duration,
         const char* property = "value") {
    return detail::MakeValueTween<T>(target.object, std::function<T()>(std::move(getter)),
                                     std::function<void(T)>(std::move(setter)), end, duration, property);
}

// Transforms: the transform is the target. A destroyed transform throws NullReference.
Tween Move(TweenTransform t, Vector3 end, float duration);
Tween MoveX(TweenTransform t, float end, float duration);
Tween MoveY(TweenTransform t, float end, float duration);
Tween LocalMove(TweenTransform t, Vector3 end, float duration);
Tween LocalMoveX(TweenTransform t, float end, float duration);
Tween LocalMoveY(TweenTransform t, float end, float duration);
Tween Rotate(TweenTransform t, Vector3 endEuler, float duration, RotateMode mode = RotateMode::Fast);
Tween LocalRotate(TweenTransform t, Vector3 endEuler, float duration, RotateMode mode = RotateMode::Fast);
Tween Scale(TweenTransform t, Vector3 end, float duration);
Tween Scale(TweenTransform t, float end, float duration);
Tween ScaleX(TweenTransform t, float end, float duration);
Tween ScaleY(TweenTransform t, float end, float duration);
Tween Jump(TweenTransform t, Vector3 end, float power, int jumps, float duration, bool local = false);
// Swings of the local rotation that end where they started.
Tween PunchRotation(TweenTransform t, Vector3 punch, float duration, int vibrato = 10, float elasticity = 1);
// Shakes of local values that end where they started; directions are drawn
// from eng::Random when the tween is made. A float strength applies to every axis.
Tween ShakePosition(TweenTransform t, float duration, float strength = 1, int vibrato = 10, float randomness = 90,
                    bool fadeOut = true);
Tween ShakePosition(TweenTransform t, float duration, Vector3 strength, int vibrato = 10, float randomness = 90,
                    bool fadeOut = true);
Tween ShakeRotation(TweenTransform t, float duration, float strength = 90, int vibrato = 10, float randomness = 90,
                    bool fadeOut = true);
Tween ShakeRotation(TweenTransform t, float duration, Vector3 strength, int vibrato = 10, float randomness = 90,
                    bool fadeOut = true);
Tween ShakeScale(TweenTransform t, float duration, float strength = 1, int vibrato = 10, float randomness = 90,
                 bool fadeOut = true);
Tween ShakeScale(TweenTransform t, float duration, Vector3 strength, int vibrato = 10, float randomness = 90,
                 bool fadeOut = true);

// A tween of nothing: its callbacks mark time.
Tween Timer(float duration);
Sequence NewSequence();

// By id or target: live top-level tweens (not those inside sequences), in
// creation order. The counts are of tweens the call reached.
int Kill(const TweenId& id, bool complete = false);
int Complete(const TweenId& id);
int Pause(const TweenId& id);
int Play(const TweenId& id);
int Rewind(const TweenId& id);
int Restart(const TweenId& id, bool includeDelay = true);
bool IsTweening(const TweenId& id);  // a live tween with it, paused or not
bool IsPlaying(const TweenId& id);   // a playing one
int KillTarget(TweenTarget target, bool complete = false);
int CompleteTarget(TweenTarget target);
bool IsTweeningTarget(TweenTarget target);
int KillAll(bool complete = false);

// For tests: completes every live tween (endless loops at the end of their
// loop, auto-kill off ones then killed) until none is left, tweens their
// callbacks start included. Returns how many were completed.
int CompleteAll();

// Live tweens, each sequence followed by its entries.
std::vector<TweenInfo> Snapshot();

}  // namespace Tweens
}  // namespace eng
