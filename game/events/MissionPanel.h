#pragma once
// The missions panel of the pass. So far: its 3:4 layout hook.
#include "engine/core/Behaviour.h"

namespace game {

class MissionPanel : public eng::Behaviour {
public:
    // The 3:4 layout; nothing moves until the panel is built.
    void SetPanelScale() {}
};

}  // namespace game
