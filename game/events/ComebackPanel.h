#pragma once
// The come-back reward for a player who was away. So far: when it is due, and its show and hide; the reward comes with the panel.
#include "game/ui/QueuedPopup.h"

namespace game {

class ComebackPanel : public QueuedPopup {
public:
    ComebackPanel() { panelID = 45; }

    // Due at the next launch; until the come-back rule is built it is due
    // only when set, and every asking is counted as a showing.
    static inline bool isDue = false;
    static inline int asked = 0;
    static bool IsShowComeBack() {
        ++asked;
        return isDue;
    }
    void PANEL_ACTIVE(bool b) {
        if (b)
            OpenPopup();
        else
            ClosePopup();
    }
};

}  // namespace game
