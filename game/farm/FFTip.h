#pragma once
// One fertile-field target shown on the play screen.
#include "engine/core/Behaviour.h"

namespace game {

class FFTip : public eng::Behaviour {
public:
    int rank = 0;  // 1-13, 0 any rank
    int suit = 0;  // 1-4, 0 any suit, 5 any red, 6 any black
};

}  // namespace game
