#pragma once
// The chain-lock-lose screen (panel ID 3). So far: its show and its way back to the map.
#include "engine/ui/PanelAnimation.h"
#include "game/ui/MyUIBase.h"

namespace game {

class LockLosePanel : public MyUIBase {
public:
    LockLosePanel() { panelID = 3; }

    eng::Ref<eng::PanelAnimation> lockLosePanel;
    bool isActiving = false;

    // Shows (with the dim layer, counting the level finished) or hides the notice.
    void LOCKLOSE_PANEL_ACTIVE(bool b);
    // The level is lost to a chain lock: the notice opens, once; the game state stays as it was.
    void LockLose() {
        if (!isActiving) LOCKLOSE_PANEL_ACTIVE(true);
    }
    // End game: the notice hides and the lose screen opens.
    void End_GameBtnClick();
    // The back key: the way to the map, and the HUD hides.
    void ToMapBtnClick();
    // Back to the map: the screen closes.
    void BACK_TO_MAP() { LOCKLOSE_PANEL_ACTIVE(false); }
    void OutPanelAnimComplete();
    static void Declare(eng::Methods<LockLosePanel> m) {
        m.Call("End_GameBtnClick", &LockLosePanel::End_GameBtnClick);
        m.Call("OutPanelAnimComplete", &LockLosePanel::OutPanelAnimComplete);
    }

    void Awake() override {
        if (!lockLosePanel) lockLosePanel = GetComponent<eng::PanelAnimation>();
    }
    void VisitRefs(eng::RefVisitor& v) override { v(lockLosePanel); }
};

}  // namespace game
