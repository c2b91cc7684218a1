#pragma once
// The free-coins hub.
#include "engine/core/Behaviour.h"
#include "engine/core/Log.h"

namespace game {

class Multi_FuncPanel : public eng::Behaviour {
public:
    // The free-coins video reward; only logs until the panel is built.
    void WatchAward() { eng::Log::Info("Multi_FuncPanel::WatchAward"); }
};

}  // namespace game
