#include "game/animation/CardAnimCtrl.h"

#include "engine/core/GameObject.h"
#include "engine/routine/Routine.h"
#include "game/play/board/Card.h"
#include "game/play/board/CardType.h"
#include "game/play/rules/CardCtrl.h"

namespace game {

eng::Ref<CardAnimCtrl> CardAnimCtrl::instance;

CardAnimCtrl* CardAnimCtrl::GetInstance() {
    if (!instance) instance = eng::GameObject::Create("CardAnimCtrl")->AddComponent<CardAnimCtrl>();
    return instance.Get();
}

void CardAnimCtrl::Awake() { instance = this; }

void CardAnimCtrl::OnDestroy() {
    if (instance == this) instance.Reset();
}

namespace {

eng::Routine Flip(eng::Ref<Card> card, float duraingTime, float startTime) {
    if (startTime > 0) co_await eng::Seconds(startTime);
    if (!card) co_return;
    card->cardState = CardState::filping;
    if (duraingTime > 0) co_await eng::Seconds(duraingTime / 2);
    if (!card) co_return;
    CardCtrl::GetInstance()->FlipCard(*card);
    if (duraingTime > 0) co_await eng::Seconds(duraingTime / 2);
    if (!card) co_return;
    card->cardState = CardState::none;
}

}  // namespace

void CardAnimCtrl::FlipCardAnim(Card* card, float duraingTime, float startTime, bool /*isStartLevel*/) {
    if (!card || card->type == CardType::AddNCard || card->type == CardType::OpenCard) return;
    StartRoutine(Flip(eng::Ref<Card>(card), duraingTime, startTime));
}

void CardAnimCtrl::ClearState() {
    CanRemoveCardList.Clear();
    paintingCard.Clear();
}

}  // namespace game
