#pragma once
// The player's social-network profile picture changed.
#include "engine/render/Sprite.h"
#include "game/core/events/IGameEvent.h"

namespace game::Event {

struct FbHeadChangeEvent : IGameEvent {
    eng::Ref<eng::Sprite> sprite;  // the new picture; none after a logout
};

}  // namespace game::Event
