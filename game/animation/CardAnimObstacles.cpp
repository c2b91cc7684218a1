// The card side of the obstacles: the open card thrown at an ice or
// suit-locked card, and the hint swing of the cards a draw passed over.
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "game/animation/CardAnimCtrl.h"
#include "game/animation/ObjAnimCtrl.h"
#include "game/play/board/Card.h"
#include "game/play/board/CardType.h"
#include "game/play/board/Model.h"
#include "game/play/flow/LevelManager.h"
#include "game/play/rules/CardCtrl.h"
#include "game/play/rules/CordLock.h"
#include "game/play/rules/ObstacleCardCtrl.h"
#include "game/play/rules/Rope.h"
#include "game/play/rules/StreakBonus.h"
#include "game/services/ANAManager.h"
#include "game/ui/PlayPanel.h"
#include "game/ui/TipsPanel.h"

namespace game {

// Throws a card at an obstacle and, in the same call, settles what the waste and the current card
// become. The tweens run later: after 0.3 s their callback takes the ice layer, while removal from
// the waste, the new current card and a possible stock draw happen before the method returns. The
// second half swings the cards listed in CanRemoveCardList: CanRemoveCardAnim fills the list
// through the model and hands each card to CardSwingAnim. The swing shares isSwing for its sound
// and cardState to keep one swing per card.
void CardAnimCtrl::RemoveIceCardAnim(Card* curPtr, Card* icePtr) {
    if (!curPtr || !icePtr) return;
    eng::Ref<Card> cur(curPtr), ice(icePtr);
    if (StreakBonus* streak = LevelManager::getinstance()->streakBonus.Get()) streak->IceCardHitClickHandle(icePtr);

    eng::Transform* t = cur->GetTransform();
    // Both points are read before any tween or parent change, since the exit direction further
    // down depends on where the throw began.
    const eng::Vector3 from = t->Position(), at = ice->GetTransform()->Position();
    eng::Sequence seq = eng::Tweens::NewSequence();
    seq.Insert(0, eng::Tweens::LocalRotate(t, {70, 0, 360}, 0.3f, eng::RotateMode::LocalAxisAdd).SetEase(eng::Ease::Linear));
    seq.Insert(0.3f,
               eng::Tweens::LocalRotate(t, {15, 0, 720}, 1.f, eng::RotateMode::LocalAxisAdd).SetEase(eng::Ease::Linear));
    // InCirc starts slowly while y moves evenly, so the card rises first and then swings sideways
    // into the target, giving a bowed path.
    seq.Insert(0, eng::Tweens::MoveX(t, at.x, 0.3f).SetEase(eng::Ease::InCirc));
    seq.Insert(0, eng::Tweens::MoveY(t, at.y, 0.3f).SetEase(eng::Ease::Linear).OnComplete([ice] {
        // The hit: an ice card loses a layer; a suit-locked card gets nothing here.
        if (!ice || ice->type != CardType::IceCard) return;
        ObjAnimCtrl::GetInstance()->IceAnim(ice.Get());
        --ice->iceCount;
        if (ice->cordLock && ice->cordLock->rope) ice->cordLock->rope->SetCordLock();
    }));
    const float dx = std::abs(at.x - from.x), dy = std::abs(at.y - from.y);
    // A steep throw goes on upwards, with its sideways drift scaled by the offset. With dx 1 and
    // dy 3, 3 > 2.5 holds, and the card drifts 25 to the side the throw was heading. With dx 1 and
    // dy 2 it takes the other branch and leaves 40 sideways.
    if (dx < 2 && dy > 2.5f * dx) {
        seq.Insert(0.3f, eng::Tweens::MoveY(t, at.y + 25, 2.5f).SetEase(eng::Ease::Linear));
        seq.Insert(0.3f, eng::Tweens::MoveX(t, at.x + 25 * (at.x - from.x), 2.5f).SetEase(eng::Ease::Linear));
    } else {
        seq.Insert(0.3f, eng::Tweens::MoveY(t, at.y + 3, 4.f).SetEase(eng::Ease::OutCirc));
        seq.Insert(0.3f, eng::Tweens::MoveX(t, at.x > from.x ? at.x + 40 : at.x - 40, 4.f));
    }

    // At once: the thrown card leaves the waste and the history is cut.
    Model* model = Model::GetInstance();
    CardCtrl* cards = CardCtrl::GetInstance();
    PlayPanel* panel = PlayPanel::GetInstance();
    // The card must leave the waste's children before they are counted below, or it would count as
    // a card still lying there. The flag keeps its world position, so the flight does not jump.
    t->SetParent(panel->GetTransform(), true);
    model->ClearRemoveCard();
    model->removeCard.Remove(cur);
    cards->SetCurrentCard(cards->GetRemoveFieldLastCard());
    panel->ShowRevokeBtn();
    if (cards->currentCard) {
        ObstacleCardCtrl::GetInstance()->ObstacleCardFunction4Mirror();
        return;
    }
    // The waste is empty now: the next stock card is drawn onto it, unless a
    // sweep still owes its cards there. With the stock empty too the waste
    // stays empty and play goes on through the boosters and the offers.
    model->revokeCardStack.Clear();
    int objects = 0;
    if (panel->removeField) {
        eng::Transform* waste = panel->removeField->GetTransform();
        for (int i = 0; i < waste->ChildCount(); ++i)
            if (waste->GetChild(i)->GetGameObject()->GetComponent<Card>()) ++objects;
    }
    const int pending = cardSweeperCanRemoveList.Count();
    // During a sweep the waste also holds cards that are on their way out. With 4 pending, 5 cards
    // there count as the sweep's own and a stock card is drawn, while 6 mean another card lies
    // there and becomes current.
    if (objects > 0 && (pending == 0 || objects != pending + 1)) {
        cards->SetCurrentCard(cards->GetRemoveFieldLastCard());
        return;
    }
    if (!model->handCardList.Empty() && model->handCardList[0]) cards->RemoveCard(model->handCardList[0].Get(), true);
}

void CardAnimCtrl::CanRemoveCardAnim() {
    Model* model = Model::GetInstance();
    CardCtrl* cardCtrl = CardCtrl::GetInstance();
    if (LevelManager::getinstance()->currentLevel == -1 || model->revokeCardStack.Empty()) return;
    model->CheckCanRemoveCard(cardCtrl->currentCard.Get(), false);
    // A copy, so the loop does not depend on the member list staying unchanged while the swings
    // start.
    const auto swinging = CanRemoveCardList;
    for (const auto& c : swinging) CardSwingAnim(c.Get());
    if (!swinging.Empty()) TipsPanel::GetInstance()->CheckRevokeTips();
}

void CardAnimCtrl::CardSwingAnim(Card* cardPtr) {
    // A card already swinging is left alone; a second set of tweens would fight the first over the
    // same rotation and scale.
    if (!cardPtr || cardPtr->cardState == CardState::swing) return;
    eng::Ref<Card> card(cardPtr);
    card->cardState = CardState::swing;
    // The first card of a batch plays the sound and raises isSwing, so the others start silently.
    if (!isSwing) ANAManager::GetInstance()->PlayNativeCtrlAudio(2);
    isSwing = true;
    eng::Transform* t = card->GetTransform();
    const float r = card->rotate;
    eng::Sequence seq = eng::Tweens::NewSequence();
    seq.Insert(0, eng::Tweens::Scale(t, 1.1f, 0.2f));
    // Shrinking swings around the card's own resting angle. For a rest of 10 they are 42, -18, 26,
    // 2 and 10, 0.2 s each, so the card ends after 1 s exactly where it began.
    const float angles[5] = {r + 32, r - 28, r + 16, r - 8, r};
    for (int i = 0; i < 5; ++i)
        seq.Insert(0.2f * static_cast<float>(i),
                   eng::Tweens::LocalRotate(t, {0, 0, angles[i]}, 0.2f).SetEase(eng::Ease::Linear));
    seq.Insert(0.8f, eng::Tweens::Scale(t, 1.f, 0.2f));
    seq.SetId(eng::TweenId("Swing" + std::to_string(card->ID)));
    seq.SetTarget(card.Get());
    eng::Ref<CardAnimCtrl> self(this);
    // The rope of a tied card is redrawn on each tween step, so it follows the swinging card.
    seq.OnUpdate([card] {
        if (card && card->cordLock && card->cordLock->rope) card->cordLock->rope->UpdateRepe();
    });
    seq.OnComplete([self, card] {
        if (self) self->isSwing = false;
        if (card) card->cardState = CardState::none;
    });
}

}  // namespace game
