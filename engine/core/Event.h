#pragma once
// Multicast events. Invoke calls a snapshot of the listeners in add order,
// each in the guard; changes made during a call apply from the next Invoke.
// Listeners bound to an object are skipped and pruned once it is gone.
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include "engine/core/Guard.h"
#include "engine/core/Object.h"

namespace eng {

template <class... A>
class Event {
public:
    using ListenerId = int;

    Event() = default;
    Event(const Event& other) : listeners(other.Snapshot()), nextId(other.nextId) {}
    Event& operator=(const Event& other) {
        if (this != &other) {
            auto snap = other.Snapshot();
            std::lock_guard lock(mutex);
            listeners = snap;
            nextId = other.nextId;
        }
        return *this;
    }

    ListenerId Add(std::function<void(A...)> f) { return AddEntry(std::move(f), nullptr, nullptr); }

    template <class T>
    ListenerId Add(Ref<T> target, void (T::*method)(A...)) {
        T* raw = target.Get();
        if (!raw) return 0;
        auto anchor = static_cast<Object*>(raw)->GetAnchor();
        return AddEntry([anchor, method](A... a) { (static_cast<T*>(anchor->object)->*method)(a...); },
                        anchor, [method](Object* o, A... a) { (dynamic_cast<T*>(o)->*method)(a...); });
    }

    void Remove(ListenerId id) {
        std::lock_guard lock(mutex);
        auto next = std::make_shared<List>(*listeners);
        std::erase_if(*next, [id](const Entry& e) { return e.id == id; });
        listeners = next;
    }

    void RemoveAll() {
        std::lock_guard lock(mutex);
        listeners = std::make_shared<List>();
    }

    bool HasListeners() const {
        auto snap = Snapshot();
        for (auto& e : *snap)
            if (!e.anchor || e.anchor->object) return true;
        return false;
    }

    // False when a listener threw (it was logged and the others still ran).
    bool Invoke(A... args) {
        auto snap = Snapshot();
        bool pruned = false, allReturned = true;
        for (auto& e : *snap) {
            if (e.anchor && !e.anchor->object) {
                pruned = true;
                continue;
            }
            allReturned = Guard::Call("listener", "event", [&] { e.call(args...); }) && allReturned;
        }
        if (pruned) {
            std::lock_guard lock(mutex);
            auto next = std::make_shared<List>(*listeners);
            std::erase_if(*next, [](const Entry& e) { return e.anchor && !e.anchor->object; });
            listeners = next;
        }
        return allReturned;
    }

    // Rebinds object listeners whose target lies in a copied subtree.
    void VisitRefs(RefVisitor& visitor) {
        std::lock_guard lock(mutex);
        auto next = std::make_shared<List>(*listeners);
        for (auto& e : *next) {
            if (!e.anchor || !e.anchor->object || !e.rebind) continue;
            Object* mapped = visitor.Map(e.anchor->object);
            if (!mapped) continue;
            auto rebind = e.rebind;
            e.anchor = mapped->GetAnchor();
            e.call = [anchor = e.anchor, rebind](A... a) { rebind(anchor->object, a...); };
        }
        listeners = next;
    }

private:
    struct Entry {
        ListenerId id;
        std::function<void(A...)> call;
        std::shared_ptr<detail::Anchor> anchor;
        std::function<void(Object*, A...)> rebind;
    };
    using List = std::vector<Entry>;

    ListenerId AddEntry(std::function<void(A...)> f, std::shared_ptr<detail::Anchor> anchor,
                        std::function<void(Object*, A...)> rebind) {
        std::lock_guard lock(mutex);
        auto next = std::make_shared<List>(*listeners);
        ListenerId id = ++nextId;
        next->push_back({id, std::move(f), std::move(anchor), std::move(rebind)});
        listeners = next;
        return id;
    }

    std::shared_ptr<const List> Snapshot() const {
        std::lock_guard lock(mutex);
        return listeners;
    }

    mutable std::mutex mutex;
    std::shared_ptr<const List> listeners = std::make_shared<List>();
    ListenerId nextId = 0;
};

}  // namespace eng
