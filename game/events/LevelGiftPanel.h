#pragma once
// The thousand-level gift. So far its show and hide; the grant comes with the panel.
#include "game/ui/QueuedPopup.h"

namespace game {

class LevelGiftPanel : public QueuedPopup {
public:
    LevelGiftPanel() { panelID = 47; }

    void LevelGift_PANEL_ACTIVE(bool b) {
        if (b)
            OpenPopup();
        else
            ClosePopup();
    }
};

}  // namespace game
