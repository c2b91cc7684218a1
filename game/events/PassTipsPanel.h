#pragma once
// The pass tips panel (ID 31). So far: the new season's guide, which only
// logs until the pass's guides are built.
#include "engine/core/Log.h"
#include "engine/invoke/Methods.h"
#include "game/ui/MyUIBase.h"

namespace game {

class PassTipsPanel : public MyUIBase {
public:
    PassTipsPanel() { panelID = 31; }

    void ShowNewSeasonGuide() { eng::Log::Info("PassTipsPanel::ShowNewSeasonGuide"); }

    static void Declare(eng::Methods<PassTipsPanel> m) {
        m.Call("ShowNewSeasonGuide", &PassTipsPanel::ShowNewSeasonGuide);
    }
};

}  // namespace game
