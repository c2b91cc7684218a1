#pragma once
// The coin shop.
#include "engine/core/Behaviour.h"
#include "engine/core/Log.h"

namespace game {

class PurchasePanel : public eng::Behaviour {
public:
    static inline int from = 0;  // where the shop was opened from
    static inline bool isShowing = false;
    static void Show() { isShowing = true; }
    // Opens the coin shop (`from` is set before); for now it only marks it shown.
    static void ShowPanel() { Show(); }
    // The coin shop's video reward; only logs until the panel is built.
    void WatchAward() { eng::Log::Info("PurchasePanel::WatchAward"); }
    // The 3:4 layout of the shop; nothing moves until the panel is built.
    void SetPanelScale() {}
};

}  // namespace game
