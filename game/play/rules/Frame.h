#pragma once
// The frame of a numbered card.
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace game {

class Card;

class Frame : public eng::Behaviour {
public:
    bool isRising = false;  // the rank counts up (red suits)
    eng::Ref<Card> card;

    // Shows or hides the frame.
    void PlayPS(bool b);

    void VisitRefs(eng::RefVisitor& v) override;
};

}  // namespace game
