#pragma once
// The card animations of the board: the deal, flips, the jump of a played
// card, the rope partner's slide, the stock draw and the add-N deal. Besides
// moving cards it keeps the flags and counters that say which animations run;
// the game flow reads them before it accepts a move, an undo or a win test,
// and every animation hands back to play from its end.
#include <array>

#include "engine/containers/List.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/math/Vector.h"
#include "engine/invoke/Methods.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/routine/Routine.h"
#include "engine/tween/Sequence.h"
#include "game/farm/Brush.h"
#include "game/play/board/TempStackCard.h"

namespace game {

class Card;
class Lock;
class SmallLock;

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
    eng::Ref<Brush> prePaint;  // the brush template (a brush made in code when none)
    eng::Ref<Brush> brush;     // the brush of the running paint award
    eng::Ref<Card> currentAddNCard;
    int addNTimes = 0;
    bool isAddCardSpeedUp = false;
    bool IsAdd5proping = false;
    int IsAdd5propingCount = 0;
    eng::List<eng::Ref<Card>> CanRemoveCardList;  // the hint list
    bool AniSkip = false;                       // the player skipped the win animations
    eng::Ref<eng::GameObject> preStar;          // the star image of the win-star flight
    eng::Ref<eng::GameObject> tapToSkip;        // the win sweep's "Tap to skip" hint
    eng::Sequence handCardAccountSeq;           // the win sweep while it runs, else empty
    int flipCardCount = 0;  // table cards whose start flip has not ended
    bool isFristUseCardSweeper = false;
    eng::List<eng::Ref<Card>> cardSweeperCanRemoveList;
    int index1 = 0;  // the stock position of a double card award's first card
    bool isWildPropTweening = false;  // the wild button's refusal pulse runs
    // Effect templates of the pre-level boosters (a Light, and two particle
    // systems copied under the HUD); drawn procedurally until their art exists.
    eng::Ref<eng::GameObject> sweeperLight, wildPS, sweeperPS;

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

    // ---- Wild cards ----
    // A wild card played onto a wild waste top: it hops over the waste onto the
    // wild button and the player's stored wild cards grow by one.
    void GetRandomWildCard(Card* card);
    // The wild button's first reveal, its refusal pulse and its hint hop.
    void WildCardBtnAnim();
    void WildCardBtnAnimFail();
    void WildCardTipsAnim();
    // The wild fall's pick: the table cards that will lie over a wild card and
    // one code each (> 0: the index + 1 of the covered card of the same
    // rotation; < 0: minus the count of covered cards; 0: covers nothing).
    struct WildPick {
        eng::List<eng::Ref<Card>> cards;
        eng::List<int> values;
    };
    static WildPick GetWildUpCard();
    // Where a wild card that covers nothing lies, from its up card's angle
    // about the board origin (degrees).
    static eng::Vector2 WildFallOffset(float angle);
    // The wild fall: the new wild cards fly in and slip under their up cards;
    // covers are recomputed at 5.3 s and the booster chain goes on.
    void InsertWildCardAnim(eng::List<eng::Ref<Card>> wildList, eng::List<eng::Ref<Card>> upCardList,
                            eng::List<eng::Ref<Card>> downCardList);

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
    // ---- Stock additions ----
    // A played add-N card: it flies to the board centre and pulses once per
    // card it gives while the new cards fly into the stock 0.26 s apart.
    void AddNCardAnim(Card* card);
    // One new card of the add-N card flies into the stock; chains to the next.
    void AddCardToHandCardAnim(Card* addCard, int leftTime);
    // The tap that hurries an add-N card: the rest come every 0.05 s.
    void AddCardSpeedUp();
    void AddNCardAnimSpeedUp(Card* card, float duration);
    void AddCardToHandCardAnimSpeedUp(Card* addCard, int times);
    // A +3/+5 booster card rises into the stock over `time` s; draws wait for the last.
    void AddCardToHandCardAnim2(Card* card, int cardSum, float time);
    // Slides the out-of-cards button panel: 2 out of view, 1 into view.
    void AddCardBtnAnim(eng::GameObject* propPanel, int eventCode);
    // The stock slot of index i: 15 apart, the 20th and later on one spot.
    static eng::Vector3 StockSlot(int index);
    eng::Sequence addCardS;  // the add-N card's sequence, tween id "AddNCardAnim"

    // ---- The card sweeper ----
    // The sweeper card drops into the stock; the chain goes on to the slot or the first draw.
    void CardSweeperDownAnim();
    // Where the sweeper card goes in a stock of stockCount cards (itself included).
    static int SweeperStockIndex(bool firstUse, int stockCount);
    // The cards a sweep takes from aimList: free, unlocked and visible ones whose
    // rope partner (if any) is too, left to right, the higher first at equal x.
    static eng::List<eng::Ref<Card>> GetCardSweeperCanRemoveList(const eng::List<eng::Ref<Card>>& aimList);
    // The board list a sweep works on: the current list in ladder levels, else the table.
    static const eng::List<eng::Ref<Card>>& SweeperAimList();
    // The drawn sweeper card sweeps the board: three parts run side by side
    // (the card flights, the scoring and removal, the chain lock) and a
    // per-frame check ends the sweep once all three are done.
    void CardSweeperUseAnim();
    eng::Routine CardSweeperTableCardAnim(eng::List<eng::Ref<Card>> list);
    eng::Routine CardSweeperMoneyAnim(eng::List<eng::Ref<Card>> list);
    eng::Routine CardSweeperRemoveLockAnim(eng::Ref<Lock> lock);
    // The undo of a chain lock the sweep blew away.
    void CardSweeperRevokeLockAnim();

