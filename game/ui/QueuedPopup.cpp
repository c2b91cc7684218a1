/*
 * Drives a popup's panel animation, the dim layer and the popup queue from one isActiving flag;
 * ClosePopup goes through HidePopup, whose result decides whether the queue advances.
 */
#include "game/ui/QueuedPopup.h"

#include "game/ui/EventQueue.h"
#include "game/ui/MainPanel.h"  // before MyUIManager.h, whose refs need it
#include "game/ui/MaskPanel.h"
#include "game/ui/MyUIManager.h"

namespace game {

void QueuedPopup::OpenPopup() {
    isActiving = true;
    setPanelActive(GetComponent<eng::PanelAnimation>(), true, panelID);
    if (auto mask = MyUIManager::GetInstance()->maskPanel()) mask->MASK_PANEL_ACTIVE(true);
}

void QueuedPopup::ClosePopup() {
    if (HidePopup()) EventQueue::Dequeue();
}

bool QueuedPopup::HidePopup() {
    if (!isActiving) return false;
    // Cleared before the hide starts, so a nested call returns false.
    isActiving = false;
    setPanelActive(GetComponent<eng::PanelAnimation>(), false, panelID);
    if (auto mask = MyUIManager::GetInstance()->maskPanel()) mask->MASK_PANEL_ACTIVE(false);
    return true;
}

}  // namespace game
