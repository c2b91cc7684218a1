// The pick game panel's popup-queue step for a refreshed pass season.
#include "game/core/data/PlayerInfo.h"
#include "game/events/MissionManager.h"
#include "game/events/PassPanel.h"
#include "game/events/PassTipsPanel.h"
#include "game/farm/CollectPanel.h"
#include "game/ui/EventQueue.h"
#include "game/ui/MainPanel.h"  // before MyUIManager.h, whose refs need it
#include "game/ui/MyUIManager.h"

namespace game {

void CollectPanel::DisActiveAtStart() {
    MissionManager* missions = MissionManager::GetInstance();
    if (!missions->isRefreshAll) {
        EventQueue::Dequeue();
        return;
    }
    auto ui = MyUIManager::GetInstance();
    if (PlayerInfo::GetInstance()->PassGrade() > 0) {
        if (PassPanel* pass = PassPanel::Get()) {
            pass->Invoke("ShowSeasonEndPanel", 0.5f);
            return;
        }
    } else {
        missions->isRefreshAll = false;
        if (auto guide = ui->GetPanel<PassTipsPanel>()) {
            guide->Invoke("ShowNewSeasonGuide", 0.5f);
            return;
        }
    }
    EventQueue::Dequeue();  // no panel to open
}

}  // namespace game
