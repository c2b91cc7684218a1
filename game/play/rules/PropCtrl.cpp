#include "game/play/rules/PropCtrl.h"

#include "engine/core/GameObject.h"
#include "game/animation/CardAnimCtrl.h"
#include "game/play/flow/LevelManager.h"

namespace game {

PropCtrl* PropCtrl::GetInstance() {
    if (!instance) instance = eng::GameObject::Create("PropCtrl")->AddComponent<PropCtrl>();
    return instance.Get();
}

void PropCtrl::Awake() { instance = this; }

void PropCtrl::OnDestroy() {
    if (instance == this) instance.Reset();
}

void PropCtrl::UseWildDaoJu() { ++wildFallUses; }

void PropCtrl::WildFallAfterDeal() { CardAnimCtrl::GetInstance()->Invoke("FlipFristHandCard", 0.5f); }

void PropCtrl::UseCardSweeper() {
    ++cardSweeperUses;
    CardAnimCtrl::GetInstance()->Invoke("FlipFristHandCard", 0.5f);
}

void PropCtrl::UseCardSlot() {
    ++cardSlotUses;
    if (LevelManager::getinstance()->isUseDaoJu[0]) return;  // the sweeper's end draws
    CardAnimCtrl::GetInstance()->Invoke("FlipFristHandCard", 0.5f);
}

}  // namespace game
