#include "game/events/PiggyBankPanel.h"

#include "game/ui/EventQueue.h"
#include "game/ui/MainPanel.h"  // before MyUIManager.h, whose refs need it
#include "game/ui/MaskPanel.h"
#include "game/ui/MyUIManager.h"

namespace game {

void PiggyBankPanel::PANEL_ACTIVE_Show() {
    isShowing = true;
    setPanelActive(GetComponent<eng::PanelAnimation>(), true, MyUIManager::PanelIdOf("PiggyBankPanel", -2));
    if (auto mask = MyUIManager::GetInstance()->maskPanel()) mask->MASK_PANEL_ACTIVE(true);
}

void PiggyBankPanel::PANEL_ACTIVE_Hide() {
    if (!isShowing) return;
    isShowing = false;
    setPanelActive(GetComponent<eng::PanelAnimation>(), false, MyUIManager::PanelIdOf("PiggyBankPanel", -2));
    if (auto mask = MyUIManager::GetInstance()->maskPanel()) mask->MASK_PANEL_ACTIVE(false);
    EventQueue::Dequeue();
}

}  // namespace game
