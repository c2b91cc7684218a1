#pragma once
// The move controller: the open card, the card tests shared by the rules and
// the board extremes.
#include "engine/containers/List.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"

namespace game {

class Card;

class CardCtrl : public eng::Behaviour {
public:
    // The registered controller; a bare one is created when none is.
    static CardCtrl* GetInstance();

    eng::Ref<Card> chooseCard;
    eng::Ref<Card> currentCard;  // the open card, top of the waste pile
    eng::Ref<Card> cardSlotCard;
    eng::Ref<eng::GameObject> preIce;  // ice overlay template

    // Type 4, or a random card dealt as wild.
    static bool IsWildCard(const Card& card);
    // Type 3, or a random card dealt as add-N.
    static bool IsAddNCard(const Card& card);
    // Type 3, 5, 9 or 10, or wild, or dealt as add-N: never re-valued by lock and target matching.
    static bool IsSpecialCard(const Card& card);

    // Null for an empty list. With isPosition the card of smallest world x;
    // without, of smallest world x - 1.3 cos(50 - |rotate|). Ties keep the first.
    static Card* GetTheLeftestCardOnBoard(const eng::List<eng::Ref<Card>>& fieldList, bool isPosition);
    static Card* GetTheRightestCardOnBoard(const eng::List<eng::Ref<Card>>& fieldList, bool isPosition);
    // Half the horizontal extent of the rotated card, in board units.
    static float GetRotateCardHalfLength(const Card& card);

    // Turns the card over and redraws it.
    void FlipCard(Card& card);
    // A stock card (listID -1) leaves the stock; a board card stays in its board list.
    void RemoveCardFromList(Card& card);

    void Awake() override;
    void OnDestroy() override;
    void VisitRefs(eng::RefVisitor& v) override { v(preIce); }

private:
    static eng::Ref<CardCtrl> instance;
};

}  // namespace game
