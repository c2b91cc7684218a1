/*
 * Plays a controller's states over time and calls the methods named by their events. A per-app
 * service keeps the awake animators in creation order and calls Advance on them each frame;
 * Advance takes at most one transition, moves the state's time and passes the covered span to
 * FireEvents, which hands due events to Fire. Event handlers may play another state, swap the
 * controller or destroy the animator while this runs, so the walk watches a generation counter and
 * a Ref to itself and stops when either shows a change.
 */
#include "engine/anim/Animator.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/core/Guard.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace eng {
namespace {

// Slack in seconds for comparing float times, so rounding neither skips an event on a boundary nor
// fires it in two neighbouring spans.
constexpr float kEpsilon = 1e-6f;
// A looping state wraps at most this often in one advance (a tiny duration
// under a long frame must not stall the frame).
constexpr int kMaxWraps = 1000;

// The live animators of an app, advanced in step 9 after the tweens.
class AnimatorService : public AppService {
public:
    AnimatorService() {
        hook = App::Current().AddHook(FrameStep::Tweens, 200, [this] { AdvanceAll(); });
    }
    ~AnimatorService() override {
        if (App::Exists()) App::Current().RemoveHook(hook);
    }
    static AnimatorService& Get() { return App::Current().Service<AnimatorService>(); }

    void Add(Animator* a) {
        Ref<Animator> r(a);
        // Finds the place by creation number rather than appending, so the order holds even when
        // Awake calls arrive in another order.
        auto pos = std::upper_bound(live.begin(), live.end(), a->CreationSeq(), [](uint64_t seq, const Ref<Animator>& x) {
            return x && seq < x->CreationSeq();
        });
        live.insert(pos, r);
    }
    void Remove(Animator* a) {
        std::erase_if(live, [a](const Ref<Animator>& x) { return !x || x.Get() == a; });
    }

private:
    void AdvanceAll() {
        const float dt = Time::DeltaTime();
        // Walks a copy because handlers can add or remove animators, which would invalidate
        // iterators into the live list. One added during the walk gets its first advance on the
        // next pass.
        auto list = live;
        for (auto& r : list) {
            Animator* a = r.Get();
            // Checked right before each advance, so an animator destroyed or disabled by an
            // earlier one's event is skipped in the same pass.
            if (!a || !a->IsActiveAndEnabled()) continue;
            a->Advance(dt);
        }
        std::erase_if(live, [](const Ref<Animator>& x) { return !x; });
    }

    std::vector<Ref<Animator>> live;
    int hook = 0;
};

}  // namespace

// A copy resumes in the same state at the same time with the same parameters. The generation is
// left at 0, as it is compared only within one animator.
Animator::Animator(const Animator& other)
    : Behaviour(other), speed(other.speed), controller(other.controller), state(other.state),
      stateTime(other.stateTime), freshStart(other.freshStart), values(other.values) {}

void Animator::Awake() {
    AnimatorService::Get().Add(this);
    // The state is already set for a copy or after SetController, and then Awake must not restart
    // it or reset its parameters.
    if (state.empty() && controller) {
        ResetParameters();
        if (auto* s = controller->FindState(controller->DefaultState())) Enter(*s, 0);
    }
}

void Animator::OnDestroy() {
    if (App::Exists())
        if (auto* service = App::Current().FindService<AnimatorService>()) service->Remove(this);
}

void Animator::SetController(std::shared_ptr<const AnimatorController> c) {
    controller = std::move(c);
    state.clear();
    ResetParameters();
    if (controller)
        if (auto* s = controller->FindState(controller->DefaultState())) Enter(*s, 0);
}

void Animator::ResetParameters() {
    values.clear();
    if (!controller) return;
    // Triggers start unset whatever default the controller gives. Clearing first also drops values
    // set under names the controller does not declare.
    for (auto& p : controller->Parameters()) values[p.name] = p.type == AnimatorParameter::Type::Trigger ? 0.f : p.defaultValue;
}

const AnimatorState* Animator::Current() const { return controller ? controller->FindState(state) : nullptr; }

void Animator::Enter(const AnimatorState& s, float time) {
    state = s.name;
    stateTime = time;
    freshStart = true;
    // Counts even when the same state is entered again, so FireEvents notices a handler that
    // restarts the current state.
    ++generation;
}

void Animator::Play(const std::string& name, int /*layer*/, float normalizedTime) {
    const AnimatorState* s = controller ? controller->FindState(name) : nullptr;
    if (!s) {
        Log::Warning("Animator.Play: state '" + name + "' not found on '" + Path() + "'");
        return;
    }
    // Half of a 2 second state starts at 1 second. As a fresh start, an event at exactly 1 fires
    // on the next advance, while earlier ones are passed over.
    float t = std::clamp(normalizedTime, 0.f, 1.f) * s->duration;
    Enter(*s, t);
}

void Animator::SetBool(const std::string& name, bool value) { values[name] = value ? 1.f : 0.f; }
bool Animator::GetBool(const std::string& name) const {
    auto it = values.find(name);
    return it != values.end() && it->second != 0;
}
void Animator::SetTrigger(const std::string& name) { values[name] = 1.f; }
void Animator::ResetTrigger(const std::string& name) { values[name] = 0.f; }
// All parameter kinds share one map of floats. Whole numbers are exact up to 16,777,216, and a
// name set to 2.7 as a float reads as 2 here and as true from GetBool.
void Animator::SetInteger(const std::string& name, int value) { values[name] = static_cast<float>(value); }
int Animator::GetInteger(const std::string& name) const {
    auto it = values.find(name);
    return it == values.end() ? 0 : static_cast<int>(it->second);
}
void Animator::SetFloat(const std::string& name, float value) { values[name] = value; }
float Animator::GetFloat(const std::string& name) const {
    auto it = values.find(name);
    return it == values.end() ? 0.f : it->second;
}

