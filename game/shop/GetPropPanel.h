#pragma once
// The out-of-cards dialog in a level.
#include "engine/core/Behaviour.h"
#include "engine/core/Log.h"

namespace game {

class GetPropPanel : public eng::Behaviour {
public:
    // Three more stock cards after the video; only logs until the panel is built.
    void GetPropAfterAD() { eng::Log::Info("GetPropPanel::GetPropAfterAD"); }
};

}  // namespace game
