// The moves: the tap gates, the draw, plays of board and ball cards, the rope
// partner, the common tail, uncovering and the queue of automatic add-N and
// wild plays. A move does all of its bookkeeping at once; its animation's end
// runs the win test and the plays that wait for it.
#include <cmath>
#include <cstdlib>

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "game/animation/CardAnimCtrl.h"
#include "game/core/data/PlayerInfo.h"
#include "game/core/data/LevelDate.h"
#include "game/core/data/TaskDate.h"
#include "game/play/board/Card.h"
#include "game/play/board/CardType.h"
#include "game/play/board/MatchRule.h"
#include "game/play/board/Model.h"
#include "game/play/flow/LevelManager.h"
#include "game/play/flow/MyGameManager.h"
#include "game/play/rules/BallBasket.h"
#include "game/play/rules/CardCtrl.h"
#include "game/play/rules/CordLock.h"
#include "game/play/rules/Frame.h"
#include "game/play/rules/Ice.h"
#include "game/play/rules/Lock.h"
#include "game/play/rules/LockCtrl.h"
#include "game/play/rules/LockSuits.h"
#include "game/play/rules/Mirror.h"
#include "game/play/rules/ObstacleCardCtrl.h"
#include "game/play/rules/Rope.h"
#include "game/play/rules/StreakBonus.h"
#include "game/animation/InterfaceCtrl.h"
#include "game/ui/PlayPanel.h"
#include "game/ui/SetPanel.h"
#include "game/ui/LockLosePanel.h"
#include "game/ui/MyUIManager.h"
#include "game/ui/TipsPanel.h"
#include "game/ui/WildTipPanel.h"
#include "game/farm/FertileFieldCtrl.h"

