#pragma once
// The card animations and the card lists the board rules fill for them.
#include "engine/containers/List.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace game {

class Card;

class CardAnimCtrl : public eng::Behaviour {
public:
    // The registered controller; a bare one is created when none is.
    static CardAnimCtrl* GetInstance();

    eng::List<eng::Ref<Card>> CanRemoveCardList;  // the hint list
    eng::List<eng::Ref<Card>> paintingCard;       // the cards the paint award recolours

    // Turns a card over: from startTime it is `filping`, at half the duration
    // its face swaps, at the end it is at rest. Add-N and open cards never turn.
    void FlipCardAnim(Card* card, float duraingTime, float startTime, bool isStartLevel);
    // Empties the card lists between levels.
    void ClearState();

    void Awake() override;
    void OnDestroy() override;

private:
    static eng::Ref<CardAnimCtrl> instance;
};

}  // namespace game
