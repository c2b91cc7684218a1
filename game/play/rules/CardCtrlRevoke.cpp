// The undo: the gates, taking the newest record back, re-covering the cards
// under a returned board card and putting a drawn card back on the stock.
// Chained records are undone by nested calls; a tied partner one frame later.
#include "engine/core/GameObject.h"
#include "game/animation/CardAnimCtrl.h"
#include "game/animation/InterfaceCtrl.h"
#include "game/animation/ObjAnimCtrl.h"
#include "game/core/DelayManager.h"
#include "game/core/data/PlayerInfo.h"
#include "game/play/board/Card.h"
#include "game/play/board/CardType.h"
#include "game/play/board/Model.h"
#include "game/play/flow/LevelManager.h"
#include "game/play/flow/MyGameManager.h"
#include "game/play/rules/CardCtrl.h"
#include "game/play/rules/CordLock.h"
#include "game/play/rules/Lock.h"
#include "game/play/rules/LockCtrl.h"
#include "game/play/rules/Frame.h"
#include "game/play/rules/ObstacleCardCtrl.h"
#include "game/play/rules/Rope.h"
#include "game/play/rules/StreakBonus.h"
#include "game/ui/FlowPanels.h"
#include "game/ui/MainPanel.h"  // before MyUIManager.h, whose refs need it
#include "game/ui/MyUIManager.h"
#include "game/ui/PanelState.h"
#include "game/ui/PlayPanel.h"

