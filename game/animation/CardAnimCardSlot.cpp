// The card slot booster: its entrance at the level start and the swap of the
// waste top with the card it holds.
#include "engine/core/GameObject.h"
#include "engine/math/Vector.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tweens.h"
#include "game/animation/CardAnimCtrl.h"
#include "game/animation/InterfaceCtrl.h"
#include "game/play/board/Card.h"
#include "game/play/board/Model.h"
#include "game/play/flow/LevelManager.h"
#include "game/play/rules/CardCtrl.h"
#include "game/play/rules/ObstacleCardCtrl.h"
#include "game/ui/CardSlot.h"
#include "game/ui/PlayPanel.h"

namespace game {

// The result is two separate x positions, not a point: x is for the slot, y for the undo button.
// Outside the fixed case both slide linearly with the aspect value: 562.5 gives 469 and 663.8, 750
// gives 320 and 487, and 656.25 lies halfway at 394.5 and 575.4.
eng::Vector2 CardAnimCtrl::CardSlotSettleX(float uiFixLength, float aspectRatio) {
    if (uiFixLength == 1) return {469.f, 663.8f};
    const float k = (aspectRatio - 562.5f) / 187.5f;
    return {469.f - 149.f * k, 663.8f - 176.8f * k};
}

void CardAnimCtrl::ShowCardSlotAnim() {
    PlayPanel* panel = PlayPanel::GetInstance();
    eng::Ref<CardSlot> slot = panel->cardslot;
    eng::Ref<CardAnimCtrl> self(this);
    // Also called directly when there is no slot, so the first stock card is still flipped and the
    // booster's flag still cleared.
    auto finish = [self] {
        if (!self) return;
        self->Invoke("FlipFristHandCard", 0.5f);
        LevelManager::getinstance()->isUseDaoJu[2] = false;
    };
    if (!slot) {
        finish();
        return;
    }
    eng::Transform* t = slot->GetTransform();
    slot->GetGameObject()->SetActive(true);
    // Starts invisible, at zero width and height, in the world origin.
    t->SetLocalScale({0, 0, 1});
    t->SetPosition({0, 0, 0});
    if (slot->ps) slot->ps->Play();

    const eng::Vector2 settle = CardSlotSettleX(panel->UIfixLength, InterfaceCtrl::GetInstance()->AspectRatio);
    eng::Sequence s = eng::Tweens::NewSequence();
    // Ties the whole sequence to the slot, so it can be found or stopped through it.
    s.SetTarget(slot);
    // The entrance runs on one clock: growth to 1.9 until 1.5 s, to 2 until 2 s, a pause until 2.5
    // s, then the shrink, turn and slide, which end at 3.5 s. finish runs then, and its flip
    // follows 0.5 s later.
    s.Insert(0, eng::Tweens::Scale(t, {1.9f, 1.9f, 1}, 1.5f).SetEase(eng::Ease::OutBack).OnComplete([slot] {
        if (slot && slot->light) slot->light->WildLight(1);
    }));
    s.Insert(1.5f, eng::Tweens::Scale(t, {2, 2, 1}, 0.5f).SetEase(eng::Ease::Linear).OnComplete([slot] {
        if (slot && slot->ps) slot->ps->Stop();
    }));
    s.InsertCallback(0.5f, [slot] {
        if (slot && slot->ps) slot->ps->Play();
    });
    s.Insert(2.5f, eng::Tweens::Scale(t, {1, 1, 1}, 0.5f).SetEase(eng::Ease::Linear));
    // The turn is added to the current rotation; as an absolute target, 360 degrees would equal
    // the starting pose.
    s.Insert(2.5f, eng::Tweens::LocalRotate(t, {0, 360, 0}, 1.f, eng::RotateMode::LocalAxisAdd));
    s.Insert(2.5f, eng::Tweens::LocalMove(t, {settle.x, 128.6992f, 0}, 1.f));
    if (panel->revokeBtn) {
        eng::Transform* undo = panel->revokeBtn->GetTransform();
        s.Insert(2.5f, eng::Tweens::LocalMove(undo, {settle.y, 110.5f, undo->LocalPosition().z}, 0.5f));
    }
    s.OnComplete(finish);
}

// Trades the waste's top card with the card in the slot. The two cross in 0.5 s, their callbacks
// swap cardSlotCard and currentCard, and the end of the sequence finds a new waste top if the slot
// was empty.
void CardAnimCtrl::CardSlotSwap() {
    if (isCardSwaping || isFlopingHandCard || isSweepering) return;
    CardCtrl* cards = CardCtrl::GetInstance();
    PlayPanel* panel = PlayPanel::GetInstance();
    eng::Ref<CardSlot> slot = panel->cardslot;
    Card* parked = cards->GetRemoveFieldLastCard();
    if (!slot || !parked || parked->cardState != CardState::none) return;
    // Raised only after every check has passed, since just the end of the sequence lowers it.
    // Meanwhile IsCanRemoveCard refuses and a second swap returns at once.
    isCardSwaping = true;
    eng::Ref<Card> held = cards->cardSlotCard;
    eng::Ref<Card> park(parked);
    Model::GetInstance()->ClearRemoveCard();

    eng::Transform* pt = parked->GetTransform();
    pt->SetParent(slot->GetTransform(), true);
    pt->SetSiblingIndex(2);
    const float slotX = slot->GetTransform()->Position().x;
    eng::Transform* waste = panel->removeField ? panel->removeField->GetTransform() : nullptr;
    eng::Sequence s = eng::Tweens::NewSequence();
    // Two yoyo loops of 0.25 s go out and back in 0.5 s, the length of the horizontal move.
    s.Insert(0, eng::Tweens::Scale(pt, 1.1f, 0.25f).SetLoops(2, eng::LoopType::Yoyo));
    s.Insert(0, eng::Tweens::MoveX(pt, slotX, 0.5f));
    s.Insert(0, eng::Tweens::MoveY(pt, pt->Position().y - 0.2f, 0.25f)
                    .SetLoops(2, eng::LoopType::Yoyo)
                    .OnComplete([park] {
                        CardCtrl* c = CardCtrl::GetInstance();
                        c->cardSlotCard = park;
                        // This reset is inserted ahead of the held card's callback, which ends at
                        // the same time and fills currentCard; the other way round currentCard
                        // would end up empty.
                        c->currentCard.Reset();
                    }));
    if (held) {
        eng::Transform* ht = held->GetTransform();
        s.Insert(0, eng::Tweens::Scale(ht, 1.1f, 0.25f).SetLoops(2, eng::LoopType::Yoyo));
        s.Insert(0, eng::Tweens::MoveX(ht, waste ? waste->Position().x : ht->Position().x, 0.5f));
        s.Insert(0, eng::Tweens::MoveY(ht, ht->Position().y - 0.3f, 0.25f)
                        .SetLoops(2, eng::LoopType::Yoyo)
                        .OnComplete([held] {
                            CardCtrl::GetInstance()->currentCard = held;
                            if (PlayPanel* p = PlayPanel::GetInstance(); p->removeField)
                                held->GetTransform()->SetParent(p->removeField->GetTransform(), true);
                            held->GetTransform()->SetAsLastSibling();
                        }));
    }
    eng::Ref<CardAnimCtrl> self(this);
    s.OnComplete([self, slot] {
        if (!self) return;
        CardCtrl* c = CardCtrl::GetInstance();
        Model* model = Model::GetInstance();
        // Still empty here means the slot held no card, so nothing came back to the waste.
        if (!c->currentCard) {
            // The parked card already hangs under the slot and isn't counted. Children without a
            // Card are skipped.
            int onWaste = 0;
            if (PlayPanel* p = PlayPanel::GetInstance(); p->removeField) {
                eng::Transform* w = p->removeField->GetTransform();
                for (int i = 0; i < w->ChildCount(); ++i)
                    if (w->GetChild(i)->GetGameObject()->GetComponent<Card>()) ++onWaste;
            }
            const auto& swept = self->cardSweeperCanRemoveList;
            // True when the waste holds exactly one card more than the sweeper's list, for example
            // 4 against 3. The waste then counts as having no card to show, and the stock is drawn
            // from.
            const bool onlySweep = !swept.Empty() && onWaste == swept.Count() + 1;
            model->revokeCardStack.Clear();
            if (onWaste > 0 && !onlySweep) {
                c->currentCard = c->GetRemoveFieldLastCard();
                // The undo history starts over with a copy of the new top as its only entry.
                if (c->currentCard) model->revokeCardStack.Add(CardCtrl::CopyCard(*c->currentCard));
                ObstacleCardCtrl::GetInstance()->ObstacleCardFunction4Mirror();
            } else if (!model->handCardList.Empty() && model->handCardList[0]) {
                // No card left to show: the next stock card is drawn (none when the stock is empty too).
                c->RemoveCard(model->handCardList[0].Get(), true);
            }
        } else {
            ObstacleCardCtrl::GetInstance()->ObstacleCardFunction4Mirror();
        }
        self->isCardSwaping = false;
        if (slot) slot->PlayHuiChenAnim();
    });
}

}  // namespace game
