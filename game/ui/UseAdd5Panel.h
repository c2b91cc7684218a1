#pragma once
// The five-more-cards dialog (panel ID 54).
#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/PanelAnimation.h"
#include "engine/ui/Text.h"
#include "game/ui/MyUIBase.h"

namespace game {

class UseAdd5Panel : public MyUIBase {
public:
    UseAdd5Panel() { panelID = 54; }

    eng::Ref<eng::PanelAnimation> uiElement;
    std::string add5CountText;  // the owned packs the dialog shows

    int showTimesInOneLevel = 0;  // shows in the running level
    bool isActiving = false;
    bool countShown = false;       // the owned-count group shows (else the price)
    std::string add5PriceText;     // the +5 price as shown
    eng::Ref<eng::GameObject> countGroup, priceGroup;
    eng::Ref<eng::Text> countUI, priceUI;

    // Shows the owned stock of +5 packs, or the price when none is owned.
    void UpdateAdd5Count(int count);
    void UpdateAdd5Price(int price);
    // Shows or hides the offer with the dim layer.
    void PANEL_ACTIVE(bool b);
    // Continue: five more cards (or the shop); close: the level is given up.
    void ContinueBtnClick();
    void CloseBtnClick();
    static void Declare(eng::Methods<UseAdd5Panel> m) {
        m.Call("ContinueBtnClick", &UseAdd5Panel::ContinueBtnClick);
        m.Call("CloseBtnClick", &UseAdd5Panel::CloseBtnClick);
    }
    // The end of a level: the per-level counter starts again.
    void RefreshTimes() { showTimesInOneLevel = 0; }

    void Awake() override {
        if (!uiElement) uiElement = GetComponent<eng::PanelAnimation>();
    }
    void VisitRefs(eng::RefVisitor& v) override {
        v(uiElement);
        v(countGroup);
        v(priceGroup);
        v(countUI);
        v(priceUI);
    }
};

}  // namespace game
