#pragma once
// The first-purchase offer.
#include "engine/core/Behaviour.h"

namespace game {

// Where a first-purchase offer was opened from.
enum class FirPurFrom { None, Buy, Button, Auto, Ticket, Add5, Wild, Undo };

class FirstPurPanel : public eng::Behaviour {
public:
    static inline FirPurFrom firPurFrom = FirPurFrom::None;
    // Trips back to the map since the panel began counting.
    static inline int toMapTimes = 0;
    // The offer's one-hour window runs; set by the offer's countdown once it is built.
    static inline bool firstPurActive = false;
    static bool IsFirstPurActive() { return firstPurActive; }
    static bool ShowTimeIng() { return firstPurActive; }
};

}  // namespace game
