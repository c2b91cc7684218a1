#pragma once
// Widens the main camera on narrow screens so that at least devWidth world
// units are always visible across.
#include "engine/core/Behaviour.h"

namespace game {

class GameCamera : public eng::Behaviour {
public:
    float devWidth = 6.4f;

    void Start() override;
};

}  // namespace game
