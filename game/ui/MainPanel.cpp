#include "game/ui/MainPanel.h"

namespace game {

void MainPanel::ChangedFiftyEightySaleBtnStatus(bool active) {
    fiftyEightySaleShown = active;
    if (fiftyEightySaleBtn) fiftyEightySaleBtn->SetActive(active);
}

}  // namespace game
