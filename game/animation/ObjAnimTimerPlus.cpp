// The timer-plus token's flight to the map hub's harvest button.
#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "game/animation/ObjAnimCtrl.h"
#include "game/farm/CropManager.h"
#include "game/farm/TimerPlus.h"
#include "game/play/map/Level.h"
#include "game/ui/MainPanel.h"
#include "game/ui/MyUIManager.h"
#include "game/ui/TipsPanel.h"

namespace game {

// Locks the hub's input, flies the token to the harvest button in one second, then harvests,
// destroys the token and unlocks the hub. The arrival work is one callback, shared by the flight
// and the case without a button.
void ObjAnimCtrl::TimerPlusAnim(TimerPlus* timerPlus) {
    if (!timerPlus) return;
    auto ui = MyUIManager::GetInstance();
    MainPanel* hub = ui ? ui->mainPanel.Get() : nullptr;
    if (hub) hub->MainPanelInteractable(false);
    eng::Ref<TimerPlus> token(timerPlus);
    auto arrive = [token] {
        // If the token has gone before it arrives, nothing below runs.
        if (!token) return;
        token->HarvestRightNow();
        eng::Destroy(token->GetGameObject());
        CropManager* crops = CropManager::GetInstance();
        if (crops->MapCropMgr) crops->MapCropMgr->CropTurnCompleteAnim();
        // The harvest tip shows once, to a player who has not won level 6 yet.
        TipsPanel* tips = TipsPanel::GetInstance();
        if (!tips->isTipsHarvestComplete && Level::SavedMark(6) <= 0) {
            tips->HarvestTips();
            tips->isTipsHarvestComplete = true;
        }
        // The hub is looked up again, because a second has passed since the flight began.
        auto ui = MyUIManager::GetInstance();
        if (ui && ui->mainPanel) ui->mainPanel->MainPanelInteractable(true);
    };
    // With nowhere to fly, the arrival runs at once, so the harvest still happens and the hub is
    // not left locked.
    if (!hub || !hub->harvestBtn) {
        arrive();
        return;
    }
    eng::Tweens::Move(timerPlus->GetTransform(), hub->harvestBtn->GetTransform()->Position(), 1)
        .SetEase(eng::Ease::Linear)
        .OnComplete(arrive);
}

}  // namespace game
