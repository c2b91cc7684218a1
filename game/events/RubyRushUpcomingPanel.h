#pragma once
// The gem tournament's join popup. So far its show and hide.
#include "game/ui/QueuedPopup.h"

namespace game {

class RubyRushUpcomingPanel : public QueuedPopup {
public:
    RubyRushUpcomingPanel() { panelID = 64; }

    void PANEL_ACTIVE_Show() { OpenPopup(); }
    void PANEL_ACTIVE_Hide() { ClosePopup(); }
};

}  // namespace game
