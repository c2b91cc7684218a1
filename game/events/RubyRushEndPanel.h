#pragma once
// The gem tournament's season-end popup. So far its show and hide.
#include "game/ui/QueuedPopup.h"

namespace game {

class RubyRushEndPanel : public QueuedPopup {
public:
    RubyRushEndPanel() { panelID = 66; }

    void PANEL_ACTIVE_Show() { OpenPopup(); }
    void PANEL_ACTIVE_Hide() { ClosePopup(); }
};

}  // namespace game
