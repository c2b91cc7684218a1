#include "game/services/FaceBookPanel.h"

#include "game/core/data/Date.h"
#include "game/core/data/LevelDate.h"

namespace game {

void FaceBookPanel::SynchronizationFailed() { faceBookPanelState = FaceBookPanelState::SynchronizationFailed; }

void FaceBookPanel::DownloadSucceeded() {
    faceBookPanelState = FaceBookPanelState::DownloadSucceeded;
    LevelDate::GetInstance()->SaveLevelDate();
    Date::GetInstance()->isDownloadData = false;
    eng::Log::Info("FaceBookPanel: the cloud download succeeded");
}

void FaceBookPanel::RefleshDataUI(const game::SaveData& data) { localColumn = data; }

}  // namespace game
