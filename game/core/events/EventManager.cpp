/*
 * Keeps one shared record per listener under up to three indexes: by event type for broadcasting,
 * by receiver and method for spotting a second add, and by id for tokens. Adding a listener
 * returns a token that shares a Hold, and the Hold's destructor removes the registration by id
 * when the last token goes. Unregister takes a single listener out of all the indexes, so they
 * stay in step. A broadcast works on a copy of its list and relies on each listener's active flag
 * to notice removals made meanwhile.
 */
#include "game/core/events/EventManager.h"

#include <map>
#include <vector>

namespace game::Event {

// Not copyable, so one Hold asks for removal once. If the registration has already ended through
// Remove or Clear, the id is no longer found and the destructor changes nothing.
struct EventSubscription::Hold {
    uint64_t id;
    explicit Hold(uint64_t i) : id(i) {}
    Hold(const Hold&) = delete;
    Hold& operator=(const Hold&) = delete;
    ~Hold() { EventManager::RemoveById(id); }
};

bool EventSubscription::IsActive() const { return hold && EventManager::IsRegistered(hold->id); }

struct EventManager::Listener {
    uint64_t id = 0;
    std::type_index event = typeid(void);
    bool keyed = false;  // a receiver and method, found again through its key
    ListenerKey key;
    std::shared_ptr<eng::detail::Anchor> anchor;  // set when the receiver is an engine object
    Wrapper call;
    // Weak on purpose: a shared pointer here would keep the Hold alive from inside the registry,
    // and dropping the last token would no longer end the registration.
    std::weak_ptr<EventSubscription::Hold> hold;
    bool active = true;
};

struct EventManager::Registry {
    // Per event type, its listeners in registration order.
    std::map<std::type_index, std::vector<std::shared_ptr<Listener>>> Events;
    // Per receiver and method, its registration.
    std::map<ListenerKey, std::shared_ptr<Listener>> EventsLookups;
    std::map<uint64_t, std::shared_ptr<Listener>> byId;
    // Raised before use, so the first id is 1. Ids are not handed out again, not even after Clear,
    // so an old token cannot remove a newer listener.
    uint64_t nextId = 0;
};

// Never destroyed, so tokens released during program exit still find it.
EventManager::Registry& EventManager::Registered() {
    static Registry* registry = new Registry;
    return *registry;
}

namespace {
// A listener without an anchor never counts as gone; its lifetime rests on its token alone.
bool Gone(const std::shared_ptr<eng::detail::Anchor>& anchor) { return anchor && !anchor->object; }
}  // namespace

EventSubscription EventManager::Add(ListenerKey key, Wrapper call, std::shared_ptr<eng::detail::Anchor> anchor) {
    Registry& r = Registered();
    auto found = r.EventsLookups.find(key);
    if (found != r.EventsLookups.end()) {
        auto existing = found->second;
        if (!Gone(existing->anchor)) {
            // A second add returns a token on the same Hold and drops the new call and anchor. The
            // registration then lasts until both tokens are released.
            auto hold = existing->hold.lock();
            if (!hold) {
                hold = std::make_shared<EventSubscription::Hold>(existing->id);
                existing->hold = hold;
            }
            return EventSubscription(std::move(hold));
        }
        // A dead receiver at the same address: its registration is stale.
        Unregister(existing);
    }
    auto listener = std::make_shared<Listener>();
    listener->id = ++r.nextId;
    listener->event = key.event;
    listener->keyed = true;
    listener->key = key;
    listener->anchor = std::move(anchor);
    listener->call = std::move(call);
    auto hold = std::make_shared<EventSubscription::Hold>(listener->id);
    listener->hold = hold;
    r.Events[listener->event].push_back(listener);
    // The key can be moved away here because the listener keeps its own copy, which Unregister
    // needs to erase this entry.
    r.EventsLookups.emplace(std::move(key), listener);
    r.byId.emplace(listener->id, listener);
    return EventSubscription(std::move(hold));
}

// No key is recorded, so adding the same function twice makes two listeners and a broadcast calls
// it twice.
EventSubscription EventManager::AddFunction(std::type_index event, Wrapper call) {
    Registry& r = Registered();
    auto listener = std::make_shared<Listener>();
    listener->id = ++r.nextId;
    listener->event = event;
    listener->call = std::move(call);
    auto hold = std::make_shared<EventSubscription::Hold>(listener->id);
    listener->hold = hold;
    r.Events[event].push_back(listener);
    r.byId.emplace(listener->id, listener);
    return EventSubscription(std::move(hold));
}

void EventManager::Unregister(const std::shared_ptr<Listener>& listener) {
    if (!listener->active) return;
    // Cleared before the indexes change: a broadcast already under way holds its own copy of the
    // list and skips this listener by the flag.
    listener->active = false;
    Registry& r = Registered();
    auto entry = r.Events.find(listener->event);
    if (entry != r.Events.end()) {
        std::erase(entry->second, listener);
        if (entry->second.empty()) r.Events.erase(entry);
    }
    if (listener->keyed) r.EventsLookups.erase(listener->key);
    r.byId.erase(listener->id);
}

void EventManager::Remove(const ListenerKey& key) {
    Registry& r = Registered();
    auto found = r.EventsLookups.find(key);
    if (found == r.EventsLookups.end()) return;
    // A copy of the pointer, since Unregister erases the map entry that found refers to while
    // still using the listener.
    auto listener = found->second;
    Unregister(listener);
}

void EventManager::RemoveById(uint64_t id) {
    Registry& r = Registered();
    auto found = r.byId.find(id);
    if (found == r.byId.end()) return;
    auto listener = found->second;
    Unregister(listener);
}

bool EventManager::IsRegistered(uint64_t id) { return Registered().byId.count(id) > 0; }

void EventManager::Broadcast(IGameEvent& event) {
    Registry& r = Registered();
    // typeid on a reference to a polymorphic type gives the runtime type, so a listener added for
    // a base record is not called for a derived one.
    auto entry = r.Events.find(typeid(event));
    if (entry == r.Events.end()) return;
    // A listener may add or remove listeners: later adds wait for the next
    // broadcast, and one removed meanwhile is not called.
    const auto snapshot = entry->second;
    std::vector<std::shared_ptr<Listener>> gone;
    for (auto& listener : snapshot) {
        if (!listener->active) continue;
        if (Gone(listener->anchor)) {
            gone.push_back(listener);
            continue;
        }
        listener->call(event);
    }
    // A listener collected here may have been removed by a later call in the loop; Unregister then
    // returns at once.
    for (auto& listener : gone) Unregister(listener);
}

void EventManager::Clear() {
    Registry& r = Registered();
    // Stops the remaining calls of a broadcast in progress and makes a second Unregister of these
    // listeners do nothing.
    for (auto& [id, listener] : r.byId) listener->active = false;
    r.Events.clear();
    r.EventsLookups.clear();
    r.byId.clear();
}

size_t EventManager::ListenerCount(std::type_index type) {
    Registry& r = Registered();
    auto entry = r.Events.find(type);
    return entry == r.Events.end() ? 0 : entry->second.size();
}

}  // namespace game::Event
