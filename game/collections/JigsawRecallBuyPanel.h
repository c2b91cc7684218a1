#pragma once
// The jigsaw offers: boxes for sale (the tip flag: the player ran out of boxes).
#include "game/ui/MyUIBase.h"

namespace game {

class JigsawRecallBuyPanel : public MyUIBase {
public:
    bool tipShown = false;
    JigsawRecallBuyPanel() { panelID = 74; }
    // Shows the panel; only what the jigsaw screen calls so far.
    void PANEL_ACTIVE_Show(bool needTip) {
        tipShown = needTip; setPanelActive(GetComponent<eng::PanelAnimation>(), true, panelID); }
};

}  // namespace game
