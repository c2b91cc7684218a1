#pragma once
// The free gift offer.
#include "engine/core/Behaviour.h"
#include "engine/core/Log.h"

namespace game {

class GiftPanel : public eng::Behaviour {
public:
    // The free gift after its video; only logs until the panel is built.
    void GetGiftAfterAD() { eng::Log::Info("GiftPanel::GetGiftAfterAD"); }
};

}  // namespace game
