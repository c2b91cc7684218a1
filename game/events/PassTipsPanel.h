#pragma once
// The pass tips panel. So far its new-season guide and its close; the tips pages come with the panel.
#include "engine/invoke/Methods.h"
#include "game/ui/QueuedPopup.h"

namespace game {

class PassTipsPanel : public QueuedPopup {
public:
    PassTipsPanel() { panelID = 31; }

    // Opens the guide with its "new" badge and clears the pass season-end mark.
    void ShowNewSeasonGuide();

    static void Declare(eng::Methods<PassTipsPanel> m) {
        m.Call("ShowNewSeasonGuide", &PassTipsPanel::ShowNewSeasonGuide);
    }
};

}  // namespace game
