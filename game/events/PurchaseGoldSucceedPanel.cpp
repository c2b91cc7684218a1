#include "game/events/PurchaseGoldSucceedPanel.h"

#include "engine/core/GameObject.h"
#include "game/events/PassPanel.h"
#include "game/ui/EventQueue.h"
#include "game/ui/MaskPanel.h"
#include "game/ui/MyUIManager.h"

namespace game {

void PurchaseGoldSucceedPanel::purchaseGoldSucceedPanelActive(bool b) {
    setPanelActive(purchaseGoldSucceedPanel, b, panelID);
    auto ui = MyUIManager::GetInstance();
    if (auto mask = ui->maskPanel()) mask->MASK_PANEL_ACTIVE(b);
    isActiving = b;
    if (b) return;
    // "Not open" means not on screen: a purchase from the pass hid its look
    // while the registry still counts it open, so the pass is shown again
    // through its own path and both agree.
    if (auto* pass = PassPanel::Get(); pass && !pass->IsVisible()) pass->PASS_PANEL_ACTIVE(true, false);
    EventQueue::Dequeue();
}

void PurchaseGoldSucceedPanel::OKBtnClick() {
    purchaseGoldSucceedPanelActive(false);
    if (auto* pass = PassPanel::Get()) {
        if (pass->passPanel && !pass->IsVisible()) pass->passPanel->Show();
        pass->InitPass();
    }
}

void PurchaseGoldSucceedPanel::OutAnimComplete() { eng::Destroy(GetGameObject()); }

}  // namespace game
