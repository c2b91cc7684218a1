#pragma once
// The jigsaw main screen, from the jigsaw bundle. So far its show at a chapter and its hide.
#include "game/ui/QueuedPopup.h"

namespace game {

class JigsawRecallPanel : public QueuedPopup {
public:
    JigsawRecallPanel() { panelID = 72; }

    int showIndex = 0;  // the chapter the screen shows
    void PANEL_ACTIVE_Show() { OpenPopup(); }
    void PANEL_ACTIVE_Show(int index) {
        showIndex = index;
        OpenPopup();
    }
    void PANEL_ACTIVE_Hide() { ClosePopup(); }
};

}  // namespace game
