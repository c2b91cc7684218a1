#pragma once
// The tutorial overlay, a permanent object of the main scene (its tips come later).
#include "engine/core/Behaviour.h"

namespace game {

class TipsPanel : public eng::Behaviour {
public:
    int tipsIndex = 0;  // the running tutorial tip
};

}  // namespace game
