// The win sweep of the stock: every stock card left rises in turn with a
// chime, turns into stars and coins and fades; the open card follows with the
// clear bonus, and 1 s after the last lift the stars of the win start. A
// "Tap to skip" hint runs the rest three times as fast.
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/routine/Routine.h"
#include "engine/tween/Tweens.h"
#include "game/animation/CardAnimCtrl.h"
#include "game/animation/ObjAnimCtrl.h"
#include "game/core/DelayManager.h"
#include "game/events/PiggyBank.h"
#include "game/play/board/Card.h"
#include "game/play/board/CardPool.h"
#include "game/play/board/Model.h"
#include "game/play/flow/LevelManager.h"
#include "game/play/flow/MyGameManager.h"
#include "game/play/rules/CardCtrl.h"
#include "game/play/rules/StreakBonus.h"
#include "game/services/ANAManager.h"
#include "game/ui/PlayPanel.h"

namespace game {

void CardAnimCtrl::HandCardAccount() {
    Model* model = Model::GetInstance();
    CardCtrl* cards = CardCtrl::GetInstance();
    PlayPanel* panel = PlayPanel::GetInstance();
    eng::Ref<CardAnimCtrl> self(this);

    // Under six cards the lifts start 0.3 s apart, which also avoids dividing by zero. From six up
    // the starts share 3 s: 6 cards give 0.5 s, 20 give 0.15 s.
    const int n = model->handCardList.Count();
    const float step = n < 6 ? 0.3f : 3.f / static_cast<float>(n);
    eng::Sequence seq = eng::Tweens::NewSequence();
    float t = 0;
    const std::vector<eng::Ref<Card>> stock(model->handCardList.begin(), model->handCardList.end());
    for (const eng::Ref<Card>& card : stock) {
        // A null entry takes no time slot, since t moves on at the end of the loop body.
        if (!card) continue;
        // A timer of zero length serves as a callback placed at time t, so the sound plays as this
        // card begins to rise.
        seq.Insert(t, eng::Tweens::Timer(0).OnComplete([] { ANAManager::GetInstance()->PlayNativeWinAudio(8); }));
        // A second sound 0.3 s into the lift. It runs as a routine outside the sequence, so the
        // faster time scale set by TapToSkip does not touch it.
        if (card != cards->currentCard) StartRoutine(HandCardAudio2Delay(t + 0.3f));
        eng::Transform* ct = card->GetTransform();
        seq.Insert(t, eng::Tweens::LocalMoveY(ct, ct->LocalPosition().y + 150, 0.5f).OnComplete([self, card] {
            if (!self || !card) return;
            ObjAnimCtrl* objs = ObjAnimCtrl::GetInstance();
            objs->StarAnim(card.Get());
            // The final true destroys the card once its 0.5 s fade is over.
            self->FadeCard(card.Get(), false, 0.5f, true);
            objs->HandCardMoneyAnim(card.Get(), objs->TakeMoney());
        }));
        t += step;
    }

    // The open card rises last; a waste emptied before the sweep (the card
    // slot took its card) has none, and then nothing rises for it.
    eng::Ref<Card> top(cards->GetRemoveFieldLastCard());
    if (top) {
        // Moved before the two fields are switched off, so the card is not hidden along with them.
        // Its local y is read after this, because the lift is measured in the new parent's space.
        if (panel->handCardField) top->GetTransform()->SetParent(panel->handCardField->GetTransform(), true);
        if (panel->removeField) panel->removeField->SetActive(false);
        if (panel->propRemoveField) panel->propRemoveField->SetActive(false);
        eng::Transform* tt = top->GetTransform();
        seq.Insert(t, eng::Tweens::LocalMoveY(tt, tt->LocalPosition().y + 150, 0.5f).OnComplete([self, top] {
            if (!self || !top) return;
            self->FadeCard(top.Get(), false, 0.6f, true);
            ObjAnimCtrl::GetInstance()->StarAnim(top.Get());
            if (StreakBonus* streak = LevelManager::getinstance()->streakBonus.Get()) {
                // The bonus goes on both stacks, the second push copying the value just placed on
                // the first.
                streak->mark.push(400);
                streak->curMarkStack.push(streak->mark.top());
            }
        }));
    }
    // Runs after the last lift. With ten stock cards and an open card, the open card rises from
    // 3.0 to 3.5 s and the state turns at 4.5 s; the extra second lies outside the sequence and is
    // not sped up.
    seq.AppendCallback([] {
        DelayManager::DelayCallBack(1.f, [] { MyGameManager::GetInstance()->TurnGameState(GameState::AccountStar); });
    });
    // A t above 0 means at least one stock card is rising. The sequence is then kept where
    // TapToSkip can reach it, and let go when it ends. With no stock card, the hint is shown just
    // when the piggy bank can still add.
    if (t > 0) {
        handCardAccountSeq = seq;
        seq.AppendCallback([self] {
            if (self) self->handCardAccountSeq = eng::Sequence();
        });
    } else if (!PiggyBank::IsCanAdd()) {
        return;
    }

    AniSkip = false;
    if (!tapToSkip) return;
    tapToSkip->SetActive(true);
    eng::Vector3 at = tapToSkip->GetTransform()->LocalPosition();
    tapToSkip->GetTransform()->SetLocalPosition({0, 280, at.z});
    // The poll answers true once the hint is gone or hidden, or the pointer goes down. The call
    // with ended set is the one that runs TapToSkip, whose own check covers a hint already hidden.
    DelayManager::UpdateCallBack([self](float, bool ended) {
        if (!self) return true;
        if (ended) {
            self->TapToSkip();
            return true;
        }
        return !self->tapToSkip || !self->tapToSkip->ActiveSelf() || eng::Input::PointerDown();
    });
}

void CardAnimCtrl::TapToSkip() {
    // Hiding the hint below makes a second call stop here.
    if (!tapToSkip || !tapToSkip->ActiveSelf()) return;
    AniSkip = true;
    tapToSkip->SetActive(false);
    // The lifts still to come keep their order and run in a third of the time, while the piggy
    // bank animation jumps straight to its end.
    if (handCardAccountSeq.IsActive()) handCardAccountSeq.SetTimeScale(3);
    if (PlayPanel* panel = PlayPanel::GetInstance(); panel->piggyBankAniSeq.IsActive())
        panel->piggyBankAniSeq.Complete();
}

eng::Routine CardAnimCtrl::HandCardAudio2Delay(float time) {
    co_await eng::Seconds(time);
    ANAManager::GetInstance()->PlayNativeWinAudio(1);
}

// Fades the card's background and its first seven images to opaque when b is true, or to
// transparent when it is false. With isDestroy, a separate timer of the same length then takes the
// card out of the pool and destroys it.
void CardAnimCtrl::FadeCard(Card* cardPtr, bool b, float time, bool isDestroy) {
    if (!cardPtr) return;
    eng::Ref<Card> card(cardPtr);
    const float to = b ? 1.f : 0.f;
    std::vector<eng::Ref<eng::SpriteRenderer>> images;
    if (card->cardBg) images.push_back(card->cardBg);
    for (size_t i = 0; i <= 6 && i < card->cardImages.size(); ++i)
        if (card->cardImages[i]) images.push_back(card->cardImages[i]);
    for (const auto& r : images) {
        // An older tween on this renderer would keep writing alpha against the new one.
        eng::Tweens::KillTarget(r);
        eng::Tweens::To(
            r, [r] { return r->color.a; }, [r](float a) { r->color.a = a; }, to, time, "color.a");
    }
    if (!isDestroy) return;
    eng::Tweens::Timer(time).SetTarget(card).OnComplete([card] {
        if (!card) return;
        if (CardPool* pool = Model::GetInstance()->cardPool.Get()) {
            // The pool's count and cursor follow the entry out.
            const int i = pool->cardPoolList.IndexOf(card);
            if (i >= 0) {
                // The two numbers drop only if the entry lay below them. With a count of 10 and a
                // cursor of 4, removing entry 3 gives 9 and 3; removing entry 4 leaves the cursor
                // at 4, now on the entry that followed.
                pool->cardPoolList.RemoveAt(i);
                if (i < pool->current_Card_Count) --pool->current_Card_Count;
                if (i < pool->current_Card_index) --pool->current_Card_index;
            }
        }
        eng::Destroy(card->GetGameObject());
    });
}

}  // namespace game
