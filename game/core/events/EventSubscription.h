#pragma once
// A listener's registration on the event bus, owned by the listener: the
// registration ends when the listener's last token for it goes, so a listener
// destroyed with its object is never called again. A copied listener object
// does not inherit the registration: copying a token gives an empty one.
#include <cstdint>
#include <memory>

namespace game::Event {

class EventSubscription {
public:
    EventSubscription() = default;
    EventSubscription(const EventSubscription&) {}
    EventSubscription& operator=(const EventSubscription&) = delete;
    EventSubscription(EventSubscription&&) noexcept = default;
    EventSubscription& operator=(EventSubscription&&) noexcept = default;
    ~EventSubscription() = default;

    // Lets go of the registration now.
    void Reset() { hold.reset(); }
    // Whether the registration this token holds is still on the bus.
    bool IsActive() const;

private:
    friend class EventManager;
    struct Hold;
    explicit EventSubscription(std::shared_ptr<Hold> h) : hold(std::move(h)) {}

    std::shared_ptr<Hold> hold;
};

}  // namespace game::Event
