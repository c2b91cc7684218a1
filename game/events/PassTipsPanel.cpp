/*
 * Shows and hides the season popup through one switch, PassTipsPanelActive, which moves the dim
 * layer and the isActiving flag along with it. CloseBtnClick then advances the popup queue,
 * whereas GoNowBtn opens the pass and makes no Dequeue call itself. Both work without a PassPanel,
 * skipping its updates.
 */
#include "game/events/PassTipsPanel.h"

#include "game/core/data/TaskDate.h"
#include "game/events/MissionManager.h"
#include "game/events/PassPanel.h"
#include "game/ui/EventQueue.h"
#include "game/ui/MaskPanel.h"
#include "game/ui/MyUIManager.h"

namespace game {

void PassTipsPanel::PassTipsPanelActive(bool b) {
    // Falls back to the animation on this object when the field was not set.
    auto element = passTipsPanel ? passTipsPanel : GetComponent<eng::PanelAnimation>();
    setPanelActive(element, b, panelID);
    if (auto mask = MyUIManager::GetInstance()->maskPanel()) mask->MASK_PANEL_ACTIVE(b);
    isActiving = b;
    if (b && closeBtn) closeBtn->GetGameObject()->SetActive(TaskDate::GetInstance()->IsPassTips() != 1);
}

void PassTipsPanel::ShowNewSeasonGuide() {
    PassTipsPanelActive(true);
    if (newTextImage) newTextImage->SetActive(true);
    MissionManager::GetInstance()->RefreshMissionsAll();
    if (PassPanel* pass = PassPanel::Get()) pass->isSeasonEnd = false;
}

void PassTipsPanel::CloseBtnClick() {
    if (!isActiving) return;  // a second close: the queue went on already
    PassTipsPanelActive(false);
    if (PassPanel* pass = PassPanel::Get()) pass->UpdateTimeText();
    EventQueue::Dequeue();
}

void PassTipsPanel::GoNowBtn() {
    PassTipsPanelActive(false);
    if (PassPanel* pass = PassPanel::Get()) {
        pass->PASS_PANEL_ACTIVE(true, false);
        pass->UpdateTimeText();
    }
}

}  // namespace game
