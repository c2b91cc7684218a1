#pragma once
// The notice of a completed jigsaw chapter.
#include "game/ui/MyUIBase.h"

namespace game {

class JigsawRecallCompletePanel : public MyUIBase {
public:
    int chapter = 0;
    JigsawRecallCompletePanel() { panelID = 69; }
    // Shows the panel; only what the jigsaw screen calls so far.
    void PANEL_ACTIVE_Show(int index) {
        chapter = index; setPanelActive(GetComponent<eng::PanelAnimation>(), true, panelID); }
};

}  // namespace game
