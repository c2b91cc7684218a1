// The wild card effects on the HUD: banking a wild card played onto a wild
// waste top, and the wild button's reveal, refusal pulse and hint hop.
#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "game/animation/CardAnimCtrl.h"
#include "game/core/data/PlayerInfo.h"
#include "game/play/board/Card.h"
#include "game/play/flow/GameState.h"
#include "game/play/flow/MyGameManager.h"
#include "game/play/rules/CardCtrl.h"
#include "game/services/ANAManager.h"
#include "game/ui/PlayPanel.h"

namespace game {

namespace {

// Every sprite under the card ends with the same order, so sortingOrder no longer tells the card's
// own parts apart.
void SetLayer(Card& card, int order) {
    for (const auto& r : card.GetGameObject()->GetComponentsInChildren<eng::SpriteRenderer>(true))
        if (r) r->sortingOrder = order;
}

// Fades every image of go from 0 to 1 over the time; done runs at the end.
void FadeIn(eng::GameObject* go, float time, eng::Tween::Callback done = {}) {
    // A null object leaves here, so done is not run for it.
    if (!go) return;
    eng::Ref<eng::GameObject> ref(go);
    auto images = go->GetComponentsInChildren<eng::SpriteRenderer>(true);
    // The alpha drops to 0 before the tween is made, so the images are not left at their old alpha
    // until its first step.
    for (const auto& r : images)
        if (r) r->color.a = 0;
    // The setter holds its own copy of the list, which must outlive this call, and tests each
    // entry again because a picture may be gone before the fade ends.
    eng::Tweens::To(
        ref, [] { return 0.f; },
        [images](float a) {
            for (const auto& r : images)
                if (r) r->color.a = a;
        },
        1.f, time)
        .OnComplete(std::move(done));
}

}  // namespace

// Runs as one sequence of two half-second jumps, card to waste and waste to wild button, with a
// callback after each. The first goes on with the rules while the card is still in flight, and the
// second adds the card to the player's count.
void CardAnimCtrl::GetRandomWildCard(Card* cardPtr) {
    if (!cardPtr) return;
    eng::Ref<Card> card(cardPtr);
    isDoubleWildCarding = true;
    removingWildCard.Add(card->ID);
    SetLayer(*card, 100);
    card->GetGameObject()->SetTag("DoubleRandomWildCard");
    PlayPanel* panel = PlayPanel::GetInstance();
    // Paired with the true call in the last callback, so both jumps have to run out before the HUD
    // takes input again.
    panel->PlayPanelInteractable(false);
    eng::Transform* t = card->GetTransform();
    if (panel->removeField) t->SetParent(panel->removeField->GetTransform(), true);

    // Each target has a fallback: without a waste field the first jump ends where the card stands,
    // and without a button the second ends at the waste.
    const eng::Vector3 waste = panel->removeField ? panel->removeField->GetTransform()->Position() : t->Position();
    const eng::Vector3 button = panel->wildCardBtn ? panel->wildCardBtn->GetTransform()->Position() : waste;
    eng::Sequence s = eng::Tweens::NewSequence();
    s.SetTarget(card);
    s.Append(eng::Tweens::Jump(t, waste, 5, 1, 0.5f).SetEase(eng::Ease::Linear));
    // The side is judged once, before the jump starts. A card on the left turns towards -360; any
    // other adds what is left of a full turn, so one standing at 30 turns by 330 and ends at 360,
    // upright.
    if (t->Position().x < waste.x)
        s.Join(eng::Tweens::Rotate(t, {0, 0, -360}, 0.4f, eng::RotateMode::FastBeyond360).SetEase(eng::Ease::Linear));
    else
        s.Join(eng::Tweens::LocalRotate(t, {0, 0, 360 - card->rotate}, 0.4f, eng::RotateMode::LocalAxisAdd)
                   .SetEase(eng::Ease::Linear));
    eng::Ref<CardAnimCtrl> self(this);
    // The references are tested or unwrapped only when the callback runs, and RemoveRandomAddNWild
    // is called even if this controller is gone by then.
    s.AppendCallback([self, card] {
        if (self) self->EndIsDoubleWildCarding(card.Get());
        CardCtrl::GetInstance()->RemoveRandomAddNWild();
    });
    s.Append(eng::Tweens::Jump(t, button, 4, 1, 0.5f).SetEase(eng::Ease::Linear));
    s.Join(eng::Tweens::Rotate(t, {0, 0, 0}, 0.4f, eng::RotateMode::FastBeyond360).SetEase(eng::Ease::Linear));
    // The count and the HUD come before the card test, so the player still gets the wild card when
    // its object no longer exists.
    s.AppendCallback([card] {
        PlayerInfo* player = PlayerInfo::GetInstance();
        player->WildCardCount(player->WildCardCount() + 1);
        PlayPanel* hud = PlayPanel::GetInstance();
        hud->PlayPanelInteractable(true);
        if (!card) return;
        // Undoes the order of 100 that lifted the card for the flight.
        SetLayer(*card, 0);
        if (hud->propRemoveField) card->GetTransform()->SetParent(hud->propRemoveField->GetTransform(), true);
        card->GetGameObject()->SetActive(false);
        // The move made the banked card the open card; the card shown on the waste is it again.
        CardCtrl* cards = CardCtrl::GetInstance();
        if (cards->currentCard == card) cards->SetCurrentCard(cards->GetRemoveFieldLastCard());
    });
}

// The button is active from the start but takes no clicks until its one-second fade is over.
// wildCardBtnAlpha does not follow the fade: it stays 0 and jumps to 1 at the end.
void CardAnimCtrl::WildCardBtnAnim() {
    PlayPanel* panel = PlayPanel::GetInstance();
    if (!panel->wildCardBtn) return;
    eng::Ref<eng::GameObject> btn = panel->wildCardBtn;
    btn->SetActive(true);
    panel->wildCardBtnShown = true;
    auto button = btn->GetComponent<eng::Button>();
    if (button) button->interactable = false;
    panel->wildCardBtnAlpha = 0;
    FadeIn(btn.Get(), 1.f, [btn] {
        PlayPanel::GetInstance()->wildCardBtnAlpha = 1;
        if (!btn) return;
        if (auto b = btn->GetComponent<eng::Button>()) b->interactable = true;
    });
    // The price picture appears only when the player owns no wild card, and fades in alongside the
    // button.
    if (PlayerInfo::GetInstance()->WildCardCount() == 0 && panel->wildCardMoneyImage) {
        panel->wildCardMoneyImage->SetActive(true);
        panel->wildCardPriceShown = true;
        FadeIn(panel->wildCardMoneyImage.Get(), 1.f);
    }
}

// A refusal during a running pulse starts no second one, which would take the half-grown button as
// its resting size. The tips are shown either way. The two yoyo loops take 0.15 s up and 0.15 s
// back.
void CardAnimCtrl::WildCardBtnAnimFail() {
    PlayPanel* panel = PlayPanel::GetInstance();
    if (!isWildPropTweening && panel->wildCardBtn) {
        isWildPropTweening = true;
        eng::Ref<CardAnimCtrl> self(this);
        eng::Tweens::Scale(panel->wildCardBtn->GetTransform(), {1.1f, 1.1f, 1}, 0.15f)
            .SetLoops(2, eng::LoopType::Yoyo)
            .SetTarget(panel->wildCardBtn)
            .OnComplete([self] {
                if (self) self->isWildPropTweening = false;
            });
    }
    panel->ShowWildTips(2);
}

// The hint plays only in the Tips and Gaming states, and only when there is an open card that is
// not wild itself.
void CardAnimCtrl::WildCardTipsAnim() {
    CardCtrl* cards = CardCtrl::GetInstance();
    if (!cards->currentCard || CardCtrl::IsWildCard(*cards->currentCard)) return;
    const GameState state = MyGameManager::GetInstance()->gameState;
    if (state != GameState::Tips && state != GameState::Gaming) return;
    PlayPanel* panel = PlayPanel::GetInstance();
    if (!panel->wildCardBtn) return;
    ANAManager::GetInstance()->PlayNativeCtrlAudio(3);
    eng::Transform* t = panel->wildCardBtn->GetTransform();
    // The resting height is read once and both moves are built on it: up 120 by 0.5 s, then back
    // to exactly y by 1 s, while the spin ends at 0.7 s.
    const float y = t->LocalPosition().y;
    eng::Sequence s = eng::Tweens::NewSequence();
    s.SetTarget(panel->wildCardBtn);
    s.Insert(0, eng::Tweens::LocalRotate(t, {0, -360, 0}, 0.7f, eng::RotateMode::FastBeyond360));
    s.Insert(0, eng::Tweens::LocalMoveY(t, y + 120, 0.5f).SetEase(eng::Ease::OutSine));
    s.Insert(0.5f, eng::Tweens::LocalMoveY(t, y, 0.5f).SetEase(eng::Ease::OutBounce));
}

}  // namespace game
