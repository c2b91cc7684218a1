#pragma once
// The mysterious gift.
#include "engine/core/Behaviour.h"
#include "engine/core/Log.h"

namespace game {

class MysteriousGiftPanel : public eng::Behaviour {
public:
    bool isWatchAD = false;  // the gift is collected after a video
    // Collects the gift; only logs until the panel is built.
    void CollectBtnClick() { eng::Log::Info("MysteriousGiftPanel::CollectBtnClick"); }
};

}  // namespace game
