// Finding and controlling live tweens by id or target, and the snapshot.
#include "engine/core/Log.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/detail/SequenceCore.h"
#include "engine/tween/detail/TweenManager.h"

namespace eng::Tweens {
namespace {
using detail::TweenCore;
using CoreList = std::vector<std::shared_ptr<TweenCore>>;

// Null when no App exists. The functions below then return an empty list, zero or false instead of
// asking for the manager.
detail::TweenManager* Manager() {
    return App::Exists() ? &detail::TweenManager::Get() : nullptr;
}

// Collects shared pointers, so a tween in the list stays valid even if a callback kills it while
// the list is being walked. An unset id matches nothing, rather than every tween that was never
// given one.
CoreList WithId(const TweenId& id) {
    CoreList out;
    if (!id.IsSet()) return out;
    if (auto* m = Manager())
        for (auto& t : m->Live())
            if (t->id == id) out.push_back(t);
    return out;
}

CoreList WithTarget(const Object* target) {
    if (!target) return {};
    auto* m = Manager();
    return m ? m->WithTarget(target) : CoreList{};
}

// Runs op on each tween still alive when its turn comes; counts them.
template <class F>
int Each(const CoreList& list, F op) {
    // The killed test is made at each tween's turn, not up front, because op can run callbacks
    // that kill tweens later in the list. With three tweens, if the first one's callback kills the
    // third, the result is 2.
    int n = 0;
    for (auto& t : list) {
        if (t->killed) continue;
        op(*t);
        ++n;
    }
    return n;
}

// The order of the tests decides the answer. Nested comes first because SequenceCore::Add clears
// playing on its entries, which would otherwise read as "paused". A tween paused during its delay
// reports "paused", not "delayed".
const char* State(const TweenCore& t) {
    if (t.IsNested()) return "nested";
    if (t.complete) return "complete";
    if (!t.playing) return "paused";
    if (t.elapsedDelay < t.delay - detail::kTimeEpsilon) return "delayed";
    return "playing";
}

void Describe(const TweenCore& t, int depth, std::vector<TweenInfo>& out) {
    TweenInfo info;
    const Object* target = t.Target();
    // A dead target is never asked for its name or path; the field stays empty as if there were no
    // target.
    if (target && !t.TargetDead()) {
        if (auto* c = dynamic_cast<const Component*>(target))
            info.target = c->Path();
        else if (auto* go = dynamic_cast<const GameObject*>(target))
            info.target = go->Path();
        else
            info.target = target->Name();
    }
    info.property = t.property;
    info.start = t.StartText();
    info.end = t.EndText();
    info.duration = t.duration;
    info.delay = t.delay;
    info.offset = static_cast<float>(t.offset);
    info.ease = t.curve ? "AnimationCurve" : Eases::Name(t.ease);
    info.id = t.id.ToString();
    info.loops = t.loops;
    info.loopType = LoopTypeName(t.loopType);
    info.timeScale = t.timeScale;
    // A negative position means the tween stands before its start, so it is shown as 0.
    info.elapsed = t.position < 0 ? 0.f : static_cast<float>(t.position);
    info.state = State(t);
    info.depth = depth;
    out.push_back(std::move(info));
    // Recursion puts each sequence's entries directly after it, one level deeper. Callback entries
    // hold no tween and are left out, as are killed tweens.
    if (auto* s = dynamic_cast<const detail::SequenceCore*>(&t))
        for (auto& e : s->Entries())
            if (e.tween && !e.tween->killed) Describe(*e.tween, depth + 1, out);
}

}  // namespace

int Kill(const TweenId& id, bool complete) {
    return Each(WithId(id), [complete](TweenCore& t) { t.Kill(complete); });
}
int Complete(const TweenId& id) {
    return Each(WithId(id), [](TweenCore& t) { t.Complete(); });
}
int Pause(const TweenId& id) {
    return Each(WithId(id), [](TweenCore& t) { t.Pause(); });
}
int Play(const TweenId& id) {
    return Each(WithId(id), [](TweenCore& t) { t.Play(); });
}
int Rewind(const TweenId& id) {
    return Each(WithId(id), [](TweenCore& t) { t.Rewind(); });
}
int Restart(const TweenId& id, bool includeDelay) {
    return Each(WithId(id), [includeDelay](TweenCore& t) { t.Restart(includeDelay); });
}

// Paused tweens count, and so do completed ones that have not been killed; IsPlaying rejects both
// but accepts a tween still in its delay.
bool IsTweening(const TweenId& id) {
    for (auto& t : WithId(id))
        if (!t->killed) return true;
    return false;
}

bool IsPlaying(const TweenId& id) {
    for (auto& t : WithId(id))
        if (!t->killed && t->playing && !t->complete) return true;
    return false;
}

int KillTarget(TweenTarget target, bool complete) {
    return Each(WithTarget(target.object), [complete](TweenCore& t) { t.Kill(complete); });
}

int CompleteTarget(TweenTarget target) {
    return Each(WithTarget(target.object), [](TweenCore& t) { t.Complete(); });
}

bool IsTweeningTarget(TweenTarget target) { return !WithTarget(target.object).empty(); }

int KillAll(bool complete) {
    auto* m = Manager();
    return m ? Each(m->Live(), [complete](TweenCore& t) { t.Kill(complete); }) : 0;
}

int CompleteAll() {
    auto* m = Manager();
    if (!m) return 0;
    // Callbacks may start new tweens; a chain that never ends is cut off.
    constexpr int kMaxRounds = 10000;
    int done = 0;
    for (int round = 0;; ++round) {
        // A copy of the list, so tweens started by callbacks in this round are picked up by the
        // next one.
        CoreList live = m->Live();
        if (live.empty()) break;
        // Reached only after 10000 full rounds, 0 to 9999. The tweens killed here are not added to
        // the result.
        if (round == kMaxRounds) {
            Log::Error("Tweens::CompleteAll: tweens keep starting new ones; killed the rest");
            KillAll();
            break;
        }
        // Complete alone would leave a tween with auto-kill off in the live list, and the loop
        // would never find it empty. The kill passes false because the tween has just been
        // completed.
        done += Each(live, [](TweenCore& t) {
            t.Complete();
            t.Kill(false);
        });
    }
    return done;
}

std::vector<TweenInfo> Snapshot() {
    std::vector<TweenInfo> out;
    if (auto* m = Manager())
        for (auto& t : m->Live()) Describe(*t, 0, out);
    return out;
}

}  // namespace eng::Tweens
