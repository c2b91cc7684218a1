#pragma once
// The level entry dialog.
#include "engine/core/Behaviour.h"
#include "engine/core/Log.h"

namespace game {

class EntrancePanel : public eng::Behaviour {
public:
    // One random pre-level booster after the video; only logs until the panel is built.
    void RandomRewardByAD() { eng::Log::Info("EntrancePanel::RandomRewardByAD"); }
};

}  // namespace game
