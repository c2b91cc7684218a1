#pragma once
// The first scene's only component: it loads the loading scene at once.
#include "engine/core/Behaviour.h"

namespace game {

class OnProgress : public eng::Behaviour {
public:
    void Start() override;
};

}  // namespace game
