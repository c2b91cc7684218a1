#pragma once
// The one-time charity gift for a player short of the ticket. So far its show and hide; the gift comes with the panel.
#include "game/ui/QueuedPopup.h"

namespace game {

class CharityPanel : public QueuedPopup {
public:
    CharityPanel() { panelID = 37; }

    void ShowPanel() { OpenPopup(); }
    void CloseBtnClick() { ClosePopup(); }
};

}  // namespace game
