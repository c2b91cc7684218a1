#pragma once
// A light sweep over an image.
#include "engine/core/Behaviour.h"

namespace game {

class Light : public eng::Behaviour {
public:
    int oneShots = 0;  // sweeps played
    // Plays the sweep once; for now it only counts.
    void LightMoveOneShot() { ++oneShots; }
};

}  // namespace game
