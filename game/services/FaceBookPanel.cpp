#include "game/services/FaceBookPanel.h"

#include "engine/core/GameObject.h"

namespace game {

eng::Ref<FaceBookPanel> FaceBookPanel::instance;

FaceBookPanel* FaceBookPanel::GetInstance() {
    if (!instance) instance = eng::GameObject::Create("FaceBookPanel")->AddComponent<FaceBookPanel>();
    return instance.Get();
}

void FaceBookPanel::Awake() { instance = this; }

void FaceBookPanel::OnDestroy() {
    if (instance == this) instance.Reset();
}

void FaceBookPanel::SynchronizationFailed() { faceBookPanelState = FaceBookPanelState::SynchronizationFailed; }

void FaceBookPanel::RefleshDataUI(const SaveData& data) { localColumn = data; }

}  // namespace game
