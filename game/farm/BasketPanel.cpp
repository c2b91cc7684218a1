#include "game/farm/BasketPanel.h"

#include "game/ui/EventQueue.h"
#include "game/ui/MaskPanel.h"
#include "game/ui/MyUIManager.h"

namespace game {

void BasketPanel::Awake() {
    if (!basketPanel) basketPanel = GetComponent<eng::PanelAnimation>();
}

void BasketPanel::BASKET_PANEL_ACTIVE(bool b, BasketState s) {
    const bool wasShowing = isShowing;
    isShowing = b;
    state = s;
    auto ui = MyUIManager::GetInstance();
    if (!ui) return;
    if (auto panel = ui->GetPanel<BasketPanel>()) panel->setPanelActive(panel->basketPanel, b, panel->panelID);
    if (auto mask = ui->maskPanel()) mask->MASK_PANEL_ACTIVE(b);
    // A queued showing lets the next popup in once it is closed.
    if (!b && wasShowing) EventQueue::Dequeue();
}

void BasketPanel::UpgradeBasket(int type, int stars) {
    shownBasketType = type;
    shownStarCount = stars;
}

}  // namespace game
