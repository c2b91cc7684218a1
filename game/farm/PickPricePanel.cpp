/*
 * Shows the pick prompt along with the shared mask and passes on from its OK button to the basket
 * panel.
 */
#include "game/farm/PickPricePanel.h"

#include "game/farm/BasketPanel.h"
#include "game/ui/MaskPanel.h"
#include "game/ui/MyUIManager.h"

namespace game {

void PickPricePanel::Start() {
    // Without bound, a second Start would add the listener again and one click would run
    // OkBtnClick twice.
    if (bound || !okBtn) return;
    bound = true;
    okBtn->onClick.Add(eng::Ref<PickPricePanel>(this), &PickPricePanel::OkBtnClick);
}

void PickPricePanel::PickPricePanelActive(bool b) {
    isActiving = b;
    setPanelActive(pickPricePanel, b, panelID);
    if (auto mask = MyUIManager::GetInstance()->maskPanel()) mask->MASK_PANEL_ACTIVE(b);
}

void PickPricePanel::OkBtnClick() {
    HidePickPricePanel();
    BasketPanel::BASKET_PANEL_ACTIVE(true, BasketPanel::BasketState::complete);
}

}  // namespace game
