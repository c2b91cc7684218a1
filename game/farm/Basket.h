#pragma once
// A crop basket of the crop master: the levels whose stars fill it and its
// hand-in state. Only what the map's level buttons read so far.
#include "engine/core/Behaviour.h"

namespace game {

class Basket : public eng::Behaviour {
public:
    int endLevelIndex = 0;  // the basket's last level
    bool isInit = false;    // set up
    bool isPicking = false; // being picked
    int cropIndex = 0;      // the crop it fills
    // Whether the basket completes with the stars gained; false until the baskets fill.
    bool TryComplete(int /*stars*/) { return false; }
    // Sets the basket up for a crop's harvest level; for now it only marks it set up.
    void InitBasketInfo(int /*harvestLevel*/) { isInit = true; }
};

}  // namespace game
