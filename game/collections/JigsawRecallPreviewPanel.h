#pragma once
// The jigsaw chapter list.
#include "game/ui/MyUIBase.h"

namespace game {

class JigsawRecallPreviewPanel : public MyUIBase {
public:
    JigsawRecallPreviewPanel() { panelID = 71; }
    // Shows the panel; only what the jigsaw screen calls so far.
    void PANEL_ACTIVE_Show() { setPanelActive(GetComponent<eng::PanelAnimation>(), true, panelID); }
};

}  // namespace game
