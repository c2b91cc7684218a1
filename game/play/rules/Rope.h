#pragma once
// The rope between the anchors of two tied cards.
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace game {

class Card;
class CordLock;

class Rope : public eng::Behaviour {
public:
    eng::Ref<CordLock> A, B;
    float Curvature = -40;  // the sag: -40 at rest, 0 straight
    bool UpdateAni = false;

    // Ties the two anchors to this rope and lets it sag at rest.
    void SetCards(const eng::Ref<CordLock>& cordLockA, const eng::Ref<CordLock>& cordLockB);
    // B's card for anchor A, otherwise A's card.
    Card* GetOtherCard(const CordLock* cordLock) const;
    // The rope leaves the board with its second card.
    void Hide();
    // Redraws the rope's lock between its anchors; it comes with the ropes.
    void SetCordLock() {}

    void VisitRefs(eng::RefVisitor& v) override;
};

}  // namespace game
