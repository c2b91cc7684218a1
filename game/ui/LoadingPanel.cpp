#include "game/ui/LoadingPanel.h"

#include "engine/core/GameObject.h"

namespace game {

eng::Ref<LoadingPanel> LoadingPanel::instance;

LoadingPanel* LoadingPanel::GetInstance() {
    if (!instance) instance = eng::GameObject::Create("LoadingPanel")->AddComponent<LoadingPanel>();
    return instance.Get();
}

void LoadingPanel::Awake() { instance = this; }

void LoadingPanel::OnDestroy() {
    if (instance == this) instance.Reset();
}

void LoadingPanel::LoadingPanelActive(bool b, bool needBG) {
    isActiving = b;
    isNeedBG = needBG;
}

}  // namespace game