    // ---- The card slot ----
    // The slot grows in at the board centre and settles beside the waste,
    // pushing the undo button aside; the first draw follows.
    void ShowCardSlotAnim();
    // Swaps the waste top with the card the slot holds.
    void CardSlotSwap();
    // Where the slot (x) and the undo button (y) settle, by the HUD's fit and the screen shape.
    static eng::Vector2 CardSlotSettleX(float uiFixLength, float aspectRatio);
    // HUD positions are measured from the bottom edge of the 1080-unit screen
    // (the booster row's holder sits there).
    static constexpr float kHudBottom = -540.f;
    void EndBrushAnimRightNow();
    // The win sweep: the stock cards left rise one after another, shed their
    // stars and coins and fade, the open card last with the clear bonus; 1 s
    // after the last lift ends the state becomes AccountStar.
    void HandCardAccount();
    // The skip hint's tap: the rest of the sweep runs three times as fast and
    // the piggy-bank flight ends at once.
    void TapToSkip();
    // Waits time seconds of game time, then plays the sweep's second chime.
    eng::Routine HandCardAudio2Delay(float time);
    // Fades the card's background and faces 0 to 6 in (b) or out over time;
    // with isDestroy the card then leaves the pool and is destroyed.
    void FadeCard(Card* card, bool b, float time, bool isDestroy);
    // Lays the stock out again over the given time.
    void HandCardAnim(float time);
    // Carries an undone card back as its record says: onto the stock, into its
    // ball or to its board slot; an add-N card takes its dealt cards back.
    void RevokeCardAnim(Card* originCard, const TempStackCard& stackCard);
    // A stock card a streak award added flies off and goes back to the pool.
    void RevokeAwardCardAnim(Card* card);
    // The hint swing of the cards that fitted the open card before a draw.
    void CanRemoveCardAnim();
    // One hint swing of one card, tween id "Swing" + the card's id.
    void CardSwingAnim(Card* card);
    // The open card is thrown at an ice or suit-locked card and spent.
    void RemoveIceCardAnim(Card* currentCard, Card* iceCard);
    // The card cuts small lock sl of lock: it spins into the small lock, which
    // breaks, and on to the waste pile; the cut counts for the card's whole second.
    void RemoveLockAnim(Card* card, Lock* lock, SmallLock* sl);

    // ---- Streak awards (the award icons: [0] current, [1] next) ----
    using AwardImages = std::array<eng::Ref<eng::SpriteRenderer>, 2>;
    // Coins burst from the award field to the coin counter; credited 0.5 s in.
    void AwardMoneyAnim_new(AwardImages& awardImage, bool isDouble, bool speedUp);
    // One awarded card is revealed and flies into the stock at a drawn position.
    void AwardCardAnim_new(Card* card, AwardImages& awardImage, bool speedUp);
    // Two awarded cards; the second lands behind the first. doubleCard may be null.
    void AwardCardAnim2_new(Card* card, AwardImages& awardImage, bool isDouble, Card* doubleCard, bool speedUp);
    void AwardCardHandleAnim(Card* card, AwardImages& awardImage, int index, bool isDoubleCard, bool speedUp);
    // The icon advance of coin and paint awards, and of card awards.
    void AwardImageHandle(AwardImages& awardImage, bool speedUp);
    void AwardImageHandleAnim(bool speedUp);
    // The coin burst of a played reward-level card.
    void AwardCardMoney(Card* card);
    // The paint award: the brush flies over the free cards of the wrong colour
    // for the current target and repaints them one after another, 2.7 s each.
    void BrushAnim(AwardImages& awardImage);
    // Paints one card, then goes on with the next.
    void BrushCardAnim(eng::Ref<Brush> brush, Card* card);
    // The partner suit of the other colour (1-2, 3-4).
    static int PartnerSuit(int suit) { return suit < 1 || suit > 4 ? suit : suit % 2 == 1 ? suit + 1 : suit - 1; }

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
    void StartAddedCard(Card* addCard, int toCome, int leftTime, bool chain);
    void KillAddCardTweens();
    eng::Routine CardSweeperDown();
    eng::Routine InsertWildCard(eng::List<eng::Ref<Card>> wildList, eng::List<eng::Ref<Card>> upCardList,
                                eng::List<eng::Ref<Card>> downCardList);
    eng::Routine CardSweeperUse();
    // Builds the booster effect templates that no scene gave.
    void MakeBoosterTemplates();
    int handCardLayoutGeneration = 0;
};

}  // namespace game
