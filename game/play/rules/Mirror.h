#pragma once
// The mirror over a mirror card while the mirror is whole.
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace game {

class Card;

class Mirror : public eng::Behaviour {
public:
    eng::Ref<Card> card;

    // Shows or hides the mirror object.
    void Show(bool b);

    void VisitRefs(eng::RefVisitor& v) override;
};

}  // namespace game