float Animator::NormalizedTime() const {
    const AnimatorState* s = Current();
    return s && s->duration > 0 ? stateTime / s->duration : 0.f;
}

void Animator::Advance(float dt) {
    float step = dt * speed;
    if (!(step > 0)) return;  // time scale 0 (or speed 0) freezes the state
    // A handler may replace the controller: the one being walked stays alive.
    const std::shared_ptr<const AnimatorController> keep = controller;
    const AnimatorState* s = Current();
    if (!s) return;
    for (auto& t : s->transitions) {
        // A parameter that was never set reads as false, so a transition waiting for false matches
        // it.
        bool take = t.trigger ? GetBool(t.parameter) : GetBool(t.parameter) == t.value;
        if (!take) continue;
        const AnimatorState* next = controller->FindState(t.to);
        // A transition to a missing state is passed over before its trigger is used up, and the
        // next one gets its chance.
        if (!next) continue;
        if (t.trigger) ResetTrigger(t.parameter);
        Enter(*next, 0);
        s = next;
        break;
    }
    Ref<Animator> alive(this);
    float from = stateTime;
    if (s->loop && s->duration > 0) {
        float left = step;
        for (int wraps = 0;; ++wraps) {
            // With duration 1, a start at 0.9 and a step of 0.3, the first pass covers 0.9 to 1
            // and leaves 0.2; the second covers 0 to 0.2 and returns.
            float to = std::min(from + left, s->duration);
            left -= to - from;
            bool fresh = freshStart;
            // Time and flag are written before the events fire: handlers see the new time, and a
            // Play made by a handler is not overwritten afterwards.
            stateTime = to;
            freshStart = false;
            if (!FireEvents(from, to, fresh) || !alive) return;
            if (to < s->duration - kEpsilon) return;
            // The loop's end: start over, its start events due at the next crossing.
            stateTime = from = 0;
            freshStart = true;
            // Landing exactly on the end leaves the time at 0, and events at 0 wait for the next
            // advance. At the wrap limit the rest of the step is dropped.
            if (left <= kEpsilon || wraps >= kMaxWraps) return;
        }
    }
    // Also takes looping states of zero duration, which could never use up a step by wrapping.
    // Once the time rests at the end the span is empty, so end events do not repeat.
    float to = std::min(from + step, s->duration);
    bool fresh = freshStart;
    stateTime = to;
    freshStart = false;
    FireEvents(from, to, fresh);
}

bool Animator::FireEvents(float from, float to, bool fromStart) {
    const AnimatorState* s = Current();
    if (!s) return false;
    const uint64_t gen = generation;
    Ref<Animator> alive(this);
    // The state's event list is the controller's: it stays while we walk it.
    for (auto& e : s->events) {
        // The span excludes its start unless the state is fresh: from 0.5 to 1, an event at 1
        // fires and one at 0.5 does not, having fired in the span that ended there.
        bool crossed = (e.time > from + kEpsilon || (fromStart && e.time >= from - kEpsilon)) && e.time <= to + kEpsilon;
        if (!crossed) continue;
        Fire(e);
        if (!alive || generation != gen) return false;
    }
    return true;
}

void Animator::Fire(const AnimationEvent& e) {
    GameObject* go = GetGameObject();
    if (!go) return;
    // Collected first as Refs, because a handler can add or remove components while the event is
    // being delivered.
    std::vector<Ref<Behaviour>> targets;
    for (auto& c : go->Components())
        if (auto* b = dynamic_cast<Behaviour*>(c.get())) targets.emplace_back(b);
    bool received = false;
    for (auto& r : targets) {
        Behaviour* b = r.Get();
        if (!b) continue;
        const MethodTable* t = b->GetMethodTable();
        if (!t) continue;
        const std::string where = b->Path() + "." + e.method;
        // The argument kind selects the table, so an int event does not reach a method registered
        // only for floats. Every Behaviour with a match is called, even if an earlier handler
        // changed the state.
        switch (e.arg) {
            case AnimationEvent::Arg::Int:
                if (auto it = t->intEvents.find(e.method); it != t->intEvents.end()) {
                    Guard::Call("animation event", where, [&] { it->second(b, e.intArg); });
                    received = true;
                }
                break;
            case AnimationEvent::Arg::Float:
                if (auto it = t->floatEvents.find(e.method); it != t->floatEvents.end()) {
                    Guard::Call("animation event", where, [&] { it->second(b, e.floatArg); });
                    received = true;
                }
                break;
            case AnimationEvent::Arg::String:
                if (auto it = t->messages.find(e.method); it != t->messages.end()) {
                    Guard::Call("animation event", where, [&] { it->second(b, e.stringArg); });
                    received = true;
                }
                break;
            case AnimationEvent::Arg::None:
                if (auto it = t->calls.find(e.method); it != t->calls.end()) {
                    Guard::Call("animation event", where, [&] { it->second(b); });
                    received = true;
                }
                break;
        }
    }
    // Still unset only if no handler ran, so nothing here can have destroyed the animator whose
    // path is logged.
    if (!received) Log::Error("AnimationEvent '" + e.method + "' on '" + Path() + "' has no receiver");
}

}  // namespace eng
