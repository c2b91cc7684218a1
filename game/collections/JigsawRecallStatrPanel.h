#pragma once
// The jigsaw chapter-start notice, from the jigsaw bundle. So far its show and hide.
#include "game/ui/QueuedPopup.h"

namespace game {

class JigsawRecallStatrPanel : public QueuedPopup {
public:
    JigsawRecallStatrPanel() { panelID = 68; }

    void PANEL_ACTIVE_Show() { OpenPopup(); }
    void PANEL_ACTIVE_Hide() { ClosePopup(); }
};

}  // namespace game
