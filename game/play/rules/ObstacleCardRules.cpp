// The obstacle cards' reactions to a play and their reversal on undo.
#include "engine/core/GameObject.h"
#include "engine/math/Random.h"
#include "game/animation/ObjAnimCtrl.h"
#include "game/play/board/Card.h"
#include "game/play/board/CardType.h"
#include "game/play/board/Model.h"
#include "game/play/flow/LevelManager.h"
#include "game/play/rules/CardCtrl.h"
#include "game/play/rules/CordLock.h"
#include "game/play/rules/Mirror.h"
#include "game/play/rules/ObstacleCardCtrl.h"
#include "game/ui/PlayPanel.h"

namespace game {

namespace {

bool IsBomb(const Card& c) {
    return c.type == CardType::BoomCard || (c.type == CardType::RandomCard && c.RandomCardType == RandomCardType::BoomCard);
}

bool IsNumbered(const Card& c) {
    return c.type == CardType::NumericalCard ||
           (c.type == CardType::RandomCard && c.RandomCardType == RandomCardType::NumericalCard);
}

// Both the forward pass and the undo pass stop on these cards, so a play that stepped nothing on
// the table is also undone without stepping anything.
bool NoReaction(const Card& c) {
    return CardCtrl::IsAddNCard(c) || c.GetGameObject()->Tag() == "SweeperRemoveCard" || c.type == CardType::SweeperCard;
}

// Rule 1.2.2: a card that is not a mirror card sits out a dimmed turn, the
// level's first automatic draw and a wild card that is no stock draw.
bool SitsOut(const Card& t, const Card& played, int from) {
    // Mirror cards leave here first, so none of the reasons below holds one back. The parameter
    // from is the played card's place before the move, which tells a wild card drawn from the
    // stock from one played otherwise.
    if (t.type == CardType::MirrorCard) return false;
    if (t.isHide) return true;
    if (CardCtrl::GetInstance()->firRemoveCard.Get() == &played) return true;
    return CardCtrl::IsWildCard(played) &&
           (from != TokenFactor::Stock || played.GetGameObject()->Tag() == "PropWildCard");
}

bool WasteHasCard() { return CardCtrl::GetInstance()->GetRemoveFieldLastCard() != nullptr; }

void Redraw(Card& c) {
    Model* model = Model::GetInstance();
    model->SwitchCardColorNum(c);
    model->ShowCardUI(c);
}

}  // namespace

// Runs after the move: a played card whose tokenFactor is still above Stock is ignored. Each other
// free table card that does not sit out gets one step according to its kind.
void ObstacleCardCtrl::ObstacleCardFunction(Card* cardc, int oldTokenFactor) {
    if (!cardc || NoReaction(*cardc) || cardc->tokenFactor > TokenFactor::Stock) return;
    Card* partner = cardc->cordLock ? cardc->cordLock->OtherCard() : nullptr;
    // A copy: a bomb that explodes changes the board under the loop.
    const auto table = Model::GetInstance()->tableCard;
    for (const auto& ref : table) {
        Card* t = ref.Get();
        if (!t || t == cardc || t == partner || t->tokenFactor != TokenFactor::Free) continue;
        if (SitsOut(*t, *cardc, oldTokenFactor)) continue;
        if (IsBomb(*t))
            BoomCard(t, 1);
        else if (IsNumbered(*t))
            NumericalCard(t, 1);
        else if (t->type == CardType::MirrorCard && t->mirror)
            MirrorCard(t, CardCtrl::GetInstance()->currentCard.Get());
    }
    if (IsBomb(*cardc)) cardc->ShowTheBoomCtrl(false);
}

// Asks neither NoReaction nor SitsOut, and each mirror it reaches pushes one more pair of values
// that undo has to pop.
void ObstacleCardCtrl::ObstacleCardFunction4Mirror() {
    Card* open = CardCtrl::GetInstance()->currentCard.Get();
    const auto table = Model::GetInstance()->tableCard;
    for (const auto& ref : table) {
        Card* t = ref.Get();
        if (t && t->tokenFactor == TokenFactor::Free && t->type == CardType::MirrorCard && t->mirror) MirrorCard(t, open);
    }
}

// The counterpart of ObstacleCardFunction with step -1. The tokenFactor of cardC must be restored
// before the call, because SitsOut takes it as the place the card was played from.
void ObstacleCardCtrl::RevokeFunction(Card* cardC) {
    if (!cardC || NoReaction(*cardC)) return;
    const bool randomSpecial = cardC->type == CardType::RandomCard &&
                               (cardC->RandomCardType == RandomCardType::AddNCard ||
                                cardC->RandomCardType == RandomCardType::WildCard);
    const auto table = Model::GetInstance()->tableCard;
    for (const auto& ref : table) {
        Card* t = ref.Get();
        if (!t || t == cardC || t->tokenFactor != TokenFactor::Free) continue;
        if (SitsOut(*t, *cardC, cardC->tokenFactor)) continue;
        // A face-down bomb is passed over, as the forward pass does, and the pass goes on.
        if (IsBomb(*t) && t->faceUp != 1) continue;
        // Random cards of every kind keep their state when the undone card is itself a random
        // add-N or wild card.
        if (t->type == CardType::RandomCard && randomSpecial) continue;
        if (IsBomb(*t))
            BoomCard(t, -1);
        else if (IsNumbered(*t))
            NumericalCard(t, -1);
        else if (t->type == CardType::MirrorCard && t->mirror)
            MirrorCardBack(t);
    }
}

// Suits 2 and 4 count down, suits 1 and 3 count up, on a ring of 1 to 13. Suit 1 at rank 13 steps
// to 14 and wraps to 1; a step of -1 then gives 0, which wraps back to 13. With an empty waste the
// step is 0.
void ObstacleCardCtrl::NumericalCard(Card* card, int num) {
    if (!card || card->tokenFactor <= TokenFactor::Stock) return;
    const int step = WasteHasCard() ? num : 0;
    if (card->suit == 2 || card->suit == 4)
        card->rank -= step;
    else if (card->suit == 1 || card->suit == 3)
        card->rank += step;
    if (card->rank > 13) card->rank = 1;
    if (card->rank < 1) card->rank = 13;
    Model::GetInstance()->SwitchCardColorNum(*card);
}

// A bomb that has no boom object or lies face down takes no step, and a num other than -1, 0 or 1
// does nothing.
void ObstacleCardCtrl::BoomCard(Card* card, int num) {
    if (!card || !card->boom || card->faceUp != 1) return;
    ObjAnimCtrl* objs = ObjAnimCtrl::GetInstance();
    if (num == 0 || num == 1)
        objs->BoomNumAnim(card, num);
    else if (num == -1)
        objs->RevokeBoomNumAnim(card, -1);
}

void ObstacleCardCtrl::MirrorCard(Card* card, Card* otherCard) {
    if (!card || card->tokenFactor <= TokenFactor::Stock || !card->mirror) return;
    Mirror& m = *card->mirror;
    // The old values are pushed before any branch, even when the mirror ends up keeping its face,
    // so that MirrorCardBack can pop one pair for each call. Rank 5 of suit 2 facing an open 9 of
    // suit 3 pushes 5 and 2 and becomes 9 of suit 3; undo brings 5 of suit 2 back.
    m.PushRank(card->rank);
    m.PushSuit(card->suit);
    if (otherCard && CardCtrl::IsWildCard(*otherCard)) {
        // The pair just pushed counts too, so HasValue is true only when an earlier reflection is
        // still on the stacks; the mirror then keeps what it shows under a wild card. Otherwise it
        // takes the last waste card that is not wild, or a random rank and suit if there is none.
        if (m.HasValue()) {
            Redraw(*card);
            return;
        }
        otherCard = CardCtrl::GetInstance()->GetRemoveFieldLastNotWildCard();
        if (!otherCard) {
            card->rank = eng::Random::RangeInclusive(1, 13);
            card->suit = eng::Random::RangeInclusive(1, 4);
            Redraw(*card);
            return;
        }
    }
    // With no open card the mirror keeps its values. A colour card lends its suit but gives rank
    // 0.
    if (otherCard) {
        card->rank = otherCard->type == CardType::ColorCard ? 0 : otherCard->rank;
        card->suit = otherCard->suit;
    }
    Redraw(*card);
}

void ObstacleCardCtrl::MirrorCardBack(Card* card) {
    if (!card || !card->mirror) return;
    card->rank = card->mirror->PopRank();
    card->suit = card->mirror->PopSuit();
    Redraw(*card);
}

Card* ObstacleCardCtrl::RockCardClick() const {
    for (const auto& c : Model::GetInstance()->tableCard)
        if (c && c->type == CardType::RockCard && c->tokenFactor == TokenFactor::Free && !c->isHide && !c->isHammerChoose)
            return c.Get();
    return nullptr;
}

Card* ObstacleCardCtrl::HammerCardClick() const {
    for (const auto& c : Model::GetInstance()->tableCard)
        if (c && c->type == CardType::HammerCard && c->tokenFactor == TokenFactor::Free && !c->isHide &&
            !c->isHammerChoose)
            return c.Get();
    return nullptr;
}

void ObstacleCardCtrl::LadderCardRemove(Card* card) {
    // Only the picture is handled here; the card itself leaves ladderList through
    // RemoveLadderFromList.
    if (!card || !card->isLadder) return;
    PlayPanel* panel = PlayPanel::GetInstance();
    eng::Ref<eng::GameObject> image = preLadder ? eng::Instantiate(preLadder, panel->GetGameObject(), false)
                                                : eng::GameObject::Create("ladder", panel->GetGameObject());
    image->GetTransform()->SetPosition(card->GetTransform()->Position());
    image->GetTransform()->SetSiblingIndex(7);
    ObjAnimCtrl::GetInstance()->GetLadderAnim(image.Get(), card);
}

void ObstacleCardCtrl::RemoveLadderFromList(Card* card) {
    if (!card || !card->isLadder) return;
    LevelManager::getinstance()->ladderList.Remove(eng::Ref<Card>(card));
}

}  // namespace game
