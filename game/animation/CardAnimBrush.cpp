// The paint award of fertile-field levels.
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tweens.h"
#include "game/animation/CardAnimCtrl.h"
#include "game/farm/FertileFieldCtrl.h"
#include "game/play/board/Card.h"
#include "game/play/board/Model.h"
#include "game/services/ANAManager.h"
#include "game/ui/PlayPanel.h"

namespace game {

namespace {

// The sprite must not be null, since the getter and setter read through it; each caller tests it
// first.
eng::Tween FadeSprite(const eng::Ref<eng::SpriteRenderer>& sprite, float alpha, float time) {
    eng::SpriteRenderer* s = sprite.Get();
    return eng::Tweens::To(
        s, [s] { return s->color.a; }, [s](float a) { s->color.a = a; }, alpha, time, "alpha");
}

// The can fades out; then this brush and its mist go.
void FadeOutBrush(const eng::Ref<Brush>& brush, float time, bool hideHint) {
    if (!brush) return;
    // With no can sprite there is nothing to fade, so the brush is destroyed at once.
    if (!brush->brush) {
        brush->DestroyAll();
        return;
    }
    eng::Ref<Brush> self = brush;
    FadeSprite(brush->brush, 0.f, time).SetEase(eng::Ease::Linear).OnComplete([self, hideHint] {
        if (self) self->DestroyAll();
        if (hideHint) PlayPanel::GetInstance()->ShowPaintingImage(false);
    });
}

void Repaint(Card& card) {
    // The suit has to change first, so that SwitchCardColorNum is handed a card that already has
    // its new suit.
    card.suit = CardAnimCtrl::PartnerSuit(card.suit);
    Model::GetInstance()->SwitchCardColorNum(card);
}

}  // namespace

void CardAnimCtrl::BrushAnim(AwardImages& awardImage) {
    // Raised before the icon's 0.5 s tween, so IsCanRevokeCard already refuses an undo while the
    // painting is being prepared.
    isPainting = true;
    eng::Ref<CardAnimCtrl> self(this);
    eng::Ref<eng::SpriteRenderer> icon = awardImage[0];
    // A copy, because start may run after this call has returned. The lambda is mutable so that
    // the copy can be passed on to AwardImageHandle by non-const reference.
    AwardImages images = awardImage;
    auto start = [self, icon, images]() mutable {
        if (!self) return;
        CardAnimCtrl* anim = self.Get();
        FertileFieldCtrl* ff = FertileFieldCtrl::GetInstance();
        // Without a first challenge tip the suit falls back to 0.
        const int suit = ff->challengeTipsList.Empty() || !ff->challengeTipsList[0] ? 0 : ff->challengeTipsList[0]->suit;
        Model::GetInstance()->GetPaintAimCard(suit);
        PlayPanel* panel = PlayPanel::GetInstance();
        const eng::Vector3 at = icon ? icon->GetTransform()->Position() : eng::Vector3{};
        eng::Ref<Brush> made = Brush::Create(panel->GetTransform(), at);
        anim->brush = made;
        // With cards waiting, the brush starts on the first and BrushCardAnim works through the
        // rest. With none, the flag comes down at once and the can fades out over 1.5 s. The icons
        // advance in both cases.
        if (!anim->paintingCard.Empty()) {
            anim->isPainting = true;
            panel->ShowPaintingImage(true);
            anim->BrushCardAnim(made, anim->paintingCard[0].Get());
            ANAManager::GetInstance()->PlayNativeHitsTaskAudio(3);
        } else {
            anim->isPainting = false;
            FadeOutBrush(made, 1.5f, false);
        }
        anim->AwardImageHandle(images, false);
    };
    if (!icon) {
        start();
        return;
    }
    eng::Tweens::Scale(icon->GetTransform(), eng::Vector3{1, 1, 1}, 0.5f).OnComplete(start);
}

// Paints one card, then calls itself for the next until paintingCard is empty. The can flies for
// 1.5 s, the mist thickens in two steps up to 2.7 s, and the suit changes under the full mist.
// Three cards thus take about 8.1 s before the can fades.
void CardAnimCtrl::BrushCardAnim(eng::Ref<Brush> brush, Card* card) {
    if (!brush || !card) return;
    eng::Ref<CardAnimCtrl> self(this);
    eng::Ref<Card> target(card);
    eng::Transform* can = brush->GetTransform();
    const eng::Vector3 cardAt = card->GetTransform()->Position();
    const float z = card->GetTransform()->EulerAngles().z;
    const float r = card->rotate;
    // The can stops 0.5 to the right of the card's centre, shifted by the card's rotation: 0
    // degrees gives x + 0.5, while 30 degrees gives sin(-30) = -0.5 and so x itself.
    const eng::Vector3 to{cardAt.x + 0.5f + std::sin(-r * eng::Mathf::PI / 180.f), cardAt.y, 0};
    eng::Sequence seq = eng::Tweens::NewSequence();
    seq.Insert(0, eng::Tweens::Rotate(can, {0, 0, z + 60}, 1.5f).SetEase(eng::Ease::Linear));
    seq.Insert(0, eng::Tweens::Move(can, to, 1.5f).OnComplete([brush, target] {
        if (!brush || !brush->color || !target) return;
        eng::Transform* mist = brush->color->GetTransform();
        // From here the mist belongs to the card; zeroing its local position and angles lays it
        // over the card at the card's own tilt.
        mist->SetParent(target->GetTransform(), false);
        mist->SetLocalPosition({0, 0, 0});
        mist->SetLocalEulerAngles({0, 0, 0});
        ANAManager::GetInstance()->PlayBrushAudio();
    }));
    if (brush->color) {
        seq.Insert(1.5f, FadeSprite(brush->color, 0.7f, 0.3f));
        seq.Insert(2.f, FadeSprite(brush->color, 1.f, 0.7f).OnComplete([self, brush, target] {
            // EndBrushAnimRightNow clears isPainting after a skip and has repainted the waiting
            // cards itself, so this lap must stop here.
            if (!self || !self->isPainting) return;
            CardAnimCtrl* anim = self.Get();
            if (brush && brush->color) FadeSprite(brush->color, 0.f, 0.5f).SetEase(eng::Ease::Linear);
            // Only a card still waiting is repainted: a level left meanwhile
            // emptied the list, and its cards are back in the pool.
            if (target && anim->paintingCard.Contains(target)) {
                Repaint(*target);
                // Without the removal, slot 0 would still hold this card and the next lap would
                // paint it again.
                anim->paintingCard.Remove(target);
            }
            if (!anim->paintingCard.Empty()) {
                anim->BrushCardAnim(brush, anim->paintingCard[0].Get());
                return;
            }
            anim->isPainting = false;
            FadeOutBrush(brush, 1.5f, true);
        }));
    }
}

// Finishes the painting without the flights. The flag falls first, which ends a lap still running
// at its next check; then the list is emptied card by card with each suit changed at once, and
// only the mist and the can still fade.
void CardAnimCtrl::EndBrushAnimRightNow() {
    isPainting = false;
    while (!paintingCard.Empty()) {
        eng::Ref<Card> card = paintingCard[0];
        paintingCard.RemoveAt(0);
        if (card) Repaint(*card);
    }
    if (!brush) return;
    if (brush->color) FadeSprite(brush->color, 0.f, 1.f).SetEase(eng::Ease::Linear);
    FadeOutBrush(brush, 1.f, false);
    PlayPanel::GetInstance()->ShowPaintingImage(false);
}

}  // namespace game
