#pragma once
// The pass panel.
#include "engine/core/Behaviour.h"

namespace game {

class PassPanel : public eng::Behaviour {
public:
    // The pass points the panel shows.
    static inline int PtsCount = 0;
};

}  // namespace game
