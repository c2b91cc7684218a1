#pragma once
// The free gift offer, and the gift offered after three losses of one level.
#include "engine/core/Behaviour.h"
#include "engine/core/Log.h"

namespace game {

class GiftPanel : public eng::Behaviour {
public:
    // The gift after three losses of one level is due.
    static inline bool isSendGift = false;
    // The free gift after its video; only logs until the panel is built.
    void GetGiftAfterAD() { eng::Log::Info("GiftPanel::GetGiftAfterAD"); }
};

}  // namespace game
