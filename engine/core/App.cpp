/*
 * Drives the game one frame at a time and owns what lives across frames: scenes, services, hooks,
 * behaviours, routines and named calls. Step walks the fixed order, and user code reached from it
 * mostly records requests (destroys, scene loads, a quit) that the Destruction step carries out.
 * Registries therefore keep their slots while a pass walks them by index: a freed behaviour leaves
 * a null, and CompactBehaviours closes the gaps afterwards. Objects made during a build are held
 * back until EndBuild, so Awake runs on finished trees.
 */
#include "engine/core/App.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Guard.h"
#include "engine/core/Log.h"
#include "engine/core/MainThread.h"

namespace eng {
namespace {
// Top of a stack of apps linked through `previous`: the constructor pushes and the destructor
// pops, so nested apps must be destroyed in reverse order of creation.
App* current = nullptr;

// Named calls keep their due time in whole microseconds: the game time and
// the float delay are each rounded to the nearest microsecond, so float noise
// (0.3f is 0.3000000119) never reorders calls meant for one moment.
int64_t Micros(double seconds) { return std::llround(seconds * 1e6); }
}  // namespace

App::App(AppConfig) {
    previous = current;
    current = this;
    activeScene = std::make_unique<Scene>("");
    persistentScene = std::make_unique<Scene>("DontDestroyOnLoad", true);
    MainThread::SetMainThread();
}

App::~App() {
    if (!quit) {
        // Tear the scenes down as a quit would, without the quit message.
        quit = true;
        // Runs while the services still exist and `current` still names this app, so OnDestroy
        // code can use both.
        Teardown();
    }
    // Services go in reverse order of creation.
    while (!serviceOrder.empty()) serviceOrder.pop_back();
    services.clear();
    routines.clear();
    MainThread::Clear();
    current = previous;
}

App& App::Current() {
    if (!current) throw InvalidOperation("No app is running");
    return *current;
}

bool App::Exists() { return current != nullptr; }

// ---- hooks -----------------------------------------------------------------

int App::AddHook(FrameStep s, int order, Hook hook) {
    // Hooks and destroy listeners draw from one counter, so an id is unique across both lists.
    int id = ++nextHookId;
    HookEntry e{id, s, order, std::move(hook)};
    // upper_bound lands after equal keys, which gives registration order within an order value:
    // adding order 0 to a step holding 0, 0, 5 inserts before the 5.
    auto pos = std::upper_bound(hooks.begin(), hooks.end(), e, [](const HookEntry& a, const HookEntry& b) {
        return a.step != b.step ? a.step < b.step : a.order < b.order;
    });
    hooks.insert(pos, std::move(e));
    return id;
}

void App::RemoveHook(int id) {
    std::erase_if(hooks, [id](const HookEntry& e) { return e.id == id; });
}

int App::AddDestroyListener(std::function<void(Object*)> listener) {
    int id = ++nextHookId;
    destroyListeners.emplace_back(id, std::move(listener));
    return id;
}

void App::RemoveDestroyListener(int id) {
    std::erase_if(destroyListeners, [id](auto& p) { return p.first == id; });
}

void App::RunHooks(FrameStep s) {
    // Works on a copy because a hook may add or remove hooks. One added now waits for the next run
    // of the step, and one removed by an earlier hook is caught by the lookup below.
    std::vector<std::pair<int, Hook>> run;
    for (auto& h : hooks)
        if (h.step == s) run.emplace_back(h.id, h.hook);
    for (auto& [id, hook] : run) {
        bool live = std::any_of(hooks.begin(), hooks.end(), [id = id](const HookEntry& e) { return e.id == id; });
        if (live) Guard::Run("frame hook", "step " + std::to_string(static_cast<int>(s)), hook);
    }
}

// ---- the frame -------------------------------------------------------------

void App::Step(double unscaledDelta) {
    // A paused app skips the whole frame, so frameCount and both clocks stand still.
    if (quit || paused) return;
    inFrame = true;

    step = FrameStep::Time;
    time.frameCount += 1;
    time.unscaledDeltaTime = static_cast<float>(unscaledDelta);
    time.deltaTime = static_cast<float>(unscaledDelta * time.timeScale);
    // Adds the rounded float rather than the double product, so game time equals the sum of the
    // deltas that behaviours see. With timeScale 0.5, a 0.02 s frame adds about 0.01 here and 0.02
    // to unscaledTime.
    time.time += static_cast<double>(time.deltaTime);
    time.unscaledTime += unscaledDelta;
    RunHooks(step);

    step = FrameStep::Inbox;
    MainThread::Drain();
    RunHooks(step);

    step = FrameStep::Services;
    // A load requested in frame 5 shows 0.9 from frame 6 and is held there until SwitchScene
    // activates it and calls Finish.
    for (auto& load : asyncLoads)
        if (load.frame < time.frameCount && load.op->Progress() < 0.9f) load.op->SetProgress(0.9f);
    RunHooks(step);

    step = FrameStep::Input;
    RunHooks(step);
    step = FrameStep::Physics;
    RunHooks(step);

    step = FrameStep::Update;
    StartAndUpdate();

    step = FrameStep::Routines;
    RunRoutines(false);

    step = FrameStep::Invokes;
    RunCalls();

    step = FrameStep::Tweens;
    RunHooks(step);

    step = FrameStep::LateUpdate;
    RunLateUpdate();

    step = FrameStep::EndOfFrame;
    RunRoutines(true);
    RunHooks(step);

    step = FrameStep::Destruction;
    RunDestruction();
    // Destroys issued while the old scene goes or the new one builds run in
    // this step too.
    if (SwitchScene()) RunDestruction();
    RunHooks(step);
    // A requested quit waits for this point, after the frame's destroys and scene switch. Render
    // hooks are then skipped, as the scenes have been emptied.
    if (quitRequested && !quit) QuitNow();

    step = FrameStep::Render;
    if (!quit) RunHooks(step);
    inFrame = false;
}

void App::StartAndUpdate() {
    // Start goes to the components that were awake, enabled and active when
    // the step began; one woken during the pass starts in the next frame,
    // wherever its slot lies. The registry only grows during the step.
    const size_t n = behaviours.size();
    // A member rather than a local, so its capacity is reused from frame to frame.
    std::vector<size_t>& due = startDue;
    due.clear();
    for (size_t i = 0; i < n; ++i) {
        Behaviour* b = behaviours[i];
        if (b && !b->started && b->awoken && b->IsActiveAndEnabled()) due.push_back(i);
    }
    for (size_t i : due) {
        Behaviour* b = behaviours[i];
        // Tested again because an earlier Start in this pass may have disabled this component or
        // deactivated its object.
        if (!b || b->started || !b->IsActiveAndEnabled()) continue;
        b->started = true;
        Guard::Call("Start", b->Path(), [b] { b->Start(); });
    }
    // A component started just above also gets its first Update in this frame. The bound n leaves
    // out those registered during the pass.
    for (size_t i = 0; i < n; ++i) {
        Behaviour* b = behaviours[i];
        if (!b || !b->started || !b->IsActiveAndEnabled()) continue;
        Guard::Call("Update", b->Path(), [b] { b->Update(); });
    }
}

void App::RunLateUpdate() {
    const size_t n = behaviours.size();
    for (size_t i = 0; i < n; ++i) {
        Behaviour* b = behaviours[i];
        if (!b || !b->started || !b->IsActiveAndEnabled()) continue;
        Guard::Call("LateUpdate", b->Path(), [b] { b->LateUpdate(); });
    }
}

void App::Pause(bool p) {
    if (quit) return;
    paused = p;
    // Iterates a copy, since a handler that creates behaviours would grow the registry under the
    // loop.
    auto list = behaviours;
    for (Behaviour* b : list) {
        // `enabled` is not tested, so a disabled behaviour on an active object still hears of the
        // pause.
        if (!b || !b->awoken || !b->owner->ActiveInHierarchy()) continue;
        Ref<Behaviour> alive(b);
        Guard::Call("OnApplicationPause", b->Path(), [b, p] { b->OnApplicationPause(p); });
        (void)alive;
    }
}

void App::QuitNow() {
    if (quit) return;
    quitRequested = true;
    // Holds Refs rather than raw pointers, so a behaviour freed by an earlier handler resolves to
    // null and is skipped.
    std::vector<Ref<Behaviour>> list;
    for (Behaviour* b : behaviours)
        if (b && b->awoken && b->owner->ActiveInHierarchy()) list.emplace_back(b);
    for (auto& r : list)
        if (Behaviour* b = r.Get()) Guard::Call("OnApplicationQuit", b->Path(), [b] { b->OnApplicationQuit(); });
    // Set after the handlers, so HasQuit() is still false while they run.
    quit = true;
    Teardown();
}

void App::Teardown() {
    // Destroys already issued run first, with their OnDestroy, then every
    // scene goes; whatever those OnDestroy calls issue runs before the end.
    RunDestruction();
    // The active scene goes before the persistent one. DestroyNow unlinks the front root, which is
    // what moves the loop on.
    for (Scene* s : {activeScene.get(), persistentScene.get()}) {
        while (!s->roots.empty()) {
            DestroyNow(s->roots.front().get());
            RunDestruction();
        }
    }
    RunDestruction();
}

// ---- lifecycle ---------------------------------------------------------------

void App::RegisterBehaviour(Behaviour* b) {
    // Lets Cleanup find the slot without a search. CompactBehaviours must renumber it whenever
    // slots move.
    b->registryIndex = behaviours.size();
    behaviours.push_back(b);
}

void App::OnCreated(GameObject* go) {
    if (buildDepth > 0) builtObjects.push_back(go);
}

void App::OnComponentAdded(Component* c) {
    // Inside a build, activation is put off to EndBuild. Otherwise Awake could run before sibling
    // components and children exist.
    if (buildDepth > 0) {
        builtComponents.push_back(c);
        return;
    }
    if (c->owner && c->owner->ActiveInHierarchy()) ActivateComponent(c);
}

void App::ActivateComponent(Component* c) {
    auto* b = dynamic_cast<Behaviour*>(c);
    if (!b || !c->owner) return;
    Ref<Behaviour> alive(b);
    if (!b->awoken) {
        // Set before the call, so an activation triggered from within Awake does not run Awake
        // twice.
        b->awoken = true;
        Guard::Call("Awake", b->Path(), [b] { b->Awake(); });
    }
    // All conditions are read after Awake, which may have disabled the component, deactivated its
    // object or destroyed it.
    if (alive && b->enabled && !b->onEnableCalled && b->owner->ActiveInHierarchy()) {
        b->onEnableCalled = true;
        Guard::Call("OnEnable", b->Path(), [b] { b->OnEnable(); });
    }
}

void App::DeactivateComponent(Component* c) {
    auto* b = dynamic_cast<Behaviour*>(c);
    // onEnableCalled pairs the two hooks: OnDisable runs only after an OnEnable, and once for it.
    if (!b || !b->onEnableCalled) return;
    b->onEnableCalled = false;
    Guard::Call("OnDisable", b->Path(), [b] { b->OnDisable(); });
}

void App::EndBuild() {
    // The lists are emptied first, so a build begun inside an Awake below records into fresh ones.
    auto objects = std::move(builtObjects);
    auto comps = std::move(builtComponents);
    builtObjects.clear();
    builtComponents.clear();
    std::vector<Ref<GameObject>> roots;
    for (GameObject* go : objects) {
        // Keeps just the tops of the built trees. If A and its child B were both built, A alone is
        // listed and the visit reaches B through it, parent before child.
        bool parentBuilt = go->parent && std::find(objects.begin(), objects.end(), go->parent) != objects.end();
        if (!parentBuilt) roots.emplace_back(go);
    }
    std::function<void(GameObject*)> visit = [&](GameObject* go) {
        if (!go->ActiveInHierarchy()) return;
        // Index loops, because an Awake may append components or children to the lists being
        // walked.
        for (size_t i = 0; i < go->components.size(); ++i) ActivateComponent(go->components[i].get());
        for (size_t i = 0; i < go->children.size(); ++i) visit(go->children[i].get());
    };
    for (auto& r : roots)
        if (GameObject* go = r.Get()) visit(go);
    // Covers components added during the build to objects that existed before it. Those already
    // handled by the visit pass through unchanged, thanks to their awoken and onEnableCalled
    // flags.
    std::vector<Ref<Component>> extra(comps.begin(), comps.end());
    for (auto& r : extra)
        if (Component* c = r.Get())
            if (c->owner && c->owner->ActiveInHierarchy()) ActivateComponent(c);
}

void App::MoveToPersistent(GameObject* go) {
    GameObject* root = go;
    while (root->parent) root = root->parent;
    Scene* from = root->GetScene();
    if (!from || from == persistentScene.get()) return;
    for (auto it = from->roots.begin(); it != from->roots.end(); ++it)
        if (it->get() == root) {
            // Ownership is taken before the erase. Erasing the slot while it still owned the root
            // would free the whole tree.
            auto owned = std::move(*it);
            from->roots.erase(it);
            root->scene = persistentScene.get();
            persistentScene->roots.push_back(std::move(owned));
            return;
        }
}

Scene& App::SceneForNewRoots() { return buildScene ? *buildScene : *activeScene; }

// ---- destruction -------------------------------------------------------------

void App::MarkDestroy(Object* o) {
    if (auto* go = dynamic_cast<GameObject*>(o)) {
        if (go->destroyMarked) return;
        go->destroyMarked = true;
    } else if (auto* c = dynamic_cast<Component*>(o)) {
        // An object's own Transform can't go by itself; it is freed with its object.
        if (dynamic_cast<Transform*>(c) && c->owner && c->owner->GetTransform() == c) {
            Log::Error("Can't destroy Transform component of '" + c->Path() + "'");
            return;
        }
        if (c->destroyMarked) return;
        c->destroyMarked = true;
    }
    // Queues the anchor, not the pointer: if a parent's destruction frees this object first, the
    // anchor reads null when its turn comes.
    destroyQueue.push_back(o->GetAnchor());
}

void App::RunDestruction() {
    // Destroys issued by OnDestroy during the pass join its end.
    for (size_t i = 0; i < destroyQueue.size(); ++i) {
        Object* o = destroyQueue[i]->object;
        if (!o) continue;
        if (auto* go = dynamic_cast<GameObject*>(o))
            DestroyNow(go);
        else if (auto* c = dynamic_cast<Component*>(o))
            DestroyComponentNow(c);
    }
    destroyQueue.clear();
    CompactBehaviours();
}

void App::CollectSubtree(GameObject* go, std::vector<GameObject*>& out) {
    // Parents precede children, so DestroyNow runs a parent's hooks before those of its children.
    out.push_back(go);
    for (auto& c : go->children) CollectSubtree(c.get(), out);
}

// Works in three stages: OnDisable and OnDestroy over the whole subtree while it is still intact,
// then Cleanup of each object, then one free at the root that takes the children along.
void App::DestroyNow(GameObject* go) {
    go->destroyMarked = true;
    auto anchor = go->GetAnchor();
    std::vector<GameObject*> subtree;
    CollectSubtree(go, subtree);
    std::vector<Ref<GameObject>> refs(subtree.begin(), subtree.end());
    for (auto& r : refs) {
        GameObject* g = r.Get();
        if (!g) continue;
        for (size_t i = 0; i < g->components.size(); ++i) {
            auto* b = dynamic_cast<Behaviour*>(g->components[i].get());
            if (!b) continue;
            if (b->onEnableCalled) {
                b->onEnableCalled = false;
                Guard::Call("OnDisable", b->Path(), [b] { b->OnDisable(); });
            }
            // A behaviour that never woke gets no OnDestroy, so OnDestroy can rely on Awake having
            // been called.
            if (b->awoken) Guard::Call("OnDestroy", b->Path(), [b] { b->OnDestroy(); });
        }
    }
    if (!anchor->object) return;
    // The hooks may have added children: collect again before freeing.
    subtree.clear();
    CollectSubtree(go, subtree);
    for (GameObject* g : subtree) {
        for (auto& c : g->components) Cleanup(c.get());
        Cleanup(g);
    }
    DetachAndFree(go);
}

void App::DestroyComponentNow(Component* c) {
    GameObject* owner = c->owner;
    if (auto* b = dynamic_cast<Behaviour*>(c)) {
        if (b->onEnableCalled) {
            b->onEnableCalled = false;
            Guard::Call("OnDisable", b->Path(), [b] { b->OnDisable(); });
        }
        if (b->awoken) Guard::Call("OnDestroy", b->Path(), [b] { b->OnDestroy(); });
    }
    if (c->IsDead() || !owner) return;
    // Needs the component still alive, so it precedes the erase, which frees it.
    Cleanup(c);
    for (auto it = owner->components.begin(); it != owner->components.end(); ++it)
        if (it->get() == c) {
            owner->components.erase(it);
            break;
        }
}

// Kills what the object owns in the engine and clears its handles.
void App::Cleanup(Object* o) {
    // Iterates a copy so that a listener may remove itself or others.
    for (auto& entry : std::vector(destroyListeners)) {
        auto& listener = entry.second;
        Guard::Run("destroy listener", o->Name(), [&] { listener(o); });
    }
    if (auto* b = dynamic_cast<Behaviour*>(o)) {
        b->StopAllRoutines();
        // The null name cancels every call of this behaviour. This comes before ReleaseAnchor
        // because the match goes through the target Ref.
        CancelCalls(b, nullptr);
        if (b->registryIndex < behaviours.size() && behaviours[b->registryIndex] == b) {
            // Nulled rather than erased, so the indices of other behaviours hold until
            // CompactBehaviours runs.
            behaviours[b->registryIndex] = nullptr;
            behavioursDirty = true;
        }
    }
    // Last, because from here on Refs to the object read null, and the listeners above are handed
    // a live one.
    o->ReleaseAnchor();
}

void App::DetachAndFree(GameObject* go) {
    auto& list = go->parent ? go->parent->children : go->GetScene()->roots;
    for (auto it = list.begin(); it != list.end(); ++it)
        if (it->get() == go) {
            // Moved out of the list before being freed, so the destructor runs when the list no
            // longer contains the object.
            auto owned = std::move(*it);
            list.erase(it);
            owned.reset();
            return;
        }
}

void App::CompactBehaviours() {
    if (!behavioursDirty) return;
    std::erase(behaviours, nullptr);
    // Every index after a gap has changed: [A, null, C] becomes [A, C], and C moves from 2 to 1.
    for (size_t i = 0; i < behaviours.size(); ++i) behaviours[i]->registryIndex = i;
    behavioursDirty = false;
}

// ---- routines ------------------------------------------------------------------

void App::ResumeRoutine(const std::shared_ptr<RoutineRecord>& r) {
    if (r->done || r->running || !r->handle) return;
    // Blocks re-entry: resuming a coroutine that is already executing is undefined behaviour.
    r->running = true;
    r->handle.resume();
    r->running = false;
    if (r->stopRequested) r->done = true;
    // Still not done means the routine has suspended on another wait, and a later pass picks it
    // up.
    if (!r->done) return;
    r->wait.ready = nullptr;  // drop what the last wait captured
    if (r->handle) {
        r->handle.destroy();
        r->handle = nullptr;
    }
    // Awaiters resume right after, in the same step 7; elsewhere at the next one.
    if (step == FrameStep::Routines && inFrame) {
        // A copy, since awaiters run here and may change the list. `awaiting` is compared again
        // because an awaiter may have moved on to another wait. The recursion lets a chain of
        // nested routines unwind in one step.
        auto awaiters = r->awaiters;
        for (auto& w : awaiters)
            if (auto a = w.lock())
                if (!a->done && a->awaiting.lock() == r) ResumeRoutine(a);
    }
}

void App::StopRoutine(const std::shared_ptr<RoutineRecord>& r) {
    if (r->done) return;
    // A routine stopping itself can't have its frame destroyed while it executes. The request is
    // noted, and ResumeRoutine finishes the job once control returns.
    if (r->running) {
        r->stopRequested = true;
        return;
    }
    r->done = true;
    r->wait.ready = nullptr;
    if (r->handle) {
        r->handle.destroy();
        r->handle = nullptr;
    }
}

void App::RunRoutines(bool endOfFrame) {
    // Routines added during the pass lie beyond n and wait for a later one. Finished ones are
    // erased after the loop, so the indices hold.
    const size_t n = routines.size();
    for (size_t i = 0; i < n; ++i) {
        // A shared_ptr copy, because a resumed routine may add others and reallocate the vector.
        auto r = routines[i];
        if (r->done || r->running || r->wait.endOfFrame != endOfFrame) continue;
        // In the ordinary pass, a wait stamped frame 10 is passed over in frame 10 unless
        // thisFrame is set, and comes up in frame 11. In the end-of-frame pass it runs in frame 10
        // unless inStep11 is set, which puts it off to frame 11.
        if (endOfFrame ? (r->wait.inStep11 && r->wait.frame >= time.frameCount)
                       : (r->wait.frame > time.frameCount || (r->wait.frame == time.frameCount && !r->wait.thisFrame)))
            continue;
        bool ready = false;
        if (!Guard::Call("routine wait", r->where, [&] { ready = !r->wait.ready || r->wait.ready(); })) {
            // A wait test that fails ends its routine instead of being tried again each frame.
            StopRoutine(r);
            continue;
        }
        if (ready) ResumeRoutine(r);
    }
    std::erase_if(routines, [](auto& r) { return r->done; });
}

// ---- named calls ---------------------------------------------------------------

void App::ScheduleCall(Behaviour* b, const std::string& name, float delay) {
    const MethodTable* t = b->GetMethodTable();
    if (!t || !t->calls.count(name)) {
        Log::Error("Trying to Invoke method: " + b->Path() + "." + name + " couldn't be called.");
        return;
    }
    // At game time 1.2 a delay of 0.3f gives 1200000 + 300000 = 1500000. Zero and negative delays
    // are due at once, but RunCalls still holds them until a later frame than the one stored here.
    int64_t d = delay > 0 ? Micros(static_cast<double>(delay)) : 0;
    calls.push_back({Ref<Behaviour>(b), name, Micros(time.time) + d, NextSeq(), time.frameCount});
}

void App::CancelCalls(const Behaviour* b, const std::string* name) {
    std::erase_if(calls, [&](const PendingCall& c) {
        Behaviour* t = c.target.Get();
        // Calls whose target has died are swept out as well, subject to the same name filter.
        return (t == b || !t) && (!name || c.name == *name);
    });
}

bool App::HasCalls(const Behaviour* b, const std::string* name) const {
    return std::any_of(calls.begin(), calls.end(), [&](const PendingCall& c) {
        return c.target.Get() == b && (!name || c.name == *name);
    });
}

void App::RunCalls() {
    // Due once the frame's time is within 1 us of the due time. The due ones
    // fire by due time; due times within 1 us of the earliest of a run are
    // one moment and fire in scheduling order.
    const int64_t now = Micros(time.time);
    std::vector<std::pair<int64_t, uint64_t>> due;
    // The frame test keeps a call that reschedules itself with no delay from firing again in the
    // same frame.
    for (auto& c : calls)
        if (c.frame < time.frameCount && now >= c.dueMicros - 1) due.emplace_back(c.dueMicros, c.seq);
    std::sort(due.begin(), due.end());
    // Being within 1 us is not transitive, so it can't serve as a sort order, and groups are cut
    // after sorting by time. Due times 1000000 (seq 7), 1000001 (seq 3) and 1000002 (seq 5) fire
    // as 3, 7, then 5, since the last is 2 us from the group's first.
    for (size_t i = 0; i < due.size();) {
        size_t j = i;
        while (j < due.size() && due[j].first <= due[i].first + 1) ++j;
        std::sort(due.begin() + static_cast<std::ptrdiff_t>(i), due.begin() + static_cast<std::ptrdiff_t>(j),
                  [](auto& a, auto& b) { return a.second < b.second; });
        i = j;
    }
    for (auto& [when, id] : due) {
        (void)when;
        // Looked up by seq each time, because the calls fired before may have added or cancelled
        // entries and shifted positions.
        auto it = std::find_if(calls.begin(), calls.end(), [id = id](const PendingCall& c) { return c.seq == id; });
        if (it == calls.end()) continue;  // cancelled by an earlier call
        PendingCall call = *it;
        // Removed before it fires, so the method can schedule itself again and HasCalls no longer
        // counts this one.
        calls.erase(it);
        Behaviour* b = call.target.Get();
        if (!b) continue;
        Guard::Call("named call", b->Path() + "." + call.name, [&] { b->CallByName(call.name); });
    }
}

// ---- scenes ----------------------------------------------------------------------

void App::RegisterScene(const std::string& name, SceneBuilder build) { sceneBuilders[name] = std::move(build); }

void App::LoadScene(const std::string& name) {
    if (!sceneBuilders.count(name)) {
        Log::Error("Scene '" + name + "' couldn't be loaded because it has not been added to the build settings");
        return;
    }
    // Just records the name for the Destruction step. A second request before then replaces the
    // first.
    pendingScene = name;
}

std::shared_ptr<AsyncOp> App::LoadSceneAsync(const std::string& name) {
    if (!sceneBuilders.count(name)) {
        Log::Error("Scene '" + name + "' couldn't be loaded because it has not been added to the build settings");
        return nullptr;
    }
    auto op = std::make_shared<AsyncOp>();
    asyncLoads.push_back({op, name, time.frameCount});
    return op;
}

bool App::SwitchScene() {
    std::string name = pendingScene;
    std::shared_ptr<AsyncOp> finished;
    // A plain LoadScene takes precedence. Async loads then stay queued for a later frame, as one
    // call makes at most one switch.
    if (name.empty()) {
        // Takes the oldest request that is at least a frame old and allowed to activate; one that
        // is held back doesn't block those behind it.
        for (auto it = asyncLoads.begin(); it != asyncLoads.end(); ++it)
            if (it->frame < time.frameCount && it->op->allowSceneActivation) {
                name = it->name;
                finished = it->op;
                asyncLoads.erase(it);
                break;
            }
    }
    if (name.empty()) return false;
    // Cleared before the old scene goes, so a LoadScene issued by an OnDestroy or by the builder
    // survives and takes effect in the next frame.
    pendingScene.clear();
    while (!activeScene->roots.empty()) DestroyNow(activeScene->roots.front().get());
    CompactBehaviours();
    activeScene = std::make_unique<Scene>(name);
    buildScene = activeScene.get();
    {
        BuildScope scope;
        Guard::Run("scene build", name, sceneBuilders[name]);
        // New roots now fall back to activeScene, which is already this scene.
        buildScene = nullptr;
    }
    buildScene = nullptr;
    sceneLoaded.Invoke(name);
    // Finishes after the sceneLoaded listeners have been invoked, with the new scene in place.
    if (finished) finished->Finish();
    return true;
}

namespace SceneManager {
// These forward to the innermost running app, and Current() throws InvalidOperation when there is
// none.
void Register(const std::string& name, App::SceneBuilder build) { App::Current().RegisterScene(name, std::move(build)); }
void LoadScene(const std::string& name) { App::Current().LoadScene(name); }
std::shared_ptr<AsyncOp> LoadSceneAsync(const std::string& name) { return App::Current().LoadSceneAsync(name); }
const std::string& ActiveSceneName() { return App::Current().ActiveScene().Name(); }
}  // namespace SceneManager

// ---- time ------------------------------------------------------------------------

}  // namespace eng
