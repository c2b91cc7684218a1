#pragma once
// The bigger-basket offer (panel ID 58), opened from the hub (2), the crop
// master's introduction (3), the basket panel (0 at the first pick, 4 by its
// sale button) and the pick game (1 at collecting, 5 by its sale button).
// So far: it opens and closes with the dim layer, and closing it goes on with
// what its opener was doing.
#include "engine/invoke/Methods.h"
#include "engine/ui/Button.h"
#include "engine/ui/PanelAnimation.h"
#include "game/ui/MyUIBase.h"

namespace game {

class CollectUpgradePanel : public MyUIBase {
public:
    CollectUpgradePanel() { panelID = 58; }

    eng::Ref<eng::PanelAnimation> collectUpgradePanel;
    eng::Ref<eng::Button> closeBtn;
    int from = 0;  // the opener
    bool isActiving = false;

    void PANEL_ACTIVE_Show(int opener);
    void PANEL_ACTIVE_Hide();
    // Closes the offer: opener 0 starts the pick game, opener 1 collects, the others only close.
    void CloseClick();

    static void Declare(eng::Methods<CollectUpgradePanel> m) { m.Call("CloseClick", &CollectUpgradePanel::CloseClick); }
    void Awake() override {
        if (!collectUpgradePanel) collectUpgradePanel = GetComponent<eng::PanelAnimation>();
    }
    void VisitRefs(eng::RefVisitor& v) override {
        v(collectUpgradePanel);
        v(closeBtn);
    }
};

}  // namespace game
