#pragma once
// The gold-pass confirmation after a purchase: its hide brings the pass back
// on screen, and the object goes at its hide end.
#include "engine/invoke/Methods.h"
#include "engine/ui/Button.h"
#include "engine/ui/PanelAnimation.h"
#include "game/ui/MyUIBase.h"

namespace game {

class PurchaseGoldSucceedPanel : public MyUIBase {
public:
    eng::Ref<eng::PanelAnimation> purchaseGoldSucceedPanel;
    eng::Ref<eng::Button> okBtn;
    bool isActiving = false;

    PurchaseGoldSucceedPanel() { panelID = 33; }

    // Shows or hides it with the dim layer; a hide shows the pass when it is
    // not on screen, then the popup queue goes on.
    void purchaseGoldSucceedPanelActive(bool b);
    // OK: hides it and rebuilds the pass view.
    void OKBtnClick();
    // The hide animation's end: the object goes; the registry makes a new one next time.
    void OutAnimComplete();

    static void Declare(eng::Methods<PurchaseGoldSucceedPanel> m) {
        m.Call("OKBtnClick", &PurchaseGoldSucceedPanel::OKBtnClick);
        m.Call("OutAnimComplete", &PurchaseGoldSucceedPanel::OutAnimComplete);
    }
    void VisitRefs(eng::RefVisitor& v) override {
        v(purchaseGoldSucceedPanel);
        v(okBtn);
    }
};

}  // namespace game
