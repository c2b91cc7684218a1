#pragma once
// The barn: harvests collected while the player is away.
#include "engine/core/Behaviour.h"
#include "engine/core/Log.h"

namespace game {

class BarnPanel : public eng::Behaviour {
public:
    // The highest barn capacity level.
    static constexpr int Barn_Max_Capacity = 13;
    // Whether the panel is open, and its refreshes and openings so far.
    static inline bool isShowing = false;
    static inline int refreshCount = 0;
    static void RefreshUI() { ++refreshCount; }
    static void ShowPanel() { isShowing = true; }
    // The barn's coins after its video; only logs until the panel is built.
    void GetCoin_AD() { eng::Log::Info("BarnPanel::GetCoin_AD"); }
};

}  // namespace game
