#pragma once
// The event bus. A broadcast calls the listeners registered for the record's
// exact runtime type, at once and in registration order. A listener is either
// a receiver with one of its methods, registered at most once, or a plain
// function. Registrations outlive scene loads; each one ends with the token
// its listener holds, and a receiver object that is gone is skipped.
// Main thread only.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <type_traits>
#include <typeindex>

#include "engine/core/Object.h"
#include "game/core/events/EventSubscription.h"
#include "game/core/events/IGameEvent.h"

namespace game::Event {

template <class T>
concept GameEvent = std::is_base_of_v<IGameEvent, T>;

class EventManager {
public:
    // Registers receiver->method for records of type T; a second add of the
    // same receiver and method changes nothing and shares the registration.
    template <GameEvent T, class R>
    [[nodiscard]] static EventSubscription AddListener(R* receiver, void (R::*method)(T&)) {
        if (!receiver) return {};
        std::shared_ptr<eng::detail::Anchor> anchor;
        if constexpr (std::is_base_of_v<eng::Object, R>) anchor = static_cast<eng::Object*>(receiver)->GetAnchor();
        return Add(KeyOf<T>(receiver, method),
                   [receiver, method](IGameEvent& e) { (receiver->*method)(static_cast<T&>(e)); }, std::move(anchor));
    }
    template <GameEvent T, class R>
    [[nodiscard]] static EventSubscription AddListener(const eng::Ref<R>& receiver, void (R::*method)(T&)) {
        return AddListener<T>(receiver.Get(), method);
    }
    // A plain function; every add is a registration of its own.
    template <GameEvent T>
    [[nodiscard]] static EventSubscription AddListener(std::function<void(T&)> listener) {
        if (!listener) return {};
        return AddFunction(typeid(T), [f = std::move(listener)](IGameEvent& e) { f(static_cast<T&>(e)); });
    }

    // Removes receiver->method; nothing happens when it was never added.
    template <GameEvent T, class R>
    static void RemoveListener(R* receiver, void (R::*method)(T&)) {
        Remove(KeyOf<T>(receiver, method));
    }
    template <GameEvent T, class R>
    static void RemoveListener(const eng::Ref<R>& receiver, void (R::*method)(T&)) {
        RemoveListener<T>(receiver.Get(), method);
    }

    static void Broadcast(IGameEvent& event);
    // Forgets every registration.
    static void Clear();

    // Listeners registered for an event type (0 once its entry is gone).
    template <GameEvent T>
    static size_t ListenerCount() {
        return ListenerCount(typeid(T));
    }
    static size_t ListenerCount(std::type_index type);

private:
    friend struct EventSubscription::Hold;
    friend class EventSubscription;

    struct ListenerKey {
        std::type_index event = typeid(void);
        std::type_index receiverType = typeid(void);
        const void* receiver = nullptr;
        std::string method;  // the member pointer's bytes
        bool operator<(const ListenerKey& o) const {
            return std::tie(event, receiverType, receiver, method) <
                   std::tie(o.event, o.receiverType, o.receiver, o.method);
        }
    };
    using Wrapper = std::function<void(IGameEvent&)>;
    struct Listener;
    struct Registry;
    static Registry& Registered();
    static void Unregister(const std::shared_ptr<Listener>& listener);

    template <class T, class R>
    static ListenerKey KeyOf(R* receiver, void (R::*method)(T&)) {
        ListenerKey key;
        key.event = typeid(T);
        key.receiverType = typeid(R);
        key.receiver = receiver;
        key.method.assign(reinterpret_cast<const char*>(&method), sizeof(method));
        return key;
    }

    static EventSubscription Add(ListenerKey key, Wrapper call, std::shared_ptr<eng::detail::Anchor> anchor);
    static EventSubscription AddFunction(std::type_index event, Wrapper call);
    static void Remove(const ListenerKey& key);
    static void RemoveById(uint64_t id);
    static bool IsRegistered(uint64_t id);
};

}  // namespace game::Event
