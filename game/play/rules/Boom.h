#pragma once
// The bomb countdown on a bomb card.
#include "engine/core/Behaviour.h"

namespace game {

class Boom : public eng::Behaviour {
public:
    bool isBoom = false;
    int BOOM_MAX_NUM = 0;  // the starting count
    int boomNum = 0;       // the count
};

}  // namespace game
