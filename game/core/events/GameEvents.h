#pragma once
// One shared record per event type. A sender overwrites its fields and
// broadcasts it; a listener must not keep the record after its call.
#include "game/core/events/FbHeadChangeEvent.h"
#include "game/core/events/StampCardClickEvent.h"

namespace game::Event {

struct GameEvents {
    static inline game::Event::FbHeadChangeEvent FbHeadChangeEvent;
    static inline game::Event::StampCardClickEvent StampCardClickEvent;
};

}  // namespace game::Event
