/*
 * Keeps the lists that say where each card of the level is, deals face values from a pool of 52,
 * and takes cards out of play again. A card sits in fieldCard and, by its tokenFactor, in the
 * stock, the waste or a board list, so removing it means updating several lists together. Removal
 * ends in one of two ways: the object is destroyed and leaves the pool's list, or RecoveryCard
 * resets it for another use. Clear recovers every card and then resets the controllers that may
 * still point at them.
 */
#include "game/play/board/Model.h"

#include <algorithm>

#include "engine/core/Exceptions.h"
#include "engine/core/Log.h"
#include "engine/math/Random.h"
#include "game/animation/CardAnimCtrl.h"
#include "game/animation/InterfaceCtrl.h"
#include "game/play/board/Card.h"
#include "game/play/board/CardPool.h"
#include "game/play/board/CardTemplate.h"
#include "game/play/board/CardType.h"
#include "game/play/flow/LevelManager.h"
#include "game/play/flow/MyGameManager.h"
#include "game/play/rules/BallBasket.h"
#include "game/play/rules/Boom.h"
#include "game/play/rules/CardCtrl.h"
#include "game/play/rules/CordLock.h"
#include "game/play/rules/Frame.h"
#include "game/play/rules/Ice.h"
#include "game/play/rules/LockCtrl.h"
#include "game/play/rules/LockSuits.h"
#include "game/play/rules/Mirror.h"
#include "game/play/rules/ObstacleCardCtrl.h"
#include "game/play/rules/Rope.h"
#include "game/ui/PlayPanel.h"
#include "game/ui/MyUIManager.h"

