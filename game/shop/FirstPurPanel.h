#pragma once
// The first-purchase offer.
#include "engine/core/Behaviour.h"

namespace game {

class FirstPurPanel : public eng::Behaviour {
public:
    // Trips back to the map since the panel began counting.
    static inline int toMapTimes = 0;
};

}  // namespace game
