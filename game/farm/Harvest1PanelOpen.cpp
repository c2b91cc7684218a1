// The harvest button's first opening, from the first timer-plus token.
#include "engine/time/Clock.h"
#include "game/core/data/TaskDate.h"
#include "game/farm/CropManager.h"
#include "game/ui/FlowPanels.h"
#include "game/ui/MainPanel.h"
#include "game/ui/MyUIManager.h"

namespace game {

// The hub's flag stops repeated calls, while the task's flag decides whether the hour starts. A
// new hub with the task's flag already set therefore leaves a running hour alone.
void Harvest1Panel::OpenHarvest() {
    auto ui = MyUIManager::GetInstance();
    MainPanel* hub = ui ? ui->mainPanel.Get() : nullptr;
    if (hub && hub->isShowHarvestBtn) return;
    if (hub) hub->isShowHarvestBtn = true;
    TaskDate* task = TaskDate::GetInstance();
    if (!task->IsShowHarvestBtn()) {
        if (hub && hub->harvestTimeText) hub->harvestTimeText->text = "59:59";
        if (hub) hub->ShowHarvestBtn();
        // The start time is stored before HarvestTimerHandle runs, so the handler finds the new
        // hour.
        task->HarvestTimer(eng::Clock::Now());
        CropManager::GetInstance()->HarvestTimerHandle();
    }
    task->IsShowHarvestBtn(true);
}

}  // namespace game
