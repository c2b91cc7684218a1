#include "game/events/GoldGuidePanel.h"

#include "game/events/MissionManager.h"
#include "game/events/PurchaseGoldSucceedPanel.h"
#include "game/ui/MaskPanel.h"
#include "game/ui/MyUIManager.h"

namespace game {

void GoldGuidePanel::GoldGuidePanelActive(bool b) {
    setPanelActive(goldGuidePanel, b, panelID);
    if (auto mask = MyUIManager::GetInstance()->maskPanel()) mask->MASK_PANEL_ACTIVE(b);
    isActiving = b;
}

void GoldGuidePanel::BtnClick() {
    GoldGuidePanelActive(false);
    MissionManager::GetInstance()->PurchaseGoldSucceed();
    if (auto confirm = MyUIManager::GetInstance()->GetPanel<PurchaseGoldSucceedPanel>())
        confirm->purchaseGoldSucceedPanelActive(true);
}

}  // namespace game
