#pragma once
// The first-purchase offer.
#include "engine/core/Behaviour.h"

namespace game {

class FirstPurPanel : public eng::Behaviour {
public:
    // Trips back to the map since the panel began counting.
    static inline int toMapTimes = 0;
    // The offer's one-hour window runs; set by the offer's countdown once it is built.
    static inline bool firstPurActive = false;
    static bool IsFirstPurActive() { return firstPurActive; }
    static bool ShowTimeIng() { return firstPurActive; }
};

}  // namespace game
