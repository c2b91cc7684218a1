#include "game/animation/ObjAnimCtrl.h"

#include "engine/core/GameObject.h"
#include "game/play/flow/MyGameManager.h"

namespace game {

ObjAnimCtrl* ObjAnimCtrl::GetInstance() {
    if (!instance) instance = eng::GameObject::Create("ObjAnimCtrl")->AddComponent<ObjAnimCtrl>();
    return instance.Get();
}

void ObjAnimCtrl::Awake() { instance = this; }

void ObjAnimCtrl::OnDestroy() {
    if (instance == this) instance.Reset();
}

eng::Routine ObjAnimCtrl::StarAnim() {
    co_await eng::Seconds(1.0);
    MyGameManager::GetInstance()->TurnGameState(GameState::Win);
}

}  // namespace game
