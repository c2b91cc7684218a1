/*
 * Registers one controller for GetInstance to hand out, and keeps one flag per suit that
 * ColorCardCheckSame reads and ColorCardExistClear resets.
 */
#include "game/play/rules/ObstacleCardCtrl.h"

#include <numeric>

#include "game/play/board/Card.h"
#include "game/play/rules/Boom.h"

namespace game {

eng::Ref<ObstacleCardCtrl> ObstacleCardCtrl::instance;

ObstacleCardCtrl* ObstacleCardCtrl::GetInstance() {
    if (!instance) instance = eng::GameObject::Create("ObstacleCardCtrl")->AddComponent<ObstacleCardCtrl>();
    return instance.Get();
}

void ObstacleCardCtrl::Awake() { instance = this; }

void ObstacleCardCtrl::OnDestroy() {
    // A controller that is no longer the registered one leaves the newer registration alone when
    // it is destroyed.
    if (instance == this) instance.Reset();
}

bool ObstacleCardCtrl::ReturnRandomCardType(const Card& card, RandomCardType randomCardType) {
    return card.RandomCardType == randomCardType;
}

bool ObstacleCardCtrl::ColorCardCheckSame(int suit) const {
    int taken = std::accumulate(colorCardExist.begin(), colorCardExist.end(), 0);
    // With flags 1, 0, 1, 0 suit 3 gives true and suit 2 false; once all four are set every suit
    // gives false.
    if (taken > 3 || suit < 1 || suit > 4) return false;
    return colorCardExist[static_cast<size_t>(suit - 1)] == 1;
}

void ObstacleCardCtrl::ColorCardExistClear() { colorCardExist.fill(0); }

void ObstacleCardCtrl::VisitRefs(eng::RefVisitor& v) {
    v(preLadder);
    v(boom);
    v(preBoom);
}

}  // namespace game