namespace game {

namespace {

// A tap enters through ChangeChooseCard, passes TapGatesPass and reaches RemoveCard, which picks
// the animation by where the card lies and how it relates to the open card. Accepted draws and
// plays then run CommonTail, which writes the undo record, makes the card the open one and calls
// CancelCover to free what lay beneath. CancelCover can play a freed add-N card through RemoveCard
// again, so moves nest, and a nested move finishes its whole tail before the outer one goes on.
// The undo stack, the waste list, the queue of automatic plays and currentCard are shared by all
// these steps, so their order matters.
Model& M() { return *Model::GetInstance(); }

// A shielded card still has its mirror or at least one layer of ice, so a tap on it works on the
// shield before the card itself can leave.
bool Shielded(const Card& c) {
    return (c.type == CardType::MirrorCard && c.mirror) || (c.type == CardType::IceCard && c.iceCount > 0);
}

// The match test of a move: the board's rule, and anything goes with an add-N or wild card.
bool MoveMatches(const Card& c, const Card& t) {
    return MatchRule::Matches(c, t) || CardCtrl::IsAddNCard(c) || CardCtrl::IsAddNCard(t) || CardCtrl::IsWildCard(c) ||
           CardCtrl::IsWildCard(t);
}

// On a chain-lock board the lock in force may take the played card: the cut
// then flies it.
bool LockTakes(Card& card) {
    // LockHandle acts on the card as well as answering, so callers ask only once the move is
    // accepted, and start their own flight only when the answer is false.
    if (LevelManager::getinstance()->levelModel != LevelModel::RollLock) return false;
    Lock* lock = LockCtrl::GetInstance()->currentBigLock.Get();
    return lock && lock->LockHandle(&card);
}

}  // namespace

void CardCtrl::ChangeChooseCard(Card* card) {
    if (SetPanel::isOnSettingPanel || !card) return;
    // At most one card carries the chosen mark. The mark moves before the move is tried, so a
    // refused card stays chosen.
    if (chooseCard) chooseCard->isChoosed = false;
    // Whichever stock card was hit, the front one is played, so the draw order cannot be changed
    // by tapping deeper in the pile.
    if (card->tokenFactor == TokenFactor::Stock && !M().handCardList.Empty() && M().handCardList[0])
        card = M().handCardList[0].Get();
    chooseCard = card;
    card->isChoosed = true;
    RemoveCard(card, false);
}

// Only reads state and changes nothing, so a refused tap leaves the board as it was. Automatic
// moves do not come through here.
bool CardCtrl::TapGatesPass(Card& card) const {
    MyGameManager* flow = MyGameManager::GetInstance();
    CardAnimCtrl* anim = CardAnimCtrl::GetInstance();
    if (card.isHide && card.type != CardType::WildCard) return false;
    // The first-level tips (flip, wild button, first play) let their card through while they hold the state.
    const int tip = TipsPanel::GetInstance()->tipsIndex;
    if (flow->gameState != GameState::Gaming && tip != 1 && tip != 4 && tip != 7) return false;
    if (card.cardState == CardState::filping || IsHaveCoverCardFliping(card)) return false;
    // With no card left on the table even a draw is refused.
    if (M().tableCard.Empty()) return false;
    if (!anim->IsCanRemoveCard()) return false;
    // Covered, waste and open cards stop here. A stock card must also wait until no tween runs,
    // while free and ball cards do not.
    const int at = card.tokenFactor;
    if (at != TokenFactor::Free && at != TokenFactor::Ball && !(at == TokenFactor::Stock && !flow->isTweening()))
        return false;
    if (at == TokenFactor::Stock && anim->IsAdd5proping) return false;
    if (isRevoking) return false;
    // On level -1 with reward type 1 each tap needs a reward turn left; at 0 turns nothing can be
    // played.
    if (LevelManager::getinstance()->currentLevel == -1 && LevelDate::GetInstance()->RewardType() == 1 &&
        flow->rewardTimes <= 0)
        return false;
    if (card.cardState == CardState::mirrorBroken) return false;
    // Tied cards leave together, so the partner must be face up and uncovered too. A shield has to
    // be removed by tapping the shielded card itself: a plain card tied to one with iceCount 1 is
    // refused, but the iced card may be tapped, even when both are shielded.
    if (card.cordLock) {
        Card* partner = card.cordLock->OtherCard();
        if (partner && (partner->isHide || partner->tokenFactor == TokenFactor::Covered)) return false;
        if (partner && Shielded(*partner) && !Shielded(card)) return false;
    }
    return true;
}

// Refusals return before CommonTail, so they leave no undo record and do not change the open card.
// The paths that only wear down an obstacle return true without CommonTail, because the tapped
// card stays on the board.
bool CardCtrl::RemoveCard(Card* cardPtr, bool isWhiteCard) {
    if (!cardPtr) return false;
    Card& card = *cardPtr;
    if (!isWhiteCard && !TapGatesPass(card)) return false;
    // A tap on a swinging card ends its hint swing at once.
    if (!isWhiteCard && card.cardState == CardState::swing) eng::Tweens::Complete(eng::TweenId("Swing" + std::to_string(card.ID)));
    CardAnimCtrl* anim = CardAnimCtrl::GetInstance();
    PlayPanel* panel = PlayPanel::GetInstance();
    Model& model = M();

    // An add-N card is never compared against: the open card is the newest
    // waste card that is not add-N.
    if (currentCard && IsAddNCard(*currentCard)) {
        // Walks the waste from its newest entry towards the oldest and stops at the first card
        // that is not add-N. With an empty waste the open card stays as it is.
        for (int i = model.removeCard.Count() - 1; i >= 0 && currentCard && IsAddNCard(*currentCard); --i)
            currentCard = model.removeCard[i];
    }

    if (!currentCard) {
        // Before the first draw every move draws the first stock card.
        if (model.handCardList.Empty() || !model.handCardList[0]) return false;
        // The tapped card is not looked at here, so a tap on a board card also ends in a draw.
        Card& drawn = *model.handCardList[0];
        anim->FlopCardAnim(&drawn);
        if (!model.revokeCardStack.Empty())
            model.CheckCanRemoveCard(model.GetCardById(model.revokeCardStack[model.revokeCardStack.Count() - 1].ID), false);
        CommonTail(drawn, false);
        return true;
    }
    // Bound to the card object, not to currentCard, so it still means the old open card after
    // currentCard is reassigned.
    Card& open = *currentCard;

    switch (card.tokenFactor) {
        case TokenFactor::Stock: {
            // A wild open card takes any card, so drawing over it is refused until it has been
            // used. Only a sweeper card may still be drawn.
            if (IsWildCard(open) && card.type != CardType::SweeperCard) return false;
            // A wild from the button arrives with the stock's token but is no draw: it counts in
            // W, leaves Flip alone and returns before the suggestion can stop it.
            if (card.GetGameObject()->Tag() == "PropWildCard") {
                if (panel->wildCardField) {
                    card.GetTransform()->SetParent(panel->wildCardField->GetTransform(), false);
                    card.GetTransform()->SetLocalPosition({0, 0, 0});
                }
                anim->GetCardAnim(&card);
                ++panel->W;
                MyGameManager::GetInstance()->CheatValueHandle();
                CommonTail(card, false);
                return true;
            }
            // Must come before any change to the card or the counters, because the draw is given
            // up when the suggestion opens.
            if (OpenWildSuggestion()) return false;
            // OpenWildSuggestion refuses while tipShow is set, so clearing it once a draw goes
            // through lets a later draw raise the suggestion again.
            WildTipPanel::tipShow = false;
            anim->FlopCardAnim(&card);
            if (StreakBonus* streak = LevelManager::getinstance()->streakBonus.Get()) streak->DrawEndsGroup();
            if (card.type != CardType::SweeperCard) anim->CanRemoveCardAnim();
            ++panel->Flip;
            // The stack holds running totals, not single steps: with Flip at 2 this draw raises it
            // to 3 and pushes 3, and the undo reads the earlier total from the entry below.
            panel->FlipStack.push(panel->Flip);
            MyGameManager::GetInstance()->Cheat();
            MyGameManager::GetInstance()->CheatValueHandle();
            // A first-time draw that leaves nothing playable counts as an invalid hand. The undo
            // record carries no isOpened, so a card put back and drawn again is not counted twice.
            if (!card.isOpened && card.type != CardType::WildCard) {
                model.CheckCanRemoveCard(&card, false);
                if (anim->CanRemoveCardList.Empty()) ++PlayerInfo::GetInstance()->levelFlurry.invalidHand;
            }
            card.isOpened = true;
            CommonTail(card, false);
            return true;
        }
        case TokenFactor::Ball: {
            // Both refusals come before LockTakes, since that call may already hand the card to
            // the lock.
            if (!MoveMatches(card, open)) return false;
            if (open.type == CardType::SweeperCard) return false;
            if (!LockTakes(card)) anim->GetCardAnim(&card);
            MyGameManager::GetInstance()->CheatValueHandle();
            if (InterfaceCtrl::GetInstance()->ballBasket) InterfaceCtrl::GetInstance()->ballBasket->PopCard(&card);
            CommonTail(card, false);
            return true;
        }
        case TokenFactor::Free:
            break;
        default:
            return false;
    }

    // A free board card.
    if (card.type == CardType::MirrorCard && card.mirror) {
        if (!IsWildCard(open)) {
            card.mirror->BrokenAni(&card);
            // The reference goes before the rope is refreshed, so by then the card no longer
            // counts as shielded.
            card.mirror.Reset();
            if (card.cordLock && card.cordLock->rope) card.cordLock->rope->SetCordLock();
            return true;
        }
        // A wild open card would take both tied cards at once, which must wait while the partner
        // still has ice.
        if (card.cordLock) {
            Card* partner = card.cordLock->OtherCard();
            if (partner && partner->type == CardType::IceCard && partner->iceCount > 0) return false;
        }
    }
    if (!MoveMatches(card, open)) return false;
    if (open.type == CardType::SweeperCard) return false;
    if (card.type == CardType::LockSuitsCard) {
        // The open card is about to be thrown at the lock, so it must not be turning or flying
        // already.
        if (open.cardState == CardState::filping || open.cardState == CardState::removing) return false;
        // A suit still locked against the open card's suit: the open card is
        // spent on it, that suit opens and the card stays.
        if (auto locks = card.GetGameObject()->GetComponentInChildren<LockSuits>()) {
            // A negative index means that no lock is left for this suit, and the card is then
            // played like any other.
            const int i = locks->JudgeIsCanUnlock(open.suit);
            if (i >= 0) {
                anim->RemoveIceCardAnim(&open, &card);
                locks->Unlock(i);
                return true;
            }
        }
    }
    if (card.type == CardType::IceCard) {
        // The flag is raised below before the throw, so a second tap cannot spend another open
        // card while the first is still on its way.
        if (card.ice && card.ice->isIceTweening) return false;
        if (open.cardState == CardState::filping || open.cardState == CardState::removing) return false;
        // Ice left: the open card is thrown at it and spent, and one layer comes off.
        if (card.iceCount > 0) {
            // With iceCount at 2 the card needs two such throws, each of them a move that returns
            // here. Only at 0 does a tap reach the normal play below.
            if (card.ice) card.ice->isIceTweening = true;
            anim->RemoveIceCardAnim(&open, &card);
            return true;
        }
    }

    // The order of these cases counts: wild on wild is taken out first, then add-N, and only the
    // remaining cards are offered to the chain lock, so exactly one branch starts the card's
    // flight.
    if (IsWildCard(card) && IsWildCard(open)) {
        // No wild card lies on a wild card: the card hops on to the wild button.
        anim->GetRandomWildCard(&card);
    } else if (IsAddNCard(card)) {
        // Still a clean refusal, as nothing has been changed on this path yet.
        if (anim->isAddCardTweening) return false;
        anim->AddNCardAnim(&card);
    } else if (LockTakes(card)) {
        // The cut flies the card into the small lock and on to the waste.
        MyGameManager::GetInstance()->CheatValueHandle();
        card.stampPackLevel = 0;
    } else {
        anim->GetCardAnim(&card);
        MyGameManager::GetInstance()->CheatValueHandle();
        card.stampPackLevel = 0;
    }
    if (card.cordLock) {
        // Marks the pair as half played. CommonTail clears the flag when RemovePairCard brings the
        // partner through with pair set.
        anim->isPairing = true;
        if (eng::Ref<Rope> rope = card.cordLock->rope) {
            rope->SetCordLockGreen();
            // Eases the curvature to 0 over 0.6 s. UpdateAni stays on so that the rope keeps
            // updating while the value changes.
            eng::Tweens::To(
                rope, [rope] { return rope->Curvature; }, [rope](float v) { rope->Curvature = v; }, 0.f, 0.6f);
            rope->UpdateAni = true;
        }
    }
    CommonTail(card, false);
    return true;
}

// Makes no gate or match test, because the first card of the pair has already passed them for
// both. The partner still gets its own record and waste entry from CommonTail.
void CardCtrl::RemovePairCard(Card* card) {
    if (!card) return;
    if (!LockTakes(*card)) CardAnimCtrl::GetInstance()->GetCardPairAnim(card);
    card->stampPackLevel = 0;
    CommonTail(*card, true);
}

// Takes the card off the table, scores it, records it, opens it, frees the cards below, lets the
// obstacles react and finally renews tips and the loss test. The steps up to the record need the
// card's old tokenFactor; the later ones need the new open card.
void CardCtrl::CommonTail(Card& card, bool pair) {
    Model& model = M();
    MyGameManager* flow = MyGameManager::GetInstance();
    CardAnimCtrl* anim = CardAnimCtrl::GetInstance();
    PlayPanel* panel = PlayPanel::GetInstance();
    eng::Ref<Card> keep(&card);

    model.tableCard.Remove(keep);
    if (pair) anim->isPairing = false;
    const bool special = IsWildCard(card) || IsAddNCard(card);
    // The challenge checks every played or drawn card but wild and add-N ones,
    // while the card still tells where it came from.
    if (flow->isFertileFieldMode && !special) FertileFieldCtrl::GetInstance()->CheckTip(card, false);
    if (StreakBonus* streak = LevelManager::getinstance()->streakBonus.Get()) {
        // Only plays from the board or the basket count as streak hits. Draws, wild cards and
        // add-N cards just refresh the score display.
        if (!special && card.tokenFactor != TokenFactor::Stock) {
            if (LevelManager::getinstance()->currentLevel == -1)
                streak->RewardHitClickHandle(&card);
            else
                streak->HitClickHandle(&card);
        }
        streak->ShowScore();
    }
    // Must run before SetCurrentCard and the reset of rotate, which overwrite what the undo needs:
    // RevokeCard chooses its path by the recorded tokenFactor. Wild and add-N cards from the board
    // add nothing here, since preorder records them when the card covering them is played.
    if (!special || card.tokenFactor == TokenFactor::Stock) model.revokeCardStack.Add(CopyCard(card));
    // Add-N cards never enter the waste list, and the undo accordingly removes no entry for them.
    if (!IsAddNCard(card)) model.removeCard.Add(keep);

    // Kept because SetCurrentCard replaces the token, while the obstacles still have to know where
    // the card came from.
    const int oldTokenFactor = card.tokenFactor;
    SetCurrentCard(&card);
    card.UpDateCardInfo();
    card.rotate = 0;
    if (IsAddNCard(card)) {
        if (panel->propRemoveField) card.GetTransform()->SetParent(panel->propRemoveField->GetTransform(), true);
        // An add-N card does not stay open. This second call marks it as waste and opens the last
        // card found under removeField.
        SetCurrentCard(GetRemoveFieldLastCard());
    } else {
        card.GetTransform()->SetAsLastSibling();
    }
    RemoveCardFromList(card);
    // Can play a freed add-N card before it returns, so currentCard may no longer be this card in
    // the lines below.
    if (card.GetGameObject()->Tag() != "PropWildCard") CancelCover(&card);
    // The obstacles react once per pair: the partner's play only lets the mirrors reflect.
    if (pair)
        ObstacleCardCtrl::GetInstance()->ObstacleCardFunction4Mirror();
    else
        ObstacleCardCtrl::GetInstance()->ObstacleCardFunction(&card, oldTokenFactor);

    if (card.frame) card.frame->GetGameObject()->SetActive(false);
    if (card.mirror) {
        card.mirror->Show(false);
        model.ShowCardUI(card);
    }
    // The tag of a wild sent to the button is kept, because RevokeCard recognises it by that tag
    // and takes the gained wild back.
    if (card.GetGameObject()->Tag() != "DoubleRandomWildCard") card.GetGameObject()->SetTag("RemoveCard");
    TailTips();
    panel->ShowRevokeBtn();
    // Stock cards have listID -1 and fail the range test. RemoveCardFromList leaves board cards in
    // their list, so on a ladder board the card is taken out here.
    if (LevelManager::getinstance()->levelModel == LevelModel::Ladder && card.listID >= 0 &&
        card.listID < model.board.Count()) {
        model.board[card.listID]->Remove(keep);
        if (card.isLadder) ObstacleCardCtrl::GetInstance()->LadderCardRemove(&card);
    }
    // Tested at the end, when the move's uncovering and obstacles have already changed the board.
    if (LevelManager::getinstance()->levelModel == LevelModel::RollLock &&
        card.GetGameObject()->Tag() != "SweeperRemoveCard" &&
        flow->CheckIsLockLose(LockCtrl::GetInstance()->currentBigLock.Get()))
        MyUIManager::GetInstance()->lockLosePanel()->LockLose();
    flow->findCard = false;
}

// ---- Covers ----

void CardCtrl::CancelCover(Card* card) {
    if (!card) return;
    MyGameManager* flow = MyGameManager::GetInstance();
    // Runs before the loop because preorder reads the upCardList entries that the loop removes. It
    // is skipped during the deal, and for wild and add-N cards, whose followers were recorded from
    // the card that started the chain.
    if (flow->gameState != GameState::Licensing && !card->downCardList.Empty() && !IsAddNCard(*card) &&
        !IsWildCard(*card))
        preorder(card);
    // By index, re-reading the size: a freed add-N card is played inside this loop.
    for (int i = 0; i < card->downCardList.Count(); ++i) {
        eng::Ref<Card> d = card->downCardList[i];
        if (!d) continue;
        d->upCardList.Remove(eng::Ref<Card>(card));
        // A card under both A and B stays covered when A leaves and is freed when B leaves. Cards
        // whose token is no longer Covered are not freed twice.
        if (!d->upCardList.Empty() || d->tokenFactor != TokenFactor::Covered) continue;
        d->tokenFactor = TokenFactor::Free;
        if (d->cordLock && d->cordLock->rope) {
            d->cordLock->rope->SetCordLock();
            d->cordLock->rope->Shake();
        }
        // A freed add-N card is played on the spot as an automatic move and needs no flip.
        if (d->type == CardType::AddNCard) {
            RemoveCard(d.Get(), true);
            continue;
        }
        if (d->type == CardType::OpenCard) {
            // Open cards lie face up already and are only redrawn. Under a wild card, a card that
            // already shows its face is not turned either.
            d->SetFaceUp(1);
            Model::GetInstance()->ShowCardUI(*d);
        } else if (card->type != CardType::WildCard || d->faceUp != 1) {
            CardAnimCtrl::GetInstance()->FlipCardAnim(d.Get(), 0.5f, 0, false);
        }
    }
    flow->ChangeMatchCard();
}

// Collects the add-N and wild cards that will come free in a chain once root leaves, walking
// downwards with a stack. If root covers an add-N card that alone covers a wild card, the result
// is root, add-N, wild, and the last two are recorded and queued.
std::vector<TempStackCard> CardCtrl::preorder(Card* root) {
    if (!root) return {};
    result.clear();
    std::vector<eng::Ref<Card>> stack{eng::Ref<Card>(root)};
    while (!stack.empty()) {
        eng::Ref<Card> c = stack.back();
        stack.pop_back();
        if (!c) continue;
        bool seen = false;
        // A card can be reached from more than one cover, but it gets one record only.
        for (const auto& r : result) seen = seen || r.ID == c->ID;
        if (!seen) result.push_back(CopyCard(*c));
        for (int i = 0; i < c->downCardList.Count(); ++i) {
            Card* u = c->downCardList[i].Get();
            if (!u || !(IsAddNCard(*u) || IsWildCard(*u))) continue;
            if (!preorderIsResultNoContain(u->upCardList, result)) stack.push_back(eng::Ref<Card>(u));
        }
    }
    CardAnimCtrl* anim = CardAnimCtrl::GetInstance();
    for (size_t i = 0; i < result.size(); ++i) {
        // CommonTail has already recorded root, so its record lies below those of the chain and
        // the undo reaches it last.
        if (result[i].ID == root->ID) continue;
        // The copy still says Covered, as the card has not been freed yet. Free sends the undo
        // down the path that returns a card to the board.
        result[i].tokenFactor = TokenFactor::Free;
        M().revokeCardStack.Add(result[i]);
        anim->AddNWildRemoveSortIDList.Add(result[i].ID);
    }
    return result;
}

// True when some cover is neither in the records nor queued for an automatic play, meaning the
// card would stay covered. Empty lists and null entries give false.
bool CardCtrl::preorderIsResultNoContain(const eng::List<eng::Ref<Card>>& upCardList,
                                         const std::vector<TempStackCard>& records) const {
    const auto& queued = CardAnimCtrl::GetInstance()->AddNWildRemoveSortIDList;
    for (const auto& c : upCardList) {
        if (!c) continue;
        bool inResult = false;
        for (const auto& r : records) inResult = inResult || r.ID == c->ID;
        if (!inResult && !queued.Contains(c->ID)) return true;
    }
    return false;
}

void CardCtrl::SetCurrentCard(Card* card) {
    // The old card is marked first, so passing the card that is already open still leaves it as
    // OpenCard. Null leaves no open card, and the next move then draws from the stock.
    if (currentCard) currentCard->tokenFactor = TokenFactor::Waste;
    currentCard = card;
    if (card) card->tokenFactor = TokenFactor::OpenCard;
}

Card* CardCtrl::GetRemoveFieldLastCard() const {
    PlayPanel* panel = PlayPanel::GetInstance();
    if (!panel->removeField) return nullptr;
    eng::Transform* t = panel->removeField->GetTransform();
    // Searches from the last child, the top of the pile, and skips children that carry no Card.
    for (int i = t->ChildCount() - 1; i >= 0; --i)
        if (auto c = t->GetChild(i)->GetGameObject()->GetComponent<Card>()) return c.Get();
    return nullptr;
}

Card* CardCtrl::GetRemoveFieldLastNotWildCard() const {
    PlayPanel* panel = PlayPanel::GetInstance();
    if (!panel->removeField) return nullptr;
    eng::Transform* t = panel->removeField->GetTransform();
    for (int i = t->ChildCount() - 1; i >= 1; --i) {
        auto c = t->GetChild(i)->GetGameObject()->GetComponent<Card>();
        if (c && !IsWildCard(*c)) return c.Get();
    }
    return nullptr;
}

void CardCtrl::TailTips() {
    TipsPanel* tips = TipsPanel::GetInstance();
    const int level = LevelManager::getinstance()->currentLevel;
    // The scripted tips run on levels 1 to 4 until the level is won (the next level opens).
    const auto& marks = LevelDate::GetInstance()->levelStarMark;
    // A level past the end of the marks counts as not won: with 3 entries, level 3 has no mark yet
    // and still gets its tips.
    if (level >= 1 && level <= 4 && (level >= marks.Count() || marks[level] < 0)) tips->TipsActive();
    CheckWildCardTips();
    TaskDate* task = TaskDate::GetInstance();
    Model& model = M();
    if (!task->IsBallCardGameTips()) {
        // Refreshes CanRemoveCardList, which is read just below: the tip is for a board with
        // nothing to play while the basket holds a match.
        model.CheckCanRemoveCard(currentCard.Get(), true);
        auto basket = InterfaceCtrl::GetInstance()->ballBasket;
        if (CardAnimCtrl::GetInstance()->CanRemoveCardList.Empty() && basket &&
            !basket->GetMath(currentCard.Get()).Empty())
            tips->BallCardTipsActive();
    }
    if (!task->IsDoublePointCardGameTips() && model.GetDoublePointCardOnTable()) tips->DoublePointTips();
    if (!task->IsReflectionCardTips() && model.GetReflectionCardOnTable()) tips->ReflectionCardOldPlayerTips();
    if (!task->IsRopeCardTips() && model.GetRopeCardOnTable()) tips->RopeCardOldPlayerTips();
}

void CardCtrl::CheckWildCardTips() {
    TipsPanel* tips = TipsPanel::GetInstance();
    // Cancelling first restarts the wait with every move, so a hint armed by an earlier move
    // cannot appear too soon.
    tips->CancelInvoke("WildCardTips");
    M().CheckCanRemoveCard(currentCard.Get(), false);
    if (CardAnimCtrl::GetInstance()->CanRemoveCardList.Empty()) tips->Invoke("WildCardTips", 3.f);
}

// Needs a streak of at least two hits in one suit with a wild or hand card as its award, and a
// chain of cards that could go on with it. Without one of these it returns false and the draw
// proceeds.
bool CardCtrl::OpenWildSuggestion() {
    StreakBonus* streak = LevelManager::getinstance()->streakBonus.Get();
    MyGameManager* flow = MyGameManager::GetInstance();
    if (!streak || (flow->isFertileFieldMode && !FertileFieldCtrl::GetInstance()->isChallengeComplete)) return false;
    const bool wildAward = streak->curAwardType == AwardType::WildCard || streak->curAwardType == AwardType::HandCard;
    if (!wildAward || streak->currentHitsIndex <= 1 || !streak->SameSuit() || WildTipPanel::tipShow ||
        !streak->canShowWildTip || streak->wildTipNotUse >= 1 || !PlayerInfo::GetInstance()->ShowWildTip())
        return false;
    // The first argument is the number of hits still missing: if HITSUM were 5 with 3 hits made,
    // it would be 2.
    const auto chain = flow->IsSameSuitList(streak->HITSUM - streak->currentHitsIndex, streak->FirstSuit());
    if (!chain || chain->empty()) return false;
    MyUIManager::GetInstance()->GetPanel<WildTipPanel>()->PANEL_ACTIVE_Show(*chain);
    return true;
}

void CardCtrl::NotifyAllCardsIsHide() {
    for (const auto& c : M().tableCard)
        if (c) c->IsHide();
}

// The record keeps the card's ID instead of a reference, and RevokeCard looks the card up again.
// Covers, ropes and shields are not part of it and are restored separately.
TempStackCard CardCtrl::CopyCard(const Card& card) {
    TempStackCard r;
    r.tokenFactor = card.tokenFactor;
    r.type = card.type;
    r.rotate = card.rotate;
    r.x = card.x;
    r.y = card.y;
    r.rank = card.rank;
    r.suit = card.suit;
    r.faceUp = card.faceUp;
    r.ID = card.ID;
    r.listID = card.listID;
    r.randomCardType = static_cast<int>(card.RandomCardType);
    return r;
}

// ---- Automatic plays ----

void CardCtrl::RemoveRandomAddNWild() {
    auto& queue = CardAnimCtrl::GetInstance()->AddNWildRemoveSortIDList;
    // Drops ids from the front until one belongs to a free card. Cards that CancelCover has played
    // meanwhile are no longer Free, so they are not played twice.
    while (!queue.Empty()) {
        Card* c = M().GetCardById(queue[0]);
        if (c && c->tokenFactor == TokenFactor::Free) break;
        queue.RemoveAt(0);
    }
    if (queue.Empty()) return;
    RemoveCard(M().GetCardById(queue[0]), true);
    // Reads the open card from the waste pile again, because a wild card may have gone to the
    // button instead of landing there.
    SetCurrentCard(GetRemoveFieldLastCard());
}

void CardCtrl::IsHaveTwoRandomWildCard() {
    for (int i = 0; i < M().tableCard.Count(); ++i) {
        Card* c = M().tableCard[i].Get();
        if (c && IsWildCard(*c) && c->tokenFactor == TokenFactor::Free) {
            // RemoveCard takes the card out of tableCard, the list being walked, so the loop must
            // end here. Each call plays one card at most.
            RemoveCard(c, true);
            return;
        }
    }
}

// ---- Card tests ----

bool CardCtrl::IsDownCardExistAddNWild(const Card& card) {
    for (const auto& d : card.downCardList)
        if (d && (IsAddNCard(*d) || IsWildCard(*d))) return true;
    return false;
}

// Looks at the cards beneath this one, so a card cannot be tapped while one below it is still
// turning.
bool CardCtrl::IsHaveCoverCardFliping(const Card& card) {
    for (const auto& d : card.downCardList)
        if (d && d->cardState == CardState::filping) return true;
    return false;
}

bool CardCtrl::isThisCardCanRemoveAimCard(const Card& thisCard, const Card& aimCard) {
    // Ranks connect when they are neighbours or 12 apart, so 1 and 13 join the ends of the
    // sequence.
    auto connects = [](int a, int b) { return std::abs(a - b) == 1 || std::abs(a - b) == 12; };
    // A double rank packs two ranks as hundreds and remainder: 508 is 5 and 8, so a 9 connects
    // through the 8. Only aimCard is unpacked, which makes the test one-sided.
    if (aimCard.type == CardType::DoublePointCard)
        return connects(thisCard.rank, aimCard.rank / 100) || connects(thisCard.rank, aimCard.rank % 100);
    if (aimCard.type == CardType::ColorCard) return thisCard.suit == aimCard.suit;
    return connects(thisCard.rank, aimCard.rank);
}

}  // namespace game
