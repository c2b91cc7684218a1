#pragma once
// A stamp card of the album was tapped.
#include <string>

#include "engine/core/GameObject.h"
#include "game/core/events/IGameEvent.h"

namespace game::Event {

struct StampCardClickEvent : IGameEvent {
    // A copy of the tapped card's picture made by the sender; the receiver takes it over.
    eng::Ref<eng::GameObject> stampCard;
    std::string cardName;  // the card's name key
};

}  // namespace game::Event
