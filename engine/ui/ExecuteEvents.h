#pragma once
// Finding and calling pointer handlers. A handler is a component implementing
// the interface, enabled (when a Behaviour) and on an active object; each
// call runs in the guard.
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Guard.h"

namespace eng::ExecuteEvents {

template <class I>
bool IsLiveHandler(Component* c) {
    if (!dynamic_cast<I*>(c)) return false;
    if (auto* b = dynamic_cast<Behaviour*>(c)) return b->IsActiveAndEnabled();
    return c->GetGameObject() && c->GetGameObject()->ActiveInHierarchy();
}

template <class I>
bool CanHandle(const GameObject* go) {
    if (!go) return false;
    for (auto& c : go->Components())
        if (IsLiveHandler<I>(c.get())) return true;
    return false;
}

// The object itself or its nearest ancestor with a handler, or null.
template <class I>
GameObject* GetEventHandler(GameObject* go) {
    for (GameObject* g = go; g; g = g->Parent())
        if (CanHandle<I>(g)) return g;
    return nullptr;
}

// Calls `call(I&)` on every handler on the object, in component order, while
// `keepGoing()` holds; true when there was one.
template <class I, class F, class G>
bool Execute(GameObject* go, F&& call, G&& keepGoing) {
    if (!go) return false;
    std::vector<Ref<Component>> targets;
    for (auto& c : go->Components())
        if (IsLiveHandler<I>(c.get())) targets.emplace_back(c.get());
    for (auto& t : targets) {
        if (!keepGoing()) break;
        Component* c = t.Get();
        if (!c || !IsLiveHandler<I>(c)) continue;
        Guard::Call("pointer handler", c->Path(), [&] { call(*dynamic_cast<I*>(c)); });
    }
    return !targets.empty();
}

template <class I, class F>
bool Execute(GameObject* go, F&& call) {
    return Execute<I>(go, std::forward<F>(call), [] { return true; });
}

// Executes on the nearest object with a handler; returns that object or null.
template <class I, class F, class G>
GameObject* ExecuteHierarchy(GameObject* go, F&& call, G&& keepGoing) {
    GameObject* target = GetEventHandler<I>(go);
    if (target) Execute<I>(target, std::forward<F>(call), std::forward<G>(keepGoing));
    return target;
}

template <class I, class F>
GameObject* ExecuteHierarchy(GameObject* go, F&& call) {
    return ExecuteHierarchy<I>(go, std::forward<F>(call), [] { return true; });
}

}  // namespace eng::ExecuteEvents
