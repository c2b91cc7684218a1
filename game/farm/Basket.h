#pragma once
// A crop basket of the crop master: the levels whose stars fill it and its
// hand-in state. Only what the map's level buttons read so far.
#include "engine/core/Behaviour.h"

namespace game {

class Basket : public eng::Behaviour {
public:
    int startLevelIndex = 0;  // the basket's first level
    int endLevelIndex = 0;  // the basket's last level
    bool isInit = false;    // set up
    bool isPicking = false; // being picked
    int cropIndex = 0;      // the crop it fills
    // Whether the basket completes with the stars gained; false until the baskets fill.
    bool TryComplete(int /*stars*/) { return false; }
};

}  // namespace game
