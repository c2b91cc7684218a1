#include "game/farm/CollectUpgradePanel.h"

#include "game/farm/BasketPanel.h"
#include "game/farm/CollectPanel.h"
#include "game/ui/MaskPanel.h"
#include "game/ui/MyUIManager.h"

namespace game {

void CollectUpgradePanel::PANEL_ACTIVE_Show(int opener) {
    from = opener;
    isActiving = true;
    setPanelActive(collectUpgradePanel, true, panelID);
    if (auto mask = MyUIManager::GetInstance()->maskPanel()) mask->MASK_PANEL_ACTIVE(true);
}

void CollectUpgradePanel::PANEL_ACTIVE_Hide() {
    isActiving = false;
    setPanelActive(collectUpgradePanel, false, panelID);
    if (auto mask = MyUIManager::GetInstance()->maskPanel()) mask->MASK_PANEL_ACTIVE(false);
}

void CollectUpgradePanel::CloseClick() {
    PANEL_ACTIVE_Hide();
    if (from == 0) BasketPanel::StartPickGame();
    else if (from == 1)
        if (auto pick = MyUIManager::GetInstance()->GetPanel<CollectPanel>()) pick->RealCollectBtnClick();
}

}  // namespace game
