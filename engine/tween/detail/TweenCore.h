#pragma once
// The state and timeline of one tween. Handles point here weakly; the manager
// owns top-level tweens and a sequence owns its entries.
//
// A tween's timeline runs from 0 to duration x loops (endless: for ever) after
// its delay. Goto moves it to a point of that timeline, applying the value and
// firing what it crossed; everything else (frame advance, Complete, Rewind,
// sequences) is built on Goto.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/math/AnimationCurve.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenId.h"
#include "engine/tween/TweenOptions.h"

namespace eng::detail {

class SequenceCore;
class TweenManager;

using TweenCallback = std::shared_ptr<const std::function<void()>>;

struct TweenCallbacks {
    TweenCallback start, play, pause, update, stepComplete, complete, kill, rewind;
};

// Times closer than this count as equal (ten frames of 0.1 s reach 1 s).
inline constexpr double kTimeEpsilon = 1e-6;

class TweenCore : public std::enable_shared_from_this<TweenCore> {
public:
    explicit TweenCore(float duration);
    virtual ~TweenCore();
    TweenCore(const TweenCore&) = delete;
    TweenCore& operator=(const TweenCore&) = delete;

    // ---- configuration
    float duration = 0;  // one loop; a sequence's grows as entries are added
    float delay = 0;
    int loops = 1;       // -1: for ever
    LoopType loopType = LoopType::Restart;
    Ease ease = Ease::OutQuad;
    float overshoot = kDefaultOvershoot;
    std::shared_ptr<const AnimationCurve> curve;
    float timeScale = 1;
    bool autoKill = true;
    bool relative = false;
    bool from = false;
    RotateMode rotateMode = RotateMode::Fast;
    TweenId id;
    std::string property;
    TweenCallbacks on;

    // What destruction and the target operations find the tween by.
    void SetTarget(const Object* target);
    const Object* Target() const { return target; }
    bool TargetDead() const { return targetAnchor && !targetAnchor->object; }
    // The object the tween writes to (if any); never touched once it is dead.
    std::shared_ptr<Anchor> owner;
    bool OwnerAlive() const { return !owner || owner->object; }

    // ---- identity and state
    TweenManager* manager = nullptr;
    uint64_t seq = 0;
    int createdFrame = 0;
    SequenceCore* parent = nullptr;
    double offset = 0;  // start inside the parent sequence
    bool killed = false;
    bool playing = true;
    bool complete = false;
    bool started = false;  // start values captured, OnStart fired
    bool playedOnce = false;
    double elapsedDelay = 0;
    double position = -1;  // on the timeline; -1 before the start
    int completedLoops = 0;
    int completions = 0;   // times it reached its end (awaiters count them)

    bool IsNested() const { return parent != nullptr; }
    // Delay or time already spent: options that shape the timeline are fixed from then on.
    bool HasAdvanced() const { return started || elapsedDelay > 0 || position >= 0; }
    double FullDuration() const;
    float Eased(float linear) const;
    std::string Where() const;

    // ---- operations on top-level tweens (nested ones ignore them)
    void Advance(double frameDelta);
    void Complete();
    void Kill(bool withComplete);
    // Destruction of the target, or a dead target found on advance: no callbacks at all.
    void KillSilently();
    void Rewind();
    void Restart(bool includeDelay);
    void Pause();
    void Play();

    // Moves to x on the timeline (-1: before the start). With fire, callbacks
    // crossed on the way forwards fire; without, only values change.
    virtual void Goto(double x, bool fire);

    // Adds the moments strictly inside (lo, hi) where this tween, placed at
    // `base`, starts, ends a loop or fires something; a sequence cuts its
    // walk there so that nested events keep time order.
    virtual void Events(double base, double lo, double hi, std::vector<double>& out) const;

    // ---- what each kind of tween provides
    virtual bool IsSequence() const { return false; }
    virtual void Capture() {}
    // linear: fraction of the loop in [0, 1], already mirrored for a yoyo's way back.
    virtual void Apply(int loopIndex, float linear) {
        (void)loopIndex;
        (void)linear;
    }
    virtual std::string StartText() const { return ""; }
    virtual std::string EndText() const { return ""; }

    void Fire(const TweenCallback& callback, const char* which);

protected:
    void Start(bool fire);
    int LoopsDoneAt(double x) const;
    void UpdateCompletion(bool fire);
    virtual void MarkDead();

private:
    template <class F>
    void RunOp(F&& op);
    void Step(double dt);
    void DoComplete();
    void DoKill();
    void DoRewind();
    void Finish();
    void Render();
    void ApplyGuarded(int loopIndex, float linear);

    const Object* target = nullptr;
    std::shared_ptr<Anchor> targetAnchor;
    // Control calls made while this tween is mid-operation (from its own
    // callbacks) run right after the operation ends.
    int busy = 0;
    std::vector<std::function<void()>> pending;
};

}  // namespace eng::detail
