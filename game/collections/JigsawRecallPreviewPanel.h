#pragma once
// The jigsaw chapter list, from the jigsaw bundle. So far its show and hide.
#include "game/ui/QueuedPopup.h"

namespace game {

class JigsawRecallPreviewPanel : public QueuedPopup {
public:
    JigsawRecallPreviewPanel() { panelID = 71; }

    void PANEL_ACTIVE_Show() { OpenPopup(); }
    void PANEL_ACTIVE_Hide() { ClosePopup(); }
};

}  // namespace game
