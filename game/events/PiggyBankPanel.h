#pragma once
// The piggy-bank offer (panel ID 62): the amount, both targets, the time left
// and either the coins still missing or the price; its buy button starts the
// tier's store product, whose grant is Buy.
#include <string>

#include "engine/sdk/PurchaseButton.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/PanelAnimation.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ui/MyUIBase.h"

namespace game {

class PiggyBankPanel : public MyUIBase {
public:
    PiggyBankPanel() { panelID = 62; }

    eng::Ref<eng::PanelAnimation> uiElement;
    eng::Ref<eng::Text> titleText, tipText, amountText, target1Text, target2Text;
    eng::Ref<eng::Image> progressIm;
    eng::Ref<eng::CanvasGroup> LastChanceCg, CanBuyCg;
    eng::Ref<eng::Text> timeText;
    eng::Ref<eng::CanvasGroup> mainCg, infoCg;
    eng::Ref<eng::Button> closeBtn, infoBtn, infoCloseBtn;
    eng::Ref<eng::sdk::PurchaseButton> buyBtn;
    int productID = 0;  // the product-list entry the buy button sells
    eng::Ref<eng::Text> buyText;
    eng::Ref<eng::Image> pig;
    eng::Ref<eng::RectTransform> hammer;
    float timer = 0;
    bool isShowing = false;

    // The product entry and the price text of a bank's first target; false for any other target.
    static bool PriceOf(int target1, int& entry, std::string& price);

    void PANEL_ACTIVE_Show();
    // Closing releases the popup queue once; closing an offer not open does nothing.
    void PANEL_ACTIVE_Hide();
    // Once a second from the map hub: the clock and the last-chance mark.
    void UpdateTimer();
    bool IsShow() const { return isShowing; }
    // The grant of a bought bank: two grade-5 packs, the banked coins, the close.
    void Buy();
    void InfoClick();
    void InfoCloseClick();

    static void Declare(eng::Methods<PiggyBankPanel> m) {
        m.Call("PANEL_ACTIVE_Hide", &PiggyBankPanel::PANEL_ACTIVE_Hide)
            .Call("InfoClick", &PiggyBankPanel::InfoClick)
            .Call("InfoCloseClick", &PiggyBankPanel::InfoCloseClick);
    }
    void VisitRefs(eng::RefVisitor& v) override {
        v(uiElement);
        v(titleText);
        v(tipText);
        v(amountText);
        v(target1Text);
        v(target2Text);
        v(progressIm);
        v(LastChanceCg);
        v(CanBuyCg);
        v(timeText);
        v(mainCg);
        v(infoCg);
        v(closeBtn);
        v(infoBtn);
        v(infoCloseBtn);
        v(buyBtn);
        v(buyText);
        v(pig);
        v(hammer);
    }

private:
    void PigAnim();
    void ShowLastChance();
};

}  // namespace game