namespace game {

eng::Ref<Model> Model::instance;

// The board holds pointers to this object's own four lists, which is why the class can't be
// copied: a copy would point into the original.
Model::Model() {
    board.Add(&fieldCard1);
    board.Add(&fieldCard2);
    board.Add(&fieldCard3);
    board.Add(&fieldCard4);
}

Model* Model::GetInstance() {
    if (!instance) instance = eng::GameObject::Create("Model")->AddComponent<Model>();
    return instance.Get();
}

void Model::Awake() { instance = this; }

void Model::OnDestroy() {
    // Only the registered model clears the pointer, so destroying another one leaves the current
    // registration in place.
    if (instance == this) instance.Reset();
}

// The pool is made on first use, as a child of this object, unless cardPool is already set.
CardPool& Model::Pool() {
    if (!cardPool) {
        auto go = eng::GameObject::Create("CardPool", GetGameObject());
        cardPool = go->AddComponent<CardPool>();
    }
    return *cardPool;
}

eng::GameObject* Model::PoolObject() { return Pool().GetGameObject(); }

Card* Model::HandOut() {
    if (!preCard) {
        // The default card object, kept inactive as the template of the pool.
        preCard = CardTemplate::Build("preCard", GetGameObject());
        preCard->GetGameObject()->SetActive(false);
    }
    Card* card = Pool().TakeCard(preCard);
    // Remembers the card so that genCard names the latest one handed out.
    genCard = card;
    return card;
}

eng::GameObject* Model::FieldOf(int listNum) const {
    InterfaceCtrl* layout = InterfaceCtrl::GetInstance();
    // An index outside the layout's fields or an empty slot throws, so callers get a non-null
    // field or an exception.
    if (listNum < 0 || listNum >= static_cast<int>(layout->fields.size()) || !layout->fields[static_cast<size_t>(listNum)])
        throw eng::InvalidOperation("InterfaceCtrl has no board field " + std::to_string(listNum));
    return layout->fields[static_cast<size_t>(listNum)].Get();
}

CardList& Model::BoardList(int listNum) { return *board[listNum]; }

// ---- Lists and ids ----

int Model::GetBoardListCount() {
    int count = 0;
    for (CardList* list : board)
        if (!list->Empty()) ++count;
    BoardListCount = count;
    return count;
}

Card* Model::GetCardById(int id) const {
    // Entries whose card is gone are skipped. If two cards shared an id, the one generated first
    // would be returned.
    for (const auto& c : fieldCard)
        if (c && c->ID == id) return c.Get();
    return nullptr;
}

int Model::GetBiggestId() const {
    // With no cards the result is 0, so adding 1 gives a first id of 1.
    int biggest = 0;
    for (const auto& c : fieldCard)
        if (c) biggest = std::max(biggest, c->ID);
    return biggest;
}

void Model::ClearBoardNullCard() {
    // Each list is walked from its end because RemoveAt shifts the later entries down; going
    // forward would skip the entry after each one removed.
    for (CardList* list : board)
        for (int i = list->Count() - 1; i >= 0; --i)
            if (!(*list)[i]) list->RemoveAt(i);
}

void Model::ClearRemoveCard() {
    CardCtrl* cards = CardCtrl::GetInstance();
    // While the sweeper works its cards stay on the waste.
    if (CardAnimCtrl::GetInstance()->cardSweeperCanRemoveList.Empty()) {
        const int keep = 3;
        // With 10 waste cards, entries 0 to 6 are destroyed; with 3 or fewer the loop doesn't run.
        // The open card and the slot card are spared wherever they stand, since the controller
        // still uses them.
        for (int i = 0; i < removeCard.Count() - keep; ++i) {
            eng::Ref<Card> c = removeCard[i];
            if (!c || c == cards->currentCard || c == cards->cardSlotCard) continue;
            fieldCard.Remove(c);
            Pool().cardPoolList.Remove(c);
            // The rope is an object of its own and is reached through the card's cord lock, so it
            // has to be destroyed while the card can still be asked for it.
            if (c->cordLock && c->cordLock->rope) eng::Destroy(c->cordLock->rope->GetGameObject());
            eng::Destroy(c->GetGameObject());
            Pool().ConfirmPoolCount();
        }
        // The waste list is rebuilt from the open card and the slot card alone. Other cards among
        // the last three leave this list but keep their objects and their fieldCard entries.
        removeCard.Clear();
        if (cards->currentCard) removeCard.Add(cards->currentCard);
        if (cards->cardSlotCard) removeCard.Add(cards->cardSlotCard);
    }
    // The undo records are dropped even while the sweeper works. The stack restarts with a copy of
    // the open card, or stays empty when there is none.
    revokeCardStack.Clear();
    if (cards->currentCard) revokeCardStack.Add(CardCtrl::CopyCard(*cards->currentCard));
    PlayPanel::GetInstance()->ShowRevokeBtn();
    // The call is made by name, so this string must match the one registered in Declare.
    Invoke("ClearBoardNullCard", 0.1f);
}

void Model::CopyCard(Card& card, const TempStackCard& record) { CardCtrl::CopyCard(card, record); }

// ---- Value pool ----

void Model::ResetCardValues() {
    cardValues.Clear();
    for (int v = 0; v < 52; ++v) cardValues.Add(v);
}

int Model::GetCardValues() {
    // Values are drawn without replacement: 52 draws empty a full pool, and the next one refills
    // it first.
    if (cardValues.Empty()) ResetCardValues();
    int i = eng::Random::Range(0, cardValues.Count());
    int v = cardValues[i];
    cardValues.RemoveAt(i);
    return v;
}

int Model::TryGetCardRank(int r) {
    if (cardValues.Empty()) ResetCardValues();
    const int n = cardValues.Count();
    // The scan starts at a random place and wraps round, so it sees every value once. With 5
    // values and a start of 3 it visits 3, 4, 0, 1, 2.
    const int start = eng::Random::Range(0, n);
    for (int k = 0; k < n; ++k) {
        int i = (start + k) % n;
        if (Card::RankOf(cardValues[i]) == r) {
            int v = cardValues[i];
            cardValues.RemoveAt(i);
            return v;
        }
    }
    // No value of this rank is left, so one is made up with a random suit. It isn't taken from the
    // pool, so the face may repeat one already dealt.
    return Card::ValueOf(eng::Random::RangeInclusive(1, 4), r);
}

// Works as TryGetCardRank does, with the suit fixed; when the suit has run out, the rank is random
// and the pool stays unchanged.
int Model::TryGetCardSuit(int s) {
    if (cardValues.Empty()) ResetCardValues();
    const int n = cardValues.Count();
    const int start = eng::Random::Range(0, n);
    for (int k = 0; k < n; ++k) {
        int i = (start + k) % n;
        if (Card::SuitOf(cardValues[i]) == s) {
            int v = cardValues[i];
            cardValues.RemoveAt(i);
            return v;
        }
    }
    return Card::ValueOf(s, eng::Random::RangeInclusive(1, 13));
}

void Model::RemoveCardValue(int v) { cardValues.Remove(v); }

void Model::PushCardValue(int v) {
    // Values outside 0-51 are ignored. Duplicates aren't checked, so a value pushed twice can be
    // drawn twice.
    if (v >= 0 && v < 52) cardValues.Add(v);
}

void Model::DrawValue(Card& card) {
    int v = GetCardValues();
    card.suit = Card::SuitOf(v);
    card.rank = Card::RankOf(v);
}

// ---- Removal and the end of a level ----

void Model::DeleteCard(int cardID, bool isRecovery) {
    Card* card = GetCardById(cardID);
    if (!card) {
        eng::Log::Warning("Model::DeleteCard: no card has id " + std::to_string(cardID));
        return;
    }
    eng::Ref<Card> ref(card);
    // Picks the list by tokenFactor and depends on the order of that enum: Stock is tested first,
    // what lies below Covered is on the waste, and Covered to Free is on the board. A card above
    // Free is only in the general lists.
    if (card->tokenFactor == TokenFactor::Stock)
        handCardList.Remove(ref);
    else if (card->tokenFactor < TokenFactor::Covered)
        removeCard.Remove(ref);
    else if (card->tokenFactor <= TokenFactor::Free)
        CardCtrl::GetInstance()->RemoveCardFromList(*card);
    fieldCard.Remove(ref);
    // A recovered card keeps its object and its place in the pool's list; the steps below are only
    // for a card that is destroyed.
    if (isRecovery) {
        RecoveryCard(card);
        return;
    }
    Pool().cardPoolList.Remove(ref);
    if (card->cordLock && card->cordLock->rope) eng::Destroy(card->cordLock->rope->GetGameObject());
    eng::Destroy(card->GetGameObject());
    Pool().ConfirmPoolCount();
}

// Removes the card from the pool's list only. Unlike the overload by id, it doesn't touch
// fieldCard or the stock, waste and board lists, so the caller must deal with those entries.
void Model::DeleteCard(Card* card) {
    if (!card) return;
    card->GetGameObject()->SetActive(false);
    Pool().cardPoolList.Remove(eng::Ref<Card>(card));
    eng::Destroy(card->GetGameObject());
    Pool().ConfirmPoolCount();
}

namespace {

template <class T>
void DestroyOverlay(eng::Ref<T>& overlay) {
    if (overlay) eng::Destroy(overlay->GetGameObject());
    overlay.Reset();
}

}  // namespace

// Returns a card to a neutral state without destroying it: parked, upright, opaque, with no links
// to other cards and no overlays. It leaves the model's lists alone; DeleteCard and Clear take
// care of them.
void Model::RecoveryCard(Card* card) {
    if (!card) return;
    card->isRecoveryCard = true;
    eng::Transform* t = card->GetTransform();
    eng::GameObject* park = cardPoolObj ? cardPoolObj.Get() : PoolObject();
    t->SetPosition(park->GetTransform()->Position());
    t->SetLocalRotation(eng::Quaternion::Identity());
    if (card->cardContianer) card->cardContianer->GetTransform()->SetLocalRotation(eng::Quaternion::Identity());

    // A background alpha other than 1 marks a card left faded or tinted, and only then are the
    // background and image slots 0 to 6 set back to white.
    if (card->cardBg && card->cardBg->color.a != 1.f) {
        card->cardBg->color = eng::Color::White();
        for (int i = 0; i <= 6; ++i)
            if (card->cardImages[static_cast<size_t>(i)]) card->cardImages[static_cast<size_t>(i)]->color = eng::Color::White();
    }
    card->cg = 1.f;

    card->upCardList.Clear();
    card->downCardList.Clear();
    card->GetGameObject()->SetTag("Card");
    card->isDoubleAward = card->isOpened = card->isHammerChoose = card->isLadder = card->isHide = card->isLock = false;
    card->stampPackLevel = 0;
    card->listID = 0;
    card->RandomCardType = game::RandomCardType::None;

    if (!card->GetGameObject()->ActiveSelf()) card->GetGameObject()->SetActive(true);
    eng::Transform* poolTransform = PoolObject()->GetTransform();
    if (t->Parent() != poolTransform) t->SetParent(poolTransform, true);

    // The boom is removed through boomObj, so the boom reference only needs to be reset.
    if (card->boomObj) eng::Destroy(card->boomObj);
    card->boomObj.Reset();
    card->boom.Reset();
    DestroyOverlay(card->ice);
    DestroyOverlay(card->frame);
    DestroyOverlay(card->mirror);
    // The rope must go before the cord lock, because the next line resets the only reference used
    // here to reach it.
    if (card->cordLock && card->cordLock->rope) eng::Destroy(card->cordLock->rope->GetGameObject());
    DestroyOverlay(card->cordLock);
    // Suit locks are looked up among the card's children, and only for the suit-lock type, so the
    // type must still be unchanged at this point.
    if (card->type == CardType::LockSuitsCard)
        for (auto& locks : card->GetGameObject()->GetComponentsInChildren<LockSuits>(true))
            if (locks) eng::Destroy(locks->GetGameObject());
    card->rewardLevel = -1;
}

void Model::Clear() {
    // The cards are recovered while fieldCard still lists them; after the lists are cleared this
    // loop would find nothing.
    for (const auto& c : fieldCard)
        if (c) RecoveryCard(c.Get());
    Pool().current_Card_index = 0;
    Pool().ConfirmPoolCount();

    fieldCard.Clear();
    handCardList.Clear();
    tableCard.Clear();
    // Empties the four lists but keeps the board's pointers to them, which are set only in the
    // constructor.
    for (CardList* list : board) list->Clear();
    removeCard.Clear();
    revokeCardStack.Clear();
    propCard.Clear();

    InterfaceCtrl* layout = InterfaceCtrl::GetInstance();
    LockCtrl::GetInstance()->LockClear();
    layout->InitState();
    ObstacleCardCtrl::GetInstance()->ColorCardExistClear();

    // These references would otherwise carry cards of the finished level into the next one.
    CardCtrl* cardCtrl = CardCtrl::GetInstance();
    cardCtrl->chooseCard.Reset();
    cardCtrl->currentCard.Reset();
    cardCtrl->cardSlotCard.Reset();
    CardAnimCtrl::GetInstance()->ClearState();
    MyGameManager::GetInstance()->gameStart = false;
    LevelManager::getinstance()->Clear();
    MyUIManager::GetInstance()->Clear();
    if (layout->ballBasket) layout->ballBasket->ShowBasket(false);
}

void Model::FixCardSibling(int regularCardCount) {
    if (regularCardCount == 0) return;
    tableCard.Sort([](const eng::Ref<Card>& a, const eng::Ref<Card>& b) {
        return (a ? a->ID : 0) < (b ? b->ID : 0);
    });
    // Each card moves to the end in turn, so ids 3, 1, 2 end up as 1, 2, 3 with the highest id
    // last. Empty entries sort as id 0 and are skipped.
    for (const auto& c : tableCard)
        if (c) c->GetTransform()->SetAsLastSibling();
}

void Model::VisitRefs(eng::RefVisitor& v) {
    v(atlasmainPanelUI);
    v(atlasPlayPanelUI);
    v(atlasUI);
    v(atlasUI2);
    v(atlasButton);
    v(cardPool);
    v(cardPoolObj);
    v(preCard);
    v(preFrame);
    v(preMirror);
    v(preRope);
    v(preCordLock);
    v(genCard);
}

}  // namespace game
