// The chain-lock objects: a small lock breaking under a cut (it counts as
// open only when its fade ends), its return on undo, and the roll-board
// markers fading out once the rest of the board fits the screen.
#include "engine/physics/Rigidbody2D.h"
#include "engine/tween/Tweens.h"
#include "game/animation/InterfaceCtrl.h"
#include "game/animation/ObjAnimCtrl.h"
#include "game/play/flow/MyGameManager.h"
#include "game/play/rules/Lock.h"
#include "game/play/rules/LockCtrl.h"
#include "game/services/ANAManager.h"
#include "game/ui/LockLosePanel.h"
#include "game/ui/MyUIManager.h"

namespace game {

namespace {

// Fades and moves the sprites of chain locks and roll-board markers, and finishes a lock's removal
// when its fade ends. RemoveLockAnim fades the small lock in lockSequence while the chips jump;
// the sequence's completion marks it open, checks the whole lock, then the loss, and closes up the
// chain. RevokeLockAnim brings the pictures back and finds the tail again, but only reads the
// isExist and isComplete flags, so its caller must have restored them first. The fades here name
// the renderer as the tween target, which is how a later fade can find and stop an earlier one.
eng::Tween Alpha(const eng::Ref<eng::SpriteRenderer>& r, float to, float time) {
    return eng::Tweens::To(
        r, [r] { return r->color.a; }, [r](float a) { r->color.a = a; }, to, time, "color.a");
}

void FadeOf(eng::SpriteRenderer* r, float to, float time) {
    if (!r) return;
    eng::Ref<eng::SpriteRenderer> ref(r);
    // Without this an older fade would keep writing the same alpha against the new one.
    eng::Tweens::KillTarget(ref);
    Alpha(ref, to, time);
}

void SetBody(const eng::Ref<eng::SpriteRenderer>& piece, eng::RigidbodyType2D type) {
    if (!piece) return;
    if (auto body = piece->GetGameObject()->GetComponent<eng::Rigidbody2D>()) body->bodyType = type;
}

// True when at least one small lock exists and is still uncut; empty entries are skipped, and a
// lock with no entries gives false.
bool HasActive(const Lock& lock) {
    for (const auto& s : lock.smallLocks)
        if (s && s->isExist && !s->isComplete) return true;
    return false;
}

}  // namespace

void ObjAnimCtrl::FadeImage(eng::GameObject* obj, bool b, float time, bool isDestroy, float endValue, bool isActive) {
    if (!obj) return;
    eng::Ref<eng::GameObject> go(obj);
    for (auto& r : obj->GetComponentsInChildren<eng::SpriteRenderer>(false)) {
        eng::Tweens::KillTarget(r);
        // Each renderer gets its own tween with the same ending, so the first to finish destroys
        // or hides the object and the others find go empty or already off. With no active sprite
        // under obj there is no tween, so nothing is destroyed or hidden either.
        Alpha(r, b ? 1.f : endValue, time).OnComplete([go, b, isDestroy, isActive] {
            if (!go) return;
            if (isDestroy) {
                eng::Destroy(go);
                return;
            }
            if (!b && !isActive) go->SetActive(false);
        });
    }
}

void ObjAnimCtrl::RemoveLockAnim(Lock* lockPtr, SmallLock* slPtr) {
    if (!lockPtr || !slPtr) return;
    // Removals never overlap: the one still running ends now.
    if (lockSequence.IsActive() && !lockSequence.IsComplete()) lockSequence.Complete();
    eng::Ref<Lock> lock(lockPtr);
    eng::Ref<SmallLock> sl(slPtr);
    if (sl->smallLockImage) sl->smallLockImage->GetGameObject()->SetActive(false);
    ANAManager::GetInstance()->PlayNativeCtrlAudio(7);

    // The earlier sequence was completed rather than killed, so its callback has already marked
    // that small lock open before its handle is replaced here.
    lockSequence = eng::Tweens::NewSequence();
    eng::Ref<eng::SpriteRenderer> body(sl->Body());
    // The timer replaces the fade for a small lock without a body, so the completion still comes
    // after 0.5 s.
    lockSequence.Append(body ? Alpha(body, 0, 0.5f) : eng::Tweens::Timer(0.5f));
    lockSequence.OnComplete([lock, sl] {
        if (!lock || !sl) return;
        // Set first, because the lock check and the loss check below are meant to see this small
        // lock as open.
        sl->isComplete = true;
        sl->isRemoving = false;
        sl->GetGameObject()->SetActive(false);
        // The fade ended half a second into the removal.
        lock->CheckLockComplete(lock.Get(), 0.5f);
        if (lock->isComplete) {
            ANAManager::GetInstance()->PlayNativeCtrlAudio(8);
        } else {
            // The chain still holds, so its head and tail come back to full alpha; FadeOf stops
            // whatever fade was running on them.
            for (auto* piece : {&lock->lockHeadImage, &lock->lockTailImage})
                if (*piece) FadeOf(piece->Get(), 1, 0.5f);
        }
        LockCtrl* locks = LockCtrl::GetInstance();
        if (MyGameManager::GetInstance()->CheckIsLockLose(locks->currentBigLock.Get()))
            MyUIManager::GetInstance()->lockLosePanel()->LockLose();
        lock->FixSMPos();
    });
    LockChipAnim(sl.Get());
}

void ObjAnimCtrl::LockChipAnim(SmallLock* sl) {
    if (!sl) return;
    // Three rows of left and right pairs, as offsets from the small lock's world position. With it
    // at (3, 4), chip 2 lands at (2, 3.5). Chips past the sixth stay where they are.
    static constexpr eng::Vector2 kTo[6] = {{-1, 0}, {1, 0}, {-1, -0.5f}, {1, -0.5f}, {-1, -1}, {1, -1}};
    const eng::Vector3 at = sl->GetTransform()->Position();
    for (size_t i = 0; i < sl->lockChip.size() && i < 6; ++i) {
        eng::Ref<eng::SpriteRenderer> chip = sl->lockChip[i];
        if (!chip) continue;
        // White also restores the alpha, which RevokeLockAnim leaves at 0.
        chip->color = eng::Color::White();
        eng::Tweens::Jump(chip->GetTransform(), {at.x + kTo[i].x, at.y + kTo[i].y, at.z}, 1, 1, 0.5f);
    }
}

void ObjAnimCtrl::RevokeLockAnim(Lock* lockPtr, SmallLock* slPtr) {
    if (!lockPtr || !slPtr) return;
    eng::Ref<Lock> lock(lockPtr);
    eng::Ref<SmallLock> sl(slPtr);
    auto seq = eng::Tweens::NewSequence();
    // Read once, so that head, tail and the tail search below agree on whether the chain still
    // holds something.
    const bool active = HasActive(*lock);
    for (auto* piece : {&lock->lockHeadImage, &lock->lockTailImage}) {
        if (!*piece) continue;
        eng::Tweens::KillTarget(*piece);
        // The pieces wait for 0.5 s while the head moves up, then fade over the next 0.5 s: in
        // when the lock is active, else out.
        seq.Insert(0.5f, Alpha(*piece, active ? 1.f : 0.f, 0.5f));
        if (active) SetBody(*piece, eng::RigidbodyType2D::Dynamic);
    }
    if (eng::Ref<eng::SpriteRenderer> body{sl->Body()}) {
        eng::Tweens::KillTarget(body);
        seq.Insert(0.5f, Alpha(body, 1, 0.5f));
    }
    // The lock's picture was switched off when the cut began; it returns only when the whole
    // sequence is over, 1 s after the call if a fade was inserted.
    seq.OnComplete([sl] {
        if (sl && sl->smallLockImage) sl->smallLockImage->GetGameObject()->SetActive(true);
    });
    if (lock->lockHeadImage) {
        eng::Transform* head = lock->lockHeadImage->GetTransform();
        // The target is relative to where the head stands now: from y 100 it goes to 147.
        seq.Insert(0, eng::Tweens::LocalMoveY(head, head->LocalPosition().y + 47, 0.6f));
    }
    lock->FixSMPos();
    if (active) {
        // Searches from the end, so the last uncut small lock becomes the tail. With four entries
        // of which index 3 is cut and index 2 is not, the tail index is 2.
        for (int i = lock->smallLocks.Count() - 1; i >= 0; --i)
            if (lock->smallLocks[i] && lock->smallLocks[i]->isExist && !lock->smallLocks[i]->isComplete) {
                lock->lockTailIndex = i;
                break;
            }
        if (lock->lockTailImage) {
            eng::Transform* tail = lock->lockTailImage->GetTransform();
            eng::Tweens::LocalMoveY(tail, tail->LocalPosition().y - 44, 0.5f);
        }
    }
    for (auto& chip : sl->lockChip) {
        if (!chip) continue;
        // The undo may come while the chips are still jumping, and a live jump would overwrite the
        // reset. Hidden at the small lock's centre, they are ready for the next LockChipAnim.
        eng::Tweens::KillTarget(chip->GetTransform());
        chip->color.a = 0;
        chip->GetTransform()->SetLocalPosition({0, 0, 0});
    }
}

namespace {

// The roll-board markers to alpha a over 1 s; the right picture to x.
void Markers(float a, float rightX) {
    InterfaceCtrl* layout = InterfaceCtrl::GetInstance();
    if (layout->tree)
        if (auto r = layout->tree->GetComponent<eng::SpriteRenderer>()) FadeOf(r.Get(), a, 1);
    if (layout->realTree) FadeOf(layout->realTree.Get(), a, 1);
    // Inactive children are faded too, so one that is switched on later already has the right
    // alpha.
    if (layout->rollCheckPoint)
        for (auto& r : layout->rollCheckPoint->GetComponentsInChildren<eng::SpriteRenderer>(true)) FadeOf(r.Get(), a, 1);
    if (layout->rollCheckPointRightImage) {
        eng::Transform* t = layout->rollCheckPointRightImage->GetTransform();
        // When the markers are switched back within the second, the new slide takes over from the
        // current x instead of competing with the old one.
        eng::Tweens::KillTarget(t);
        eng::Tweens::LocalMoveX(t, rightX, 1);
    }
}

}  // namespace

void ObjAnimCtrl::TreeShowOff() {
    Markers(0, -150);
    InterfaceCtrl* layout = InterfaceCtrl::GetInstance();
    // A lost level does not get the end marker, though the other markers still fade out.
    if (layout->endPointImage && MyGameManager::GetInstance()->gameState != GameState::Lose)
        for (auto& r : layout->endPointImage->GetComponentsInChildren<eng::SpriteRenderer>(true)) FadeOf(r.Get(), 1, 1);
}

void ObjAnimCtrl::TreeShowOn() {
    Markers(1, 200);
    InterfaceCtrl* layout = InterfaceCtrl::GetInstance();
    // The state is not asked here: fading out a marker that was never shown changes nothing.
    if (layout->endPointImage)
        for (auto& r : layout->endPointImage->GetComponentsInChildren<eng::SpriteRenderer>(true)) FadeOf(r.Get(), 0, 1);
}

}  // namespace game
