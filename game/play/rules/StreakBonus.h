#pragma once
// The streak bar and score of a level.
#include <stack>

#include "engine/containers/List.h"
#include "engine/core/Behaviour.h"

namespace game {

class StreakBonus : public eng::Behaviour {
public:
    // The paint award's undo record: per recoloured card its suit, then its id; then their count.
    std::stack<int> paintMarkCardStack;
    double ticket = 0;  // the level's ticket price
    // The stock left at a win: the coins of each card, then the score steps.
    eng::List<int> handCardMoneyList;
    eng::List<int> handCardMarkList;

    // The level-end reset.
    void Clear() {
        handCardMoneyList.Clear();
        handCardMarkList.Clear();
    }
};

}  // namespace game
