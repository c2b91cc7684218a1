#pragma once
// The crop master: baskets filled with stars. So far its star log's count of
// the stars a level added (which the level set-up resets), whether it is open,
// its current basket and its star log.
#include "engine/core/Object.h"
#include "game/farm/Basket.h"
#include "game/farm/StarLog.h"

namespace game {

class CropMasterCtrl {
public:
    static inline int starIncrement = 0;
    static inline bool isOpen = false;
    static inline eng::Ref<Basket> currentBasket;
    static inline eng::Ref<StarLog> starLog;
};

}  // namespace game
