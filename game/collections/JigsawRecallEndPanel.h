#pragma once
// The jigsaw chapter-end notice, from the jigsaw bundle. So far its show and hide.
#include "game/ui/QueuedPopup.h"

namespace game {

class JigsawRecallEndPanel : public QueuedPopup {
public:
    JigsawRecallEndPanel() { panelID = 70; }

    void PANEL_ACTIVE_Show() { OpenPopup(); }
    void PANEL_ACTIVE_Hide() { ClosePopup(); }
};

}  // namespace game
