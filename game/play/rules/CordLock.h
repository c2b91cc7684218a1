#pragma once
// A rope's anchor on a tied card.
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace game {

class Card;
class Rope;

class CordLock : public eng::Behaviour {
public:
    eng::Ref<Card> card;  // the card it sits on
    eng::Ref<Rope> rope;

    // The card at the rope's other end; null while the anchor has no rope.
    Card* OtherCard() const;

    void VisitRefs(eng::RefVisitor& v) override;
};

}  // namespace game
