#pragma once
// The basket pick panel.
#include "engine/core/Behaviour.h"
#include "engine/core/Log.h"

namespace game {

class CollectPanel : public eng::Behaviour {
public:
    // One more pick after the video; only logs until the panel is built.
    void OneMorePick() { eng::Log::Info("CollectPanel::OneMorePick"); }
};

}  // namespace game
