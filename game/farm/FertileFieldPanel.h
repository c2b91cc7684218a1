#pragma once
// The fertile-field panel. So far: its wide-screen layout hook.
#include "engine/core/Behaviour.h"

namespace game {

class FertileFieldPanel : public eng::Behaviour {
public:
    // The wide-screen layout; nothing moves until the panel is built.
    void SetPanelScale() {}
};

}  // namespace game
