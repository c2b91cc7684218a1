#include "game/ui/PlayPanel.h"

namespace game {

eng::Ref<PlayPanel> PlayPanel::instance;

PlayPanel* PlayPanel::GetInstance() {
    if (!instance) instance = eng::GameObject::Create("PlayPanel")->AddComponent<PlayPanel>();
    return instance.Get();
}

void PlayPanel::Awake() { instance = this; }

void PlayPanel::OnDestroy() {
    if (instance == this) instance.Reset();
}

}  // namespace game
