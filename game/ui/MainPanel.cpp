#include "game/ui/MainPanel.h"

#include "game/play/flow/MyGameManager.h"
#include "game/ui/FlowPanels.h"

namespace game {

void MainPanel::ChangedFiftyEightySaleBtnStatus(bool active) {
    fiftyEightySaleShown = active;
    if (fiftyEightySaleBtn) fiftyEightySaleBtn->SetActive(active);
}

void MainPanel::EnterDocument() {
    MyGameManager::GetInstance()->gameState = GameState::Waiting;
    EntrancePanel::GetInstance()->ENTRANCE_PANEL_ACTIVE(true);
}

}  // namespace game
