#pragma once
// The harvest panel of a ripe crop.
#include "engine/core/Behaviour.h"

namespace game {

class Harvest2Panel : public eng::Behaviour {
public:
    // The coins of one harvest: 2000 (3000 with the harvest upgrade) plus, per
    // open crop, its fertile-field multiplier times 50 (75 with the upgrade).
    static int HarvestMoneyAccount();
};

}  // namespace game
