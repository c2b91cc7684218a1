// The rules of one chain lock: which small lock a played card cuts, when the
// lock is complete, the undo of a cut, the layout of the closed small locks
// and the grey look of a lock that is not in force.
#include "game/play/rules/Lock.h"

#include "engine/physics/Rigidbody2D.h"
#include "engine/tween/Tweens.h"
#include "game/animation/CardAnimCtrl.h"
#include "game/animation/InterfaceCtrl.h"
#include "game/animation/ObjAnimCtrl.h"
#include "game/play/board/Card.h"
#include "game/play/flow/MyGameManager.h"
#include "game/play/rules/CardCtrl.h"
#include "game/play/rules/LockCtrl.h"

namespace game {

namespace {

bool Shown(const SmallLock& sl) { return sl.GetGameObject()->ActiveSelf(); }

// A missing piece, or one without a body, is passed over, so callers need not test for either.
void SetBody(const eng::Ref<eng::SpriteRenderer>& piece, eng::RigidbodyType2D type) {
    if (!piece) return;
    if (auto body = piece->GetGameObject()->GetComponent<eng::Rigidbody2D>()) body->bodyType = type;
}

}  // namespace

// Suits 1 and 3 fit a colour lock of point 1, suits 2 and 4 one of point 2. A suit lock needs the
// very suit.
bool Lock::Fits(const SmallLock& sl, const Card& card) {
    switch (sl.lockType) {
        case LockType::Color:
            return Shown(sl) && (((card.suit == 1 || card.suit == 3) && sl.point == 1) ||
                                 ((card.suit == 2 || card.suit == 4) && sl.point == 2));
        // A rank of 100 or more carries two ranks and fits by either: 1207 fits point 7 (1207 %
        // 100) and point 12 (1207 / 100).
        case LockType::Rank: return sl.point == card.rank % 100 || sl.point == card.rank / 100;
        case LockType::Suit: return Shown(sl) && sl.point == card.suit;
    }
    return false;
}

// Takes at most one small lock per card, the topmost that fits. Hidden or swept locks take
// nothing, and neither do add-N and wild cards.
bool Lock::LockHandle(Card* card) {
    if (!card || isHide || isSwiperRemove || CardCtrl::IsAddNCard(*card) || CardCtrl::IsWildCard(*card)) return false;
    for (const auto& sl : smallLocks) {
        if (!sl || !sl->isExist || sl->isComplete || sl->isRemoving || !Fits(*sl, *card)) continue;
        // The small lock and its card go on two parallel stacks. Entry i of one belongs to entry i
        // of the other, and both undo methods rely on that.
        removeSmallLocks.push_back(sl);
        CardAnimCtrl::GetInstance()->RemoveLockAnim(card, this, sl.Get());
        removerevokeCardStack.push_back(eng::Ref<Card>(card));
        // Marks the cut as running, so a second card played before the break ends passes on to
        // another small lock.
        sl->isRemoving = true;
        return true;
    }
    return false;
}

// Works on the lock passed in, not on this one. It runs the completion once all entries are
// complete: the list behind is freed, the lock is kept for undo, the cloud goes and the end pieces
// fade.
void Lock::CheckLockComplete(Lock* lock, float sequenceTime) {
    if (!lock || lock->isSwiperRemove) return;
    // Null entries do not hold the lock back, so a list without any small lock counts as complete.
    bool all = true;
    for (const auto& sl : lock->smallLocks)
        if (sl && !sl->isComplete) all = false;
    lock->isComplete = all;
    if (!all) return;
    LockCtrl* locks = LockCtrl::GetInstance();
    // isComplete has to be set by now, since LockFunction reads it to free the cards of the next
    // list.
    locks->LockFunction(1);
    locks->bigLocksStack.push_back(eng::Ref<Lock>(lock));
    InterfaceCtrl::GetInstance()->ShowCloud(lock, false);
    // A caller already 0.4 s into its sequence waits another 0.6 s; one past the 1 s mark starts
    // the fade at once.
    const float delay = std::max(0.f, 1.f - sequenceTime);
    for (auto* piece : {&lock->lockHeadImage, &lock->lockTailImage}) {
        // A static body is no longer moved by the physics, so the piece stays in place while it
        // fades.
        SetBody(*piece, eng::RigidbodyType2D::Static);
        if (!*piece) continue;
        eng::Ref<eng::SpriteRenderer> r = *piece;
        eng::Tweens::To(
            r, [r] { return r->color.a; }, [r](float a) { r->color.a = a; }, 0.f, 0.5f, "color.a")
            .SetDelay(delay);
    }
}

// Cuts are undone strictly last first: unless card made the latest cut of this lock, nothing
// happens. For a card that also completed the lock, LockCtrl::RevokeBigLock must run before this,
// because it looks for the card on the stack that is popped here.
void Lock::RevokeSmallLock(Card* card) {
    if (!card || removerevokeCardStack.empty() || removerevokeCardStack.back().Get() != card) return;
    if (removeSmallLocks.empty()) return;
    eng::Ref<SmallLock> sl = removeSmallLocks.back();
    if (sl) {
        sl->isComplete = false;
        sl->GetGameObject()->SetActive(true);
        ObjAnimCtrl::GetInstance()->RevokeLockAnim(this, sl.Get());
    }
    // Both stacks lose their top even when the small lock reference is null, which keeps their
    // entries paired.
    removeSmallLocks.pop_back();
    removerevokeCardStack.pop_back();
    InterfaceCtrl::GetInstance()->ShowCloud(this, true);
    if (cloud) cloud->GetTransform()->SetAsLastSibling();
}

SmallLock* Lock::GetLastActiveSmallLock() {
    smActiveCount = 0;
    // The list runs top to bottom, so the search from its end meets the lowest one first.
    for (int i = smallLocks.Count() - 1; i >= 0; --i) {
        SmallLock* sl = smallLocks[i].Get();
        if (sl && sl->isExist && !sl->isComplete) {
            smActiveCount = 1;
            return sl;
        }
    }
    return nullptr;
}

// Gathers the closed small locks in list order, so they keep their order from top to bottom. With
// three of five left, they move to heights 65.55, -35.2 and -135.8.
void Lock::FixSMPos() {
    std::vector<SmallLock*> closed;
    for (const auto& sl : smallLocks)
        if (sl && sl->isExist && !sl->isComplete) closed.push_back(sl.Get());
    smActiveCount = static_cast<int>(closed.size());
    const eng::Vector2* slots = nullptr;
    switch (smActiveCount) {
        case 5: slots = smPos5.data(); break;
        case 4: slots = smPos4.data(); break;
        case 3: slots = smPos3.data(); break;
        case 2: slots = smPos2.data(); break;
        case 1: slots = &smPos1; break;
        // No slots exist for zero or for more than five closed small locks, so those stay where
        // they are.
        default: return;
    }
    ObjAnimCtrl* anim = ObjAnimCtrl::GetInstance();
    for (size_t i = 0; i < closed.size(); ++i) anim->objMove(2, closed[i]->GetTransform(), slots[i], 0.5f, 0, false);
}

void Lock::IsHide() {
    MyGameManager* flow = MyGameManager::GetInstance();
    if (!flow->isOnPlayPanel || (flow->gameState != GameState::Gaming && flow->gameState != GameState::Licensing))
        return;
    InterfaceCtrl* layout = InterfaceCtrl::GetInstance();
    // Compares world positions: with the tree at x = 3 the lock hides beyond 2.25. While
    // isLockNoMove is set or there is no tree, isHide keeps its last value.
    if (!layout->isLockNoMove && layout->tree)
        isHide = GetTransform()->Position().x > layout->tree->GetTransform()->Position().x - 0.75f;
    const bool current = LockCtrl::GetInstance()->currentBigLock.Get() == this;
    // Only the lock in force, and only while not hidden, is drawn white; the others turn half grey
    // and half transparent.
    const eng::Color look = current && !isHide ? eng::Color{1, 1, 1, 1} : eng::Color{0.5f, 0.5f, 0.5f, 0.5f};
    for (const auto& sl : smallLocks) {
        if (!sl) continue;
        if (sl->smallLockImage) sl->smallLockImage->color = look;
        if (eng::SpriteRenderer* body = sl->Body()) body->color = look;
    }
}

void Lock::VisitRefs(eng::RefVisitor& v) {
    v(lockImage);
    v(lockHeadImage);
    v(lockTailImage);
    for (auto& s : smallLocks) v(s);
    for (auto& s : removeSmallLocks) v(s);
    for (auto& c : removerevokeCardStack) v(c);
    v(lockGrid);
    v(cloud);
}

void Lock::OnDestroy() {
    if (cloud) eng::Destroy(cloud);
}

}  // namespace game
