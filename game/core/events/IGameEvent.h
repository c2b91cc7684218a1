#pragma once
// Marker base of every event record on the bus.
namespace game::Event {

struct IGameEvent {
    virtual ~IGameEvent() = default;
};

}  // namespace game::Event
