#pragma once
// The barn-upgrade offer (ID 41): +3 or +6 capacity after a full barn lost
// harvests, and after each capacity purchase the compensation of that many
// harvests in coins.
#include "engine/core/GameObject.h"
#include "engine/invoke/Methods.h"
#include "engine/math/Vector.h"
#include "engine/ui/PanelAnimation.h"
#include "engine/ui/Text.h"
#include "game/ui/MyUIBase.h"

namespace game {

class BarnUpgradePanel : public MyUIBase {
public:
    BarnUpgradePanel() { panelID = 41; }

    eng::Ref<eng::PanelAnimation> barnPanel;
    eng::Ref<eng::GameObject> closeBtn, buy3Btn, buy6Btn, collectBtn;
    eng::Ref<eng::Text> text1, coinText, buy3BtnText, buy6BtnText, missText;
    eng::Ref<eng::GameObject> coinImage;
    bool isFullBarnAfterBuy = false;  // a compensation is due
    int buyCount = 3;                 // the capacity just bought
    bool isActiving = false;

    static BarnUpgradePanel* GetInstance();
    static void ShowPanel();
    // Open: the plain view. Close: the compensation 0.5 s later when one is due, else the queue moves on.
    void BarnUpgradePanelActive(bool b);
    void CloseBtnClick() { BarnUpgradePanelActive(false); }
    // The capacity purchases' grants.
    void Buy3BtnClick(bool isFromUpGrade);
    void Buy6BtnClick(bool isFromUpGrade);
    // The compensation view: buyCount harvests in coins and the collect button.
    void GetCompensate();
    // Pays the compensation once, then closes after 3 s.
    void CollectBtnClick();

    static void Declare(eng::Methods<BarnUpgradePanel> m) {
        m.Call("GetCompensate", &BarnUpgradePanel::GetCompensate).Call("CloseBtnClick", &BarnUpgradePanel::CloseBtnClick);
    }
    void Awake() override;
    void VisitRefs(eng::RefVisitor& v) override {
        v(barnPanel);
        v(closeBtn);
        v(buy3Btn);
        v(buy6Btn);
        v(collectBtn);
        v(text1);
        v(coinText);
        v(buy3BtnText);
        v(buy6BtnText);
        v(missText);
        v(coinImage);
    }

private:
    void Buy(int count, bool compensate);
    void PlainView();
    eng::Vector3 coinTextRest{}, text1Rest{};  // where the template puts them
};

}  // namespace game
