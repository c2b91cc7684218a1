#pragma once
// The ticket discount offer.
#include "engine/core/Behaviour.h"
#include "engine/core/Log.h"

namespace game {

class ADPanel : public eng::Behaviour {
public:
    // The ticket discount after its video; only logs until the panel is built.
    void OpenDiscount() { eng::Log::Info("ADPanel::OpenDiscount"); }
};

}  // namespace game
