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

void InterfaceCtrl::Move() {
    // Rolling boards scroll with the board layout; nothing moves on a fixed board.
}

bool InterfaceCtrl::IsNeed2Roll(float width, bool isBall) const {
    const float canvasWidth = 1920;
    return width + (isBall ? 400.f : 0.f) > canvasWidth;
}

void InterfaceCtrl::VisitRefs(eng::RefVisitor& v) {
    v(board);
    for (auto& f : fields) v(f);
    v(rollCheckPoint);
    v(tree);
    v(rollCheckPointRightImage);
    v(ballBasket);
    v(gameBG);
    v(endPointImage);
    v(world);
    v(canvas);
}

}  // namespace game
