#pragma once
// The gem tournament's leaderboard. So far its show and hide.
#include "game/ui/QueuedPopup.h"

namespace game {

class RubyRushPanel : public QueuedPopup {
public:
    RubyRushPanel() { panelID = 65; }

    void PANEL_ACTIVE_Show() { OpenPopup(); }
    void PANEL_ACTIVE_Hide() { ClosePopup(); }
};

}  // namespace game
