#pragma once
// The piggy-bank panel: the bank's coins and its purchase.
#include "game/ui/MyUIBase.h"

namespace game {

class PiggyBankPanel : public MyUIBase {
public:
    bool isShowing = false;
    // Shows the panel; closing it releases the popup queue once.
    void PANEL_ACTIVE_Show();
    void PANEL_ACTIVE_Hide();
    // Refreshes the remaining-time text; for now there is none to refresh.
    void UpdateTimer() {}
};

}  // namespace game
