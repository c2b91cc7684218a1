#pragma once
// The harvest-upgrade offer (ID 55): opened after a player's fifth harvest;
// its buy button starts the "downtown_grocery" purchase.
#include "engine/core/GameObject.h"
#include "engine/invoke/Methods.h"
#include "engine/ui/PanelAnimation.h"
#include "game/ui/MyUIBase.h"

namespace game {

class HarvestUpgradePanel : public MyUIBase {
public:
    HarvestUpgradePanel() { panelID = 55; }
    static HarvestUpgradePanel* GetInstance();
    // The store product the buy button starts.
    static constexpr const char* ProductId = "downtown_grocery";

    eng::Ref<eng::PanelAnimation> panel;
    eng::Ref<eng::GameObject> closeBtn;
    bool backEntrance = false;  // the level entry dialog comes back at close

    void PANEL_ACTIVE(bool b);
    void CloseBtnClick() { PANEL_ACTIVE(false); }
    // The purchase's grant: the upgrade is kept and the harvest panel upgrades. A purchase just made
    // closes this offer and plays the hub button's upgrade; a restore restyles the button at once.
    static void GrantUpgrade(bool restored);

    static void Declare(eng::Methods<HarvestUpgradePanel> m) {
        m.Call("CloseBtnClick", &HarvestUpgradePanel::CloseBtnClick);
    }
    void Awake() override;
    void VisitRefs(eng::RefVisitor& v) override {
        v(panel);
        v(closeBtn);
    }
};

}  // namespace game
