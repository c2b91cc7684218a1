#include "game/services/FaceBookPanel.h"

namespace game {

void FaceBookPanel::SynchronizationFailed() { faceBookPanelState = FaceBookPanelState::SynchronizationFailed; }

void FaceBookPanel::RefleshDataUI(const game::SaveData& data) { localColumn = data; }

}  // namespace game
