#pragma once
// The streak bar and score of a level.
#include <stack>

#include "engine/core/Behaviour.h"

namespace game {

class StreakBonus : public eng::Behaviour {
public:
    // The paint award's undo record: per recoloured card its suit, then its id; then their count.
    std::stack<int> paintMarkCardStack;
};

}  // namespace game
