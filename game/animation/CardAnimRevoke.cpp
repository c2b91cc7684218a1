// The undo animations: a drawn card slides back onto the stock, a ball card
// settles into its ball, a board card flies back to its slot above the HUD
// (an add-N card pulling its dealt cards back out of the stock), and a
// streak award's stock card flies off. isRevoking holds taps while counted
// returns run.
#include <algorithm>
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "game/animation/CardAnimCtrl.h"
#include "game/animation/CardAnimTween.h"
#include "game/animation/InterfaceCtrl.h"
#include "game/play/board/Card.h"
#include "game/play/board/CardType.h"
#include "game/play/board/Model.h"
#include "game/play/flow/LevelManager.h"
#include "game/play/rules/BallBasket.h"
#include "game/play/rules/CardCtrl.h"
#include "game/play/rules/CordLock.h"
#include "game/play/rules/Rope.h"
#include "game/services/ANAManager.h"
#include "game/ui/FlowPanels.h"
#include "game/ui/PlayPanel.h"

namespace game {

namespace {

// The board's place among the screen's layers while returning cards lift it; -1 when not lifted.
int boardHome = -1;

void ReturnLanded() {
    CardCtrl* cards = CardCtrl::GetInstance();
    if (--cards->revokingCardCount <= 0) {
        cards->revokingCardCount = 0;
        cards->isRevoking = false;
    }
}

// A move of the local position and rotation to their targets.
eng::Routine LocalMove(eng::Ref<Card> card, eng::Vector3 to, float rotZ, float time, std::function<void()> done) {
    eng::Transform* t = card->GetTransform();
    const eng::Vector3 from = t->LocalPosition();
    const eng::Quaternion fromR = t->LocalRotation();
    const eng::Quaternion toR = eng::Quaternion::Euler({0, 0, rotZ});
    return cardanim::Over(
        0, time, [card] { return static_cast<bool>(card); },
        [card, from, to, fromR, toR](float u) {
            eng::Transform* x = card->GetTransform();
            x->SetLocalPosition(from + (to - from) * u);
            x->SetLocalRotation(eng::Quaternion::Slerp(fromR, toR, u));
        },
        std::move(done));
}

}  // namespace

void CardAnimCtrl::RevokeCardAnim(Card* originCard, const TempStackCard& stackCard) {
    if (!originCard) return;
    CardCtrl* cards = CardCtrl::GetInstance();
    cards->isRevoking = true;
    ++cards->revokingCardCount;
    ANAManager::GetInstance()->PlayNativeCtrlAudio(1);
    Model* model = Model::GetInstance();
    eng::Ref<Card> card(originCard);
    eng::Ref<CardAnimCtrl> self(this);

    if (stackCard.tokenFactor == TokenFactor::Ball) {
        card->cardState = CardState::revoking;
        card->GetGameObject()->SetActive(true);
        if (BallBasket* basket = InterfaceCtrl::GetInstance()->ballBasket.Get()) basket->PushCard(card.Get(), ~card->listID, true);
        card->GetTransform()->SetLocalScale({1, 1, 1});
        StartRoutine(LocalMove(card, {0, 0, 0}, 0, 0.3f, [card] {
            card->cardState = CardState::none;
            ReturnLanded();
        }));
        return;
    }

    if (stackCard.tokenFactor == TokenFactor::Stock) {
        card->GetGameObject()->SetTag("HandCard");
        StartRoutine(LocalMove(card, {0, 0, 0}, 0, 0.3f, [self] {
            TipsPanel* tips = TipsPanel::GetInstance();
            if (tips->isRevoking) tips->isRevoking = false;
            if (self) self->HandCardAnim(0.6f);
        }));
        FlipCardAnim(card.Get(), 0.5f, 0, false);
        model->handCardList.Remove(card);
        model->handCardList.Insert(0, card);
        // A drawn card does not hold the undo state for its flight.
        ReturnLanded();
        return;
    }

    // A board card: drawn above the HUD's fields while it flies back.
    card->cardState = CardState::revoking;
    card->GetGameObject()->SetActive(true);
    InterfaceCtrl* layout = InterfaceCtrl::GetInstance();
    // The board goes back to its place among the screen's layers at the last landing.
    if (layout->board) {
        if (boardHome < 0) boardHome = layout->board->GetTransform()->SiblingIndex();
        layout->board->GetTransform()->SetAsLastSibling();
    }
    const int list = std::clamp(card->listID, 0, 3);
    eng::Transform* field = list < static_cast<int>(layout->fields.size()) && layout->fields[static_cast<size_t>(list)]
                                ? layout->fields[static_cast<size_t>(list)]->GetTransform()
                                : nullptr;
    eng::Transform* t = card->GetTransform();
    if (field) t->SetParent(field, true);
    t->SetLocalScale({1, 1, 1});
    const eng::Vector3 slot{static_cast<float>(stackCard.x), static_cast<float>(stackCard.y), 0};
    StartRoutine(LocalMove(card, slot, card->rotate, 0.5f, [card, self] {
        card->GetGameObject()->SetTag("Card");
        card->cardState = CardState::none;
        ReturnLanded();
        if (!card->upCardList.Empty() && card->faceUp == 1 && self) self->FlipCardAnim(card.Get(), 0.5f, 0, false);
        InterfaceCtrl* layout = InterfaceCtrl::GetInstance();
        if (layout->board && boardHome >= 0 && !CardCtrl::GetInstance()->isRevoking) {
            layout->board->GetTransform()->SetSiblingIndex(boardHome);
            boardHome = -1;
        }
        const LevelModel mode = LevelManager::getinstance()->levelModel;
        if (mode == LevelModel::Roll || mode == LevelModel::RollLock) card->IsHide();
        layout->Move();
    }));

    if (CardCtrl::IsAddNCard(*card)) {
        // The cards it dealt go back into it; there may be fewer than its rank.
        eng::List<eng::Ref<Card>> back;
        for (int i = 0; i < model->handCardList.Count() && back.Count() < card->rank; ++i) {
            eng::Ref<Card> s = model->handCardList[i];
            if (s && s->GetGameObject()->Tag() != "DontFixHandCard") back.Add(s);
        }
        auto first = std::make_shared<bool>(true);
        for (const auto& s : back) {
            s->GetGameObject()->SetTag("DontFixHandCard");
            for (auto& collider : s->GetGameObject()->GetComponentsInChildren<eng::Collider2D>(true))
                if (collider) eng::Destroy(collider);
            if (field) s->GetTransform()->SetParent(field, true);
            eng::Ref<Card> ref = s;
            StartRoutine(LocalMove(ref, slot, card->rotate, 0.6f, [first, self] {
                Model* model = Model::GetInstance();
                if (*first) {
                    *first = false;
                    for (int i = model->handCardList.Count() - 1; i >= 0; --i) {
                        Card* c = model->handCardList[i].Get();
                        if (!c || c->GetGameObject()->Tag() != "DontFixHandCard") continue;
                        // Deleting lowers the pool's live count by the card.
                        model->DeleteCard(c->ID, false);
                    }
                }
                if (self) self->HandCardAnim(0.6f);
            }));
        }
    }
    t->SetAsLastSibling();
    if (card->cordLock && card->cordLock->rope) card->cordLock->rope->GetTransform()->SetAsLastSibling();
}

void CardAnimCtrl::RevokeAwardCardAnim(Card* card) {
    if (!card) return;
    card->GetGameObject()->SetTag("AwardHandCard");
    PlayPanel* panel = PlayPanel::GetInstance();
    eng::Transform* t = card->GetTransform();
    const eng::Vector3 from = t->Position();
    eng::Vector3 to = from;
    if (panel->awardCardField) {
        const eng::Vector3 a = panel->awardCardField->GetTransform()->Position();
        to = {a.x + 5, a.y + 5, 0};
    }
    eng::Ref<Card> ref(card);
    eng::Ref<CardAnimCtrl> self(this);
    StartRoutine(cardanim::Over(
        0, 1.f, [ref] { return static_cast<bool>(ref); },
        [ref, from, to](float u) { ref->GetTransform()->SetPosition(from + (to - from) * u); },
        [ref, self] {
            Model* model = Model::GetInstance();
            model->fieldCard.Remove(ref);
            model->RecoveryCard(ref.Get());
            model->handCardList.Remove(ref);
            if (self) self->HandCardAnim(0.6f);
        }));
}

}  // namespace game
