#pragma once
// The crop master's star log. Only the flag the map's level buttons read so far.
#include "engine/core/Behaviour.h"

namespace game {

class StarLog : public eng::Behaviour {
public:
    bool needShowStarLogAnim = false;  // an animation of logged stars waits to be shown
};

}  // namespace game
