#pragma once
// The card animations of the board: the deal, flips, the jump of a played
// card, the rope partner's slide, the stock draw and the add-N deal. Besides
// moving cards it keeps the flags and counters that say which animations run;
// the game flow reads them before it accepts a move, an undo or a win test,
// and every animation hands back to play from its end.
#include "engine/containers/List.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/invoke/Methods.h"
#include "engine/routine/Routine.h"
#include "game/play/board/TempStackCard.h"

namespace game {

class Card;

class CardAnimCtrl : public eng::Behaviour {
public:
    // The registered controller; a bare one is created when none is.
    static CardAnimCtrl* GetInstance();

    bool isJumping = false;
    int isJumpingCardCount = 0;
    int isAddCardCount = 0;
    bool isAddCardTweening = false;
    bool isAddCardTweenEnding = false;
    int isAddHandCardCount = 0;
    bool isAddCarding = false;
    bool isAwardCarding = false;
    bool isDoubleWildCarding = false;
    eng::List<int> removingWildCard;
    bool isFlopingHandCard = false;
    bool isSwing = false;
    eng::List<int> AddNWildRemoveSortIDList;  // add-N and wild cards queued for automatic play
    bool isSweepering = false;
    bool isCardSwaping = false;
    bool isPainting = false;
    bool isPairing = false;
    int sweeperingRef = 0;
    eng::List<eng::Ref<Card>> paintingCard;  // the cards the paint award recolours
    eng::Ref<Card> currentAddNCard;
    int addNTimes = 0;
    bool isAddCardSpeedUp = false;
    bool IsAdd5proping = false;
    int IsAdd5propingCount = 0;
    eng::List<eng::Ref<Card>> CanRemoveCardList;  // the hint list
    bool AniSkip = false;
    int flipCardCount = 0;  // table cards whose start flip has not ended
    bool isFristUseCardSweeper = false;
    eng::List<eng::Ref<Card>> cardSweeperCanRemoveList;

    // Gates of the game flow.
    bool IsCanRemoveCard() const;
    bool IsCanRevokeCard() const;
    // Per-level reset (from Model::Clear); jumps in flight keep their counts.
    void ClearState();

    // Hand-offs at the end of animations.
    void EndIsJumping();
    void EndIsCardTweening();
    void EndIsAddCarding();
    void EndIsDoubleWildCarding(Card* card);

    // The deal.
    void LicensingAnimGetready();
    void LicensingAnim();
    void FlipTableCardAtStart();
    void FlipFristHandCard();

    // Turns a card over: from the call it is `filping`; a table card turns a full
    // turn in duraingTime from startTime and changes face edge-on; any other card
    // tips over in 0.3 s. Add-N and open cards never turn.
    void FlipCardAnim(Card* card, float duraingTime, float startTime, bool isStartLevel);

    // Moves onto the waste pile.
    void GetCardAnim(Card* card);
    void GetCardPairAnim(Card* card);
    // The common start of a play and a pair jump; returns the card's transform.
    eng::Transform* BeginJump(Card& card);
    void FlopCardAnim(Card* card);
    void AddNCardAnim(Card* card);
    void AddCardSpeedUp();
    void EndBrushAnimRightNow();
    // The win sweep of the stock left: its end enters AccountStar.
    void HandCardAccount();
    // Lays the stock out again over the given time.
    void HandCardAnim(float time);
    // Carries an undone card back as its record says: onto the stock, into its
    // ball or to its board slot; an add-N card takes its dealt cards back.
    void RevokeCardAnim(Card* originCard, const TempStackCard& stackCard);
    // A stock card a streak award added flies off and goes back to the pool.
    void RevokeAwardCardAnim(Card* card);
    // The hint swing of the cards that fitted the open card before a draw.
    void CanRemoveCardAnim();

    static void Declare(eng::Methods<CardAnimCtrl> m) {
        m.Call("FlipFristHandCard", &CardAnimCtrl::FlipFristHandCard);
    }
    void Awake() override;
    void OnDestroy() override;

private:
    static eng::Ref<CardAnimCtrl> instance;
    // The first-time tip of the level's feature, shown when play starts.
    void ShowFirstTimeTips();
    void EndOfDeal();
    // The end of a table card's flip: the deal count, then what the card starts.
    void AfterTableFlip(Card* card, bool isStartLevel);
};

}  // namespace game
