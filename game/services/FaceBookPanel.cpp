#include "game/services/FaceBookPanel.h"

#include "game/core/data/Date.h"
#include "game/core/data/LevelDate.h"
#include "game/ui/EventQueue.h"
#include "game/ui/MainPanel.h"  // before MyUIManager.h, whose refs need it
#include "game/ui/MaskPanel.h"
#include "game/ui/MyUIManager.h"

namespace game {

void FaceBookPanel::SynchronizationFailed() { faceBookPanelState = FaceBookPanelState::SynchronizationFailed; }

void FaceBookPanel::DownloadSucceeded() {
    faceBookPanelState = FaceBookPanelState::DownloadSucceeded;
    LevelDate::GetInstance()->SaveLevelDate();
    Date::GetInstance()->isDownloadData = false;
    eng::Log::Info("FaceBookPanel: the cloud download succeeded");
}

void FaceBookPanel::AutoOpenSaveData() {
    whereFBClick = WhereFB::none;
    faceBookPanelState = FaceBookPanelState::SaveData;
    FACEBOOK_PANEL_ACTIVE(true);
}

void FaceBookPanel::FACEBOOK_PANEL_ACTIVE(bool b) {
    if (!b && !isActiving) return;
    isActiving = b;
    setPanelActive(GetComponent<eng::PanelAnimation>(), b, panelID);
    if (auto mask = MyUIManager::GetInstance()->maskPanel()) mask->MASK_PANEL_ACTIVE(b);
    if (!b) EventQueue::Dequeue();
}

void FaceBookPanel::RefleshDataUI(const game::SaveData& data) { localColumn = data; }

}  // namespace game
