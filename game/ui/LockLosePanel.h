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

    void LOCKLOSE_PANEL_ACTIVE(bool b);
    // The level is lost to a chain lock: the notice opens, once.
    void LockLose() {
        if (!isActiving) LOCKLOSE_PANEL_ACTIVE(true);
    }
    // Back to the map: the screen closes.
    void BACK_TO_MAP() { LOCKLOSE_PANEL_ACTIVE(false); }

    void Awake() override {
        if (!lockLosePanel) lockLosePanel = GetComponent<eng::PanelAnimation>();
    }
    void VisitRefs(eng::RefVisitor& v) override { v(lockLosePanel); }
};

}  // namespace game