namespace game {

namespace {

// Takes the newest record off the history and reverses what the move's tail did: position, covers,
// streak, waste, open card, locks and obstacles. One call may go on to further records, since
// automatic plays and sweeps return together with the move that caused them. Each call must remove
// its own record before it starts another, or the nested call would undo the same card again. The
// gates guard the player's undo, while chained calls pass true and skip them.
Model& M() { return *Model::GetInstance(); }

bool IsSpecialRecord(const TempStackCard& r) {
    return r.type == CardType::AddNCard || r.type == CardType::WildCard ||
           r.randomCardType == static_cast<int>(RandomCardType::AddNCard) ||
           r.randomCardType == static_cast<int>(RandomCardType::WildCard);
}

// Tells the two halves of a pair apart during the undo: false for the first card to return, true
// for the second, whose partner is back on the table by then.
bool PartnerOnBoard(const Card& card) {
    if (!card.cordLock) return false;
    Card* partner = card.cordLock->OtherCard();
    return partner && M().tableCard.Contains(eng::Ref<Card>(partner));
}

}  // namespace

// Overwrites the card's state, including the tokenFactor it had before the move, so the tests that
// follow in RevokeCard see the card as it was then.
void CardCtrl::CopyCard(Card& card, const TempStackCard& r) {
    card.tokenFactor = r.tokenFactor;
    card.type = r.type;
    card.rotate = r.rotate;
    card.x = r.x;
    card.y = r.y;
    card.rank = r.rank;
    card.suit = r.suit;
    card.SetFaceUp(r.faceUp);
    card.ID = r.ID;
    card.listID = r.listID;
    card.RandomCardType = static_cast<game::RandomCardType>(r.randomCardType);
}

void CardCtrl::CopyCard(Card& card, const Card& aim) {
    card.tokenFactor = aim.tokenFactor;
    card.rotate = aim.rotate;
    card.type = aim.type;
    card.x = aim.x;
    card.y = aim.y;
    card.suit = aim.suit;
    card.rank = aim.rank;
    card.SetFaceUp(aim.faceUp);
    card.ID = aim.ID;
    card.listID = aim.listID;
}

// Animations, state and panel: the same gates for the button and for RevokeCard(false).
bool CardCtrl::RevokeGatesPass() {
    MyGameManager* flow = MyGameManager::GetInstance();
    CardAnimCtrl* anim = CardAnimCtrl::GetInstance();
    if (flow->isTweening() || !anim->IsCanRevokeCard() || InterfaceCtrl::GetInstance()->isPanelMoving ||
        anim->isJumping || ObjAnimCtrl::GetInstance()->isLadderMoving || LockCtrl::GetInstance()->isCutingLock)
        return false;
    // The game must be running or showing tips, except that tip 6 lets the undo through in any
    // state.
    if (flow->gameState != GameState::Gaming && flow->gameState != GameState::Tips &&
        TipsPanel::GetInstance()->tipsIndex != 6)
        return false;
    auto ui = MyUIManager::GetInstance();
    if (!ui || ui->panelState != PanelState::playPanel || M().revokeCardStack.Empty()) return false;
    if (M().removeCard.Empty()) {
        // A side effect of asking, which CanRevokeCard shares: without an open card RemoveCard
        // draws the first stock card instead of comparing.
        currentCard.Reset();
        return false;
    }
    return true;
}

bool CardCtrl::CanRevokeCard() { return RevokeGatesPass(); }

void CardCtrl::RevokeCard(bool isWhiteCard) {
    Model& model = M();
    if (!isWhiteCard && !RevokeGatesPass()) return;
    // A nested undo ends quietly over an empty history or waste.
    if (model.revokeCardStack.Empty() || model.removeCard.Empty()) return;
    CardAnimCtrl* anim = CardAnimCtrl::GetInstance();
    PlayPanel* panel = PlayPanel::GetInstance();
    StreakBonus* streak = LevelManager::getinstance()->streakBonus.Get();

    // Copied by value, because the entry is removed from the stack further down while the record
    // is still in use.
    const TempStackCard record = model.revokeCardStack[model.revokeCardStack.Count() - 1];
    Card* cardPtr = model.GetCardById(record.ID);
    if (!cardPtr) {
        // A record whose card cannot be found is dropped, so that it does not block the older
        // history. This call then undoes nothing else.
        model.revokeCardStack.RemoveAt(model.revokeCardStack.Count() - 1);
        return;
    }
    eng::Ref<Card> card(cardPtr);
    CopyCard(*card, record);
    if (card->mirror) model.ShowCardUI(*card);
    // The wild had been added to the button's stock when it hopped there, so it is taken off
    // again, but never below zero.
    if (card->GetGameObject()->Tag() == "DoubleRandomWildCard") {
        PlayerInfo* player = PlayerInfo::GetInstance();
        if (player->WildCardCount() > 0) player->WildCardCount(player->WildCardCount() - 1);
    }

    // Read before the chained calls below change the table. The rope handling and the obstacle
    // undo both depend on the same answer.
    const bool partnerOnBoard = PartnerOnBoard(*card);
    switch (record.tokenFactor) {
        case TokenFactor::Stock:
            PutCardInHand(card.Get());
            anim->RevokeCardAnim(card.Get(), record);
            break;
        case TokenFactor::Ball:
            anim->RevokeCardAnim(card.Get(), record);
            break;
        case TokenFactor::Free: {
            if (card->cordLock) {
                // This is the second card of the pair, so the pairing ends here.
                if (partnerOnBoard) {
                    anim->isPairing = false;
                } else {
                    // The pair was played together: the partner comes back a frame later.
                    Rope* rope = card->cordLock->rope.Get();
                    InterfaceCtrl* layout = InterfaceCtrl::GetInstance();
                    // The rope goes back under the field of the card's list, if the list has one.
                    if (rope && card->listID >= 0 && card->listID < static_cast<int>(layout->fields.size()) &&
                        layout->fields[static_cast<size_t>(card->listID)])
                        rope->GetTransform()->SetParent(layout->fields[static_cast<size_t>(card->listID)]->GetTransform(),
                                                        true);
                    anim->isPairing = true;
                    if (rope) {
                        rope->SetCordLock();
                        // Gives the rope its bend back, which the play had eased to 0.
                        rope->Curvature = -40;
                        rope->UpdateAni = true;
                    }
                    eng::Ref<Rope> ropeRef(rope);
                    eng::Ref<Card> partner(card->cordLock->OtherCard());
                    // Waiting lets this call remove its own record first, so the delayed one finds
                    // the partner's record on top. Swept cards are left out because the end of
                    // RevokeCard already chains them.
                    DelayManager::DelayCallBack(0, [card, partner, ropeRef] {
                        if (card && card->GetGameObject()->Tag() != "SweeperRemoveCard")
                            CardCtrl::GetInstance()->RevokeCard(true);
                        // Counts frames in a row with both cards at rest and falls back to 0 when
                        // either moves: the first resting frame gives 1, the next gives 2 and ends
                        // the callback. It is shared because the lambda cannot change a plain
                        // captured copy.
                        auto settledFor = std::make_shared<int>(0);
                        DelayManager::UpdateCallBack([card, partner, ropeRef, settledFor](float, bool done) {
                            if (done) {
                                if (ropeRef) ropeRef->UpdateAni = false;
                                return true;
                            }
                            const bool rest = (!card || card->cardState == CardState::none) &&
                                              (!partner || partner->cardState == CardState::none);
                            // One frame after both rest.
                            if (!rest) *settledFor = 0;
                            else ++*settledFor;
                            return *settledFor >= 2;
                        });
                    }, card);
                }
            }
            anim->RevokeCardAnim(card.Get(), record);
            SetCoverDownCard(card.Get());
            model.tableCard.Add(card);
            // The returned card can only widen the board's extent, so each extreme is compared
            // with this card alone.
            if (theLeftestCardOnTable && record.x < theLeftestCardOnTable->x) theLeftestCardOnTable = card;
            if (theRightestCardOnTable && theRightestCardOnTable->x < record.x) theRightestCardOnTable = card;
            break;
        }
        default:
            break;
    }

    model.preRevokeCard = record;
    // Must happen before any nested RevokeCard. The record lives on in preRevokeCard for the chain
    // test below.
    model.revokeCardStack.RemoveAt(model.revokeCardStack.Count() - 1);

    const bool wild = IsWildCard(*card), addN = IsAddNCard(*card);
    if (streak && !wild && !addN) {
        // Looks at the top of comboStack before it is popped further down, so this block has to
        // stay ahead of that one.
        if (!streak->curMarkStack.empty() && !streak->comboStack.empty() && streak->comboStack.top() >= 1)
            streak->curMarkStack.pop();
        if (!streak->curMarkStack.empty()) {
            if (!streak->mark.empty()) streak->mark.pop();
            streak->mark.push(streak->curMarkStack.top());
        }
    }
    if (!addN) {
        // Wild cards played from the board never counted as hits, so there is no combo to take
        // back. Others return their combo money: with 30 collected and 10 on top, 20 remain.
        if (streak && (!wild || record.tokenFactor == TokenFactor::Stock)) {
            streak->RevokeHits(card.Get());
            if (!streak->comboStack.empty()) {
                streak->collectMoney -= streak->comboStack.top();
                streak->comboStack.pop();
            }
        }
        // Matches CommonTail, which adds every card except add-N to the waste.
        model.removeCard.RemoveAt(model.removeCard.Count() - 1);
    }
    if (card->type == CardType::AddNCard && card->addNNumsImage) {
        // The number on an add-N card comes from its rank, so rank 3 picks the sprite whose name
        // ends in 3.
        card->addNNumsImage->GetGameObject()->SetActive(true);
        card->addNNumsImage->sprite = model.GetPlayPanelSprite("特殊玩法-加牌+" + std::to_string(card->rank));
    }

    // The open card: the newest waste card, passing the slot card, a wild sent
    // to the button and the sweeper's cards; the walk stops at the first entry.
    if (!model.removeCard.Empty()) {
        int i = model.removeCard.Count() - 1;
        currentCard = model.removeCard[i];
        // These cards do not lie on top of the waste pile, so the pile itself is asked for the
        // open card.
        if (currentCard == cardSlotCard || (currentCard && currentCard->GetGameObject()->Tag() == "DoubleRandomWildCard"))
            currentCard = GetRemoveFieldLastCard();
        auto swept = [](const Card* c) {
            return c && (c->GetGameObject()->Tag() == "SweeperRemoveCard" || c->type == CardType::SweeperCard);
        };
        while (swept(currentCard.Get()) && i > 0) currentCard = model.removeCard[--i];
        if (swept(currentCard.Get())) currentCard = GetRemoveFieldLastCard();
    } else {
        currentCard = GetRemoveFieldLastCard();
    }

    LevelManager* levels = LevelManager::getinstance();
    if (levels->levelModel == LevelModel::RollLock) {
        LockCtrl* locks = LockCtrl::GetInstance();
        locks->RevokeBigLock(card.Get());
        // currentBigLock is read after RevokeBigLock, so the small lock is undone on whichever
        // chain lock is in force then.
        if (locks->currentBigLock) locks->currentBigLock->RevokeSmallLock(card.Get());
        NotifyAllCardsIsHide();
    }
    // Reverses the removal in CommonTail: the card rejoins its list before the ladder is counted
    // again.
    if (levels->levelModel == LevelModel::Ladder && card->listID >= 0 && card->listID < model.board.Count()) {
        model.board[card->listID]->Add(card);
        levels->CheckLadderCount(InterfaceCtrl::GetInstance()->currentListID);
        levels->CheckLadderLevelBack(card.Get());
    }
    // The obstacles reacted once for the pair, so they are undone once, with the first card to
    // return.
    if (!card->cordLock || !partnerOnBoard) ObstacleCardCtrl::GetInstance()->RevokeFunction(card.Get());

    // Automatic plays were no move of the player's, so the undo runs on to the card that set them
    // free. With records A, add-N, wild, one undo returns the wild, then the add-N, then A.
    if (addN || (wild && record.tokenFactor != TokenFactor::Stock)) {
        // A wild card from the stock goes on only if the record before it is also special, and
        // then through the gates, which may stop it.
        RevokeCard(true);
    } else if (model.revokeCardStack.Count() > 1 && IsSpecialRecord(model.preRevokeCard) &&
               IsSpecialRecord(model.revokeCardStack[model.revokeCardStack.Count() - 1])) {
        RevokeCard(false);
    }

    TipsPanel* tips = TipsPanel::GetInstance();
    tips->TipsCardOFF();
    panel->ShowRevokeBtn();
    tips->CancelInvoke("WildCardTips");
    // Playable cards are worked out again for the restored open card, and the hint waits 3.5 s if
    // there are none.
    model.CheckCanRemoveCard(currentCard.Get(), false);
    if (anim->CanRemoveCardList.Empty()) tips->Invoke("WildCardTips", 3.5f);
    if (card->type != CardType::AddNCard && !panel->FlipStack.empty()) {
        panel->FlipStack.pop();
        panel->Flip = panel->FlipStack.empty() ? 0 : panel->FlipStack.top();
    }
    MyGameManager::GetInstance()->CheatValueHandle();
    // A sweep is undone as a whole: the calls nest until a card without this tag has come back.
    if (card->GetGameObject()->Tag() == "SweeperRemoveCard") {
        RevokeCard(true);
        // A chain lock the sweep blew away comes back with its cards.
        const auto& locks = LockCtrl::GetInstance()->bigLocksStack;
        if (!locks.empty() && locks.back() && locks.back()->isSwiperRemove)
            CardAnimCtrl::GetInstance()->CardSweeperRevokeLockAnim();
    }
    // Nested calls reach this line too, so it counts returned records, not taps on the button.
    ++PlayerInfo::GetInstance()->levelFlurry.Undo;
}

// The reverse of CancelCover: puts the card back into the upCardList of each card beneath it and
// marks those cards Covered.
void CardCtrl::SetCoverDownCard(Card* upCard) {
    if (!upCard) return;
    eng::Ref<Card> up(upCard);
    const bool randomSpecial =
        upCard->RandomCardType == RandomCardType::WildCard || upCard->RandomCardType == RandomCardType::AddNCard;
    for (int i = 0; i < upCard->downCardList.Count(); ++i) {
        eng::Ref<Card> d = upCard->downCardList[i];
        // A link that is still there is skipped, so a cover is never listed twice.
        if (!d || d->upCardList.Contains(up)) continue;
        if (d->frame) {
            d->frame->GetGameObject()->SetActive(false);
            if (randomSpecial) ObstacleCardCtrl::GetInstance()->NumericalCard(d.Get(), -1);
        }
        // Setting the face up here lets the flip below turn a freed random add-N or wild card as
        // well.
        if ((d->RandomCardType == RandomCardType::AddNCard || d->RandomCardType == RandomCardType::WildCard) &&
            d->tokenFactor > TokenFactor::Covered)
            d->faceUp = 1;
        // Tested before the cover is added, so only the first cover to return turns the card. If A
        // and B both lay on it and B returns first, B turns it and A finds B in the list.
        if (d->cardState != CardState::revoking && d->faceUp == 1 && d->upCardList.Empty())
            CardAnimCtrl::GetInstance()->FlipCardAnim(d.Get(), 0.5f, 0, false);
        d->tokenFactor = TokenFactor::Covered;
        d->upCardList.Add(up);
        if (d->cordLock && d->cordLock->rope) d->cordLock->rope->SetCordLock();
    }
}

void CardCtrl::PutCardInHand(Card* card) {
    if (!card) return;
    card->rotate = 0;
    PlayPanel* panel = PlayPanel::GetInstance();
    if (panel->handCardField) card->GetTransform()->SetParent(panel->handCardField->GetTransform(), true);
    card->tokenFactor = TokenFactor::Stock;
    FlipCard(*card);
    // RemoveCard draws entry 0, so the card is not next in line until it has been moved to the
    // front.
    M().handCardList.Add(eng::Ref<Card>(card));
}

}  // namespace game
