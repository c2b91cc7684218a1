#pragma once
// The ball basket beside the board; each ball holds one extra card.
#include <vector>

#include "engine/containers/List.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"

namespace game {

class Card;

class BallBasket : public eng::Behaviour {
public:
    std::vector<eng::Ref<eng::GameObject>> ballCardPoss;  // per ball, the slot its card goes under
    std::vector<eng::Ref<Card>> cards;                    // per ball, its card or null

    bool shown = false;

    // Shown, the basket takes part in play; hidden, every ball is emptied.
    void ShowBasket(bool show);
    // Puts a card into ball index (no ball of that index: an error line, nothing changes).
    void PushCard(Card* card, int index, bool ani);
    // Takes a played card out of its ball.
    void PopCard(Card* card);
    // Whether any ball still holds a card.
    bool HasCard() const;
    // The basket fades out at a win.
    void Fade() { faded = true; }
    bool faded = false;
    // A rank that no ball holds.
    int GetRandomRank() const;
    // The held cards that match aimCard by the match rule, in ball order.
    eng::List<eng::Ref<Card>> GetMath(const Card* aimCard) const;

    void VisitRefs(eng::RefVisitor& v) override;
};

}  // namespace game
