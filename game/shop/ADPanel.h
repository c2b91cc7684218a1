#pragma once
// The ticket discount offer.
#include "engine/core/Behaviour.h"
#include "engine/core/Log.h"

namespace game {

class ADPanel : public eng::Behaviour {
public:
    // The ticket discount after its video; only logs until the panel is built.
    void OpenDiscount() { eng::Log::Info("ADPanel::OpenDiscount"); }

    static inline bool isDiscount = false;            // a ticket discount runs
    static inline float discountTimeCount = 1200.f;   // its length in seconds
    // Starts a discount without a video; for now only its flag and length.
    static void OpenDaoJuDiscount() {
        isDiscount = true;
        discountTimeCount = 1200.f;
    }
};

}  // namespace game
