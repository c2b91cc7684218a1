#include "game/animation/InterfaceCtrl.h"

#include "game/play/rules/BallBasket.h"

namespace game {

eng::Ref<InterfaceCtrl> InterfaceCtrl::instance;

InterfaceCtrl* InterfaceCtrl::GetInstance() {
    if (!instance) instance = eng::GameObject::Create("InterfaceCtrl")->AddComponent<InterfaceCtrl>();
    return instance.Get();
}

void InterfaceCtrl::Awake() { instance = this; }

void InterfaceCtrl::OnDestroy() {
    if (instance == this) instance.Reset();
}

void InterfaceCtrl::InitState() {
    for (auto* marker : {&rollCheckPoint, &tree, &rollCheckPointRightImage})
        if (*marker) (*marker)->SetActive(false);
}

void InterfaceCtrl::VisitRefs(eng::RefVisitor& v) {
    v(board);
    for (auto& f : fields) v(f);
    v(rollCheckPoint);
    v(tree);
    v(rollCheckPointRightImage);
    v(ballBasket);
    v(gameBG);
}

}  // namespace game
