#include "game/shop/FiftyEightySalePanel.h"

#include "game/core/Timer.h"
#include "game/core/data/TaskDate.h"
#include "game/ui/EventQueue.h"
#include "game/ui/MainPanel.h"  // before MyUIManager.h, whose refs need it
#include "game/ui/MaskPanel.h"
#include "game/ui/MyUIManager.h"

namespace game {

bool FiftyEightySalePanel::IsFiftyEightySaleActiving() {
    return TaskDate::GetInstance()->IsFiftyEightySaleStart() && Timer::fiftyEightySaleTimer > 0 &&
           Timer::fiftyEightySaleTimer < 10800;
}

void FiftyEightySalePanel::FiftyEightySaleTimerHandle(int /*timer*/, const std::string& timerStr) {
    timerText = timerStr;
}

}  // namespace game

namespace game {

void FiftyEightySalePanel::ShowPanel() {
    isShowing = true;
    setPanelActive(GetComponent<eng::PanelAnimation>(), true, panelID);
    if (auto mask = MyUIManager::GetInstance()->maskPanel()) mask->MASK_PANEL_ACTIVE(true);
}

void FiftyEightySalePanel::ClosePanel() {
    if (!isShowing) return;
    isShowing = false;
    setPanelActive(GetComponent<eng::PanelAnimation>(), false, panelID);
    if (auto mask = MyUIManager::GetInstance()->maskPanel()) mask->MASK_PANEL_ACTIVE(false);
    EventQueue::Dequeue();
}

}  // namespace game
