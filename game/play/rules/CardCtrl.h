#pragma once
// The move controller: the open card, the card tests shared by the rules and
// the board extremes.
#include <vector>

#include "engine/containers/List.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "game/play/board/TempStackCard.h"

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
    eng::Ref<eng::GameObject> awardMask;  // white overlay an awarded card fades out of
    bool isRevoking = false;           // an undo animation runs
    int revokingCardCount = 0;
    eng::Ref<Card> firRemoveCard;      // the stock card played at the end of the deal
    eng::Ref<Card> theLeftestCardOnTable, theRightestCardOnTable;

    // ---- Moves ----
    // The tap entry: ignored while the board's input gate is set or without a
    // card; a stock card stands for the first stock card.
    void ChangeChooseCard(Card* card);
    // One move; isWhiteCard marks an automatic move, which skips the tap gates.
    // True when the move was made (the card left for the waste pile, a mirror
    // broke), false when it was refused.
    bool RemoveCard(Card* card, bool isWhiteCard);
    // Plays a rope partner without a match test.
    void RemovePairCard(Card* card);
    // Plays the next queued automatic add-N or wild card.
    void RemoveRandomAddNWild();
    // Plays the first free wild card of the table, if any.
    void IsHaveTwoRandomWildCard();

    // ---- Covers and the waste ----
    void CancelCover(Card* card);
    std::vector<TempStackCard> preorder(Card* root);
    bool preorderIsResultNoContain(const eng::List<eng::Ref<Card>>& upCardList,
                                   const std::vector<TempStackCard>& result) const;
    void SetCurrentCard(Card* card);
    Card* GetRemoveFieldLastCard() const;
    Card* GetRemoveFieldLastNotWildCard() const;
    void NotifyAllCardsIsHide();
    // The tutorial's part of a move's tail: the scripted first levels, the wild hint,
    // then the first-time tips of ball, double-rank, mirror and rope cards.
    void TailTips();
    // Re-arms the wild-card hint: it shows 3 s after a move that leaves nothing to play.
    void CheckWildCardTips();
    // The record of a card; the card from a record ("RandomCardType" too); a card from another ("RandomCardType" kept).
    static TempStackCard CopyCard(const Card& card);
    static void CopyCard(Card& card, const TempStackCard& record);
    static void CopyCard(Card& card, const Card& aimCard);

    // ---- Undo ----
    // Whether an undo may run now; an empty waste forgets the open card.
    bool CanRevokeCard();
    // Undoes the newest record; isWhiteCard (the chained records) skips the gates.
    void RevokeCard(bool isWhiteCard);
    // The cards under a returned board card are covered again.
    void SetCoverDownCard(Card* upCard);
    // A drawn card back on the stock, last; the undo animation moves it to the front.
    void PutCardInHand(Card* card);

    // ---- Card tests ----
    static bool IsDownCardExistAddNWild(const Card& card);
    static bool IsHaveCoverCardFliping(const Card& card);
    static bool isThisCardCanRemoveAimCard(const Card& thisCard, const Card& aimCard);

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
    void VisitRefs(eng::RefVisitor& v) override {
        v(preIce);
        v(awardMask);
    }

private:
    bool RevokeGatesPass();
    // Gates 1 to 12 of a tap; true when the tap may go on.
    bool TapGatesPass(Card& card) const;
    // The steps every accepted move ends with; pair marks a rope partner.
    void CommonTail(Card& card, bool pair);
    // A draw that the wild-card suggestion stops: the suggestion opens instead.
    bool OpenWildSuggestion();
    std::vector<TempStackCard> result;

    static eng::Ref<CardCtrl> instance;
};

}  // namespace game
