#pragma once
// The barn: harvests collected while the player is away.
#include "engine/core/Behaviour.h"

namespace game {

class BarnPanel : public eng::Behaviour {
public:
    // The highest barn capacity level.
    static constexpr int Barn_Max_Capacity = 13;
};

}  // namespace game
