// The card side of a chain-lock cut: the played card spins into the small
// lock it opens and on to the waste pile, turning over four times so that it
// lands with the face it started with.
#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "game/animation/CardAnimCtrl.h"
#include "game/animation/ObjAnimCtrl.h"
#include "game/play/board/Card.h"
#include "game/play/board/Model.h"
#include "game/play/flow/MyGameManager.h"
#include "game/play/rules/CardCtrl.h"
#include "game/play/rules/CordLock.h"
#include "game/play/rules/Lock.h"
#include "game/play/rules/LockCtrl.h"
#include "game/play/rules/Rope.h"
#include "game/services/ANAManager.h"
#include "game/ui/PlayPanel.h"

namespace game {

// One second in two halves: to the small lock until 0.5 s, then to the waste pile. Nothing happens
// if an argument is null. The references taken here go into the callbacks, which check them again
// since they run later.
void CardAnimCtrl::RemoveLockAnim(Card* cardPtr, Lock* lockPtr, SmallLock* slPtr) {
    if (!cardPtr || !lockPtr || !slPtr) return;
    eng::Ref<Card> card(cardPtr);
    eng::Ref<Lock> lock(lockPtr);
    eng::Ref<SmallLock> sl(slPtr);
    LockCtrl* locks = LockCtrl::GetInstance();
    card->cardState = CardState::removingLock;
    // Matched by EndCuttingLock when the sequence completes.
    locks->CuttingLock();

    PlayPanel* panel = PlayPanel::GetInstance();
    eng::Transform* t = card->GetTransform();
    eng::Transform* waste = panel->removeField ? panel->removeField->GetTransform() : nullptr;
    // Keeping the world position lets the flight begin where the card lies, although its parent is
    // already the waste area.
    if (waste) t->SetParent(waste, true);
    t->SetAsLastSibling();

    // The card aims at the last entry of the big lock's removeSmallLocks if there is one. The
    // break and the dust still belong to sl.
    SmallLock* target = sl.Get();
    if (locks->currentBigLock && !locks->currentBigLock->removeSmallLocks.empty())
        if (SmallLock* top = locks->currentBigLock->removeSmallLocks.back().Get()) target = top;
    const eng::Vector3 at = target->GetTransform()->Position();
    // Without a waste area the card flies back to where it started.
    const eng::Vector3 end = waste ? waste->Position() : t->Position();
    const float rotate = card->rotate;
    // Filled when the card hits the lock and read at the end to destroy the dust, so both
    // callbacks share one holder. It stays empty when there is no dust template.
    auto dust = std::make_shared<eng::Ref<eng::GameObject>>();

    auto seq = eng::Tweens::NewSequence();
    seq.Insert(0, eng::Tweens::LocalRotate(t, {90, 360, 90}, 0.5f, eng::RotateMode::LocalAxisAdd));
    // The z parts of both halves add up to minus the card's tilt: for a tilt of 15 they are 90 and
    // -105. The turns need not end flat, because the completion sets the rotation outright.
    seq.Insert(0.5f, eng::Tweens::LocalRotate(t, {0, -270, -90 - rotate}, 0.5f, eng::RotateMode::LocalAxisAdd));
    seq.Insert(0, eng::Tweens::Move(t, at, 0.5f).OnComplete([lock, sl, dust, locks = eng::Ref<LockCtrl>(locks)] {
        if (!lock || !sl) return;
        ObjAnimCtrl::GetInstance()->RemoveLockAnim(lock.Get(), sl.Get());
        if (locks && locks->lockHUICHEN) {
            *dust = eng::Instantiate(locks->lockHUICHEN, sl->GetGameObject(), false);
            (*dust)->SetActive(true);
            (*dust)->GetTransform()->SetLocalPosition({0, 0, 0});
        }
    }));
    seq.Insert(0.5f, eng::Tweens::Move(t, end, 0.5f));
    // Flips must be added or removed in pairs, since an odd number would land the card with the
    // other face.
    for (float when : {0.07f, 0.25f, 0.5f, 0.71f})
        seq.InsertCallback(when, [card] {
            if (card) CardCtrl::GetInstance()->FlipCard(*card);
        });
    ANAManager::GetInstance()->PlayNativeCtrlAudio(6);
    seq.OnComplete([card, dust] {
        if (!card) return;
        // The card's state and the cut are both closed before JudgeIsWin, so the win test does not
        // find this cut still running.
        card->cardState = CardState::none;
        LockCtrl::GetInstance()->EndCuttingLock();
        if (*dust) eng::Destroy(*dust);
        MyGameManager::GetInstance()->JudgeIsWin();
        // The card lies flat as the waste top.
        eng::Transform* x = card->GetTransform();
        x->SetLocalRotation(eng::Quaternion::Identity());
        // The card has been a child of the waste area since the start, so local zero is the pile's
        // own position.
        x->SetLocalPosition({0, 0, 0});
        if (card->cordLock) {
            Card* partner = card->cordLock->OtherCard();
            // A rope partner still on the table follows now. If it has gone already, the rope is
            // hidden and the pairing ends here.
            if (partner && Model::GetInstance()->tableCard.Contains(eng::Ref<Card>(partner))) {
                CardCtrl::GetInstance()->RemovePairCard(partner);
            } else {
                if (card->cordLock->rope) card->cordLock->rope->Hide();
                CardAnimCtrl::GetInstance()->isPairing = false;
            }
        }
    });
}

}  // namespace game
