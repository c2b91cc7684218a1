#pragma once
// The crop master: baskets filled with stars. So far its star log's count of
// the stars a level added (which the level set-up resets), whether it is open,
// its current basket and its star log.
#include "engine/core/Log.h"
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
    // Enters the open basket's first level after a map change; only logs until the crop master is built.
    static void LoadNextStartLevelIndexLevel() { eng::Log::Info("CropMasterCtrl::LoadNextStartLevelIndexLevel"); }
};

}  // namespace game
