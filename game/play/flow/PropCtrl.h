#pragma once
// The stock-card boosters of a level.
#include <string>

#include "engine/core/Log.h"

namespace game {

class PropCtrl {
public:
    // Adds 3 or 5 random cards to the stock; only logs until the boosters are built.
    static void AddCard(int count) { eng::Log::Info("PropCtrl::AddCard(" + std::to_string(count) + ")"); }
};

}  // namespace game
