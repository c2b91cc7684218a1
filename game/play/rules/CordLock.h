#pragma once
// A rope's anchor on a tied card.
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/math/Vector.h"

namespace game {

class Card;
class Rope;

class CordLock : public eng::Behaviour {
public:
    eng::Ref<eng::GameObject> lockRt;  // the anchor point on the card
    eng::Ref<Card> card;               // the card it sits on
    eng::Ref<Rope> rope;

    // The card at the rope's other end; null while the anchor has no rope.
    Card* OtherCard() const;
    // The anchor point in t's local space: lockRt's position taken in the
    // anchor object's own space, through world space.
    eng::Vector2 AnchoredPosition(eng::Transform* t) const;
    // The world rotation of the anchor point, in degrees.
    eng::Vector3 EulerAngles() const;

    void VisitRefs(eng::RefVisitor& v) override;
};

}  // namespace game
