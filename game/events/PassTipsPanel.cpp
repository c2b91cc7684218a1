#include "game/events/PassTipsPanel.h"

#include "game/events/MissionManager.h"

namespace game {

void PassTipsPanel::ShowNewSeasonGuide() {
    MissionManager::GetInstance()->isRefreshAll = false;
    OpenPopup();
}

}  // namespace game
