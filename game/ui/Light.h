#pragma once
// The light sweep over a booster object. For now it counts its sweeps; the
// sweep itself comes with the booster art.
#include "engine/core/Behaviour.h"

namespace game {

class Light : public eng::Behaviour {
public:
    int wildLights = 0, sweeperLights = 0;  // sweeps asked for
    // The wild light's sweep, `times` over.
    void WildLight(int times) { wildLights += times; }
    // The sweeper's light sweep, `times` over.
    void SpeewerLight(int times) { sweeperLights += times; }
    int oneShots = 0;  // sweeps played
    // Plays the sweep once; for now it only counts.
    void LightMoveOneShot() { ++oneShots; }
};

}  // namespace game
