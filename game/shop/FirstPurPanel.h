#pragma once
// The first-purchase offer.
#include "engine/core/Behaviour.h"

namespace game {

class FirstPurPanel : public eng::Behaviour {
public:
    // Trips back to the map since the panel began counting.
    static inline int toMapTimes = 0;
    enum class FirPurFrom { None, Buy, Button, Auto, Ticket, Add5, Wild, Undo };
    // Where the coin shop, and so the offer, was last opened from.
    static inline FirPurFrom firPurFrom = FirPurFrom::None;
};

}  // namespace game
