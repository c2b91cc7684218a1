#include "game/events/GoldGuidePanel.h"

#include "game/core/data/PlayerInfo.h"
#include "game/events/MissionManager.h"
#include "game/ui/EventQueue.h"
#include "game/events/PurchaseGoldSucceedPanel.h"
#include "game/ui/MaskPanel.h"
#include "game/ui/MyUIManager.h"

namespace game {

bool GoldGuidePanel::IsShowPanel() {
    PlayerInfo* player = PlayerInfo::GetInstance();
    const int grade = player->PassGrade();
    return grade > 0 && grade % 5 == 0 && grade > isShowPanel && !player->IsBuyPass();
}

void GoldGuidePanel::GoldGuidePanelActive(bool b) {
    const bool wasOpen = isActiving;
    setPanelActive(goldGuidePanel, b, panelID);
    if (auto mask = MyUIManager::GetInstance()->maskPanel()) mask->MASK_PANEL_ACTIVE(b);
    isActiving = b;
    if (!b && wasOpen) EventQueue::Dequeue();
}

void GoldGuidePanel::BtnClick() {
    // The purchase confirmation takes over: it releases the popup queue when it closes.
    isActiving = false;
    GoldGuidePanelActive(false);
    MissionManager::GetInstance()->PurchaseGoldSucceed();
    if (auto confirm = MyUIManager::GetInstance()->GetPanel<PurchaseGoldSucceedPanel>())
        confirm->purchaseGoldSucceedPanelActive(true);
}

}  // namespace game
