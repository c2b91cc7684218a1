#include "game/events/MissionPanel.h"

#include "game/events/Mission.h"
#include "game/events/MissionManager.h"
#include "game/ui/MaskPanel.h"
#include "game/ui/MyUIManager.h"

namespace game {

void MissionPanel::MISSION_PANEL_ACTIVE(bool b) {
    setPanelActive(missionPanel, b, panelID);
    if (auto mask = MyUIManager::GetInstance()->maskPanel()) mask->MASK_PANEL_ACTIVE(b);
    isActiving = b;
    if (!b) return;
    MissionInit();
    MissionManager* manager = MissionManager::GetInstance();
    manager->WeeklyMissionsSort();
    manager->DailyMissionsCheckLock();
}

void MissionPanel::MissionInit() {
    for (auto& row : dailyMissionItems)
        if (row && row->GetGameObject()->ActiveSelf()) row->MissionInit();
    for (auto& row : weeklyMissionItems)
        if (row) row->MissionInit();
}

void MissionPanel::VisitRefs(eng::RefVisitor& v) {
    v(missionPanel);
    v(closeBtn);
    v(dailyText);
    v(weeklyText);
    v(bg);
    for (auto& r : dailyMissionItems) v(r);
    for (auto& r : weeklyMissionItems) v(r);
}

}  // namespace game
