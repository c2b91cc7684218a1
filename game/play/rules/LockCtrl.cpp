// Building the chain locks from the level file, the lock state of the board
// lists behind them, the undo of a completion and the count of running cuts.
#include "game/play/rules/LockCtrl.h"

#include <string>

#include "engine/core/Templates.h"
#include "game/animation/InterfaceCtrl.h"
#include "game/play/board/Card.h"
#include "game/play/board/Model.h"
#include "game/play/board/PushConfigTest.h"
#include "game/play/flow/LevelManager.h"
#include "game/play/flow/MyGameManager.h"
#include "game/play/rules/CardCtrl.h"
#include "game/ui/LockLosePanel.h"
#include "game/ui/MyUIManager.h"

namespace game {

eng::Ref<LockCtrl> LockCtrl::instance;

LockCtrl* LockCtrl::GetInstance() {
    // The reference is stored here as well as in Awake, so the next call finds this controller and
    // does not create a second one.
    if (!instance) instance = eng::GameObject::Create("LockCtrl")->AddComponent<LockCtrl>();
    return instance.Get();
}

void LockCtrl::Awake() { instance = this; }

void LockCtrl::OnDestroy() {
    // Only the registered controller clears the reference; when another one is destroyed, the
    // current instance stays.
    if (instance == this) instance.Reset();
}

namespace {

template <class T>
eng::Ref<T> Make(const eng::Ref<eng::GameObject>& templ, eng::GameObject* parent, const char* name) {
    eng::Ref<eng::GameObject> go = templ ? eng::Instantiate(templ, parent, false) : eng::GameObject::Create(name, parent);
    // A copy may come from an inactive template, so it is switched on here.
    go->SetActive(true);
    eng::Ref<T> c = go->GetComponent<T>();
    // A bare object or a template without the component still yields a usable one.
    if (!c) c = go->AddComponent<T>();
    return c;
}

}  // namespace

// Builds one lock under the field of its list, or under the board when lockID has no field. The
// small locks come first, since the tail, the type and the height of the lock are all taken from
// them.
Lock* LockCtrl::GenerateLock(const PushConfigTest& level, int lockID) {
    InterfaceCtrl* layout = InterfaceCtrl::GetInstance();
    eng::GameObject* parent = lockID >= 0 && lockID < static_cast<int>(layout->fields.size())
                                  ? layout->fields[static_cast<size_t>(lockID)].Get()
                                  : layout->board.Get();
    eng::Ref<Lock> lock = Make<Lock>(preLock, parent, "Lock");
    const auto& lists = level.GameDocuments.Board;
    if (lockID >= 0 && lockID < static_cast<int>(lists.size()))
        for (const auto& item : lists[static_cast<size_t>(lockID)].LockList) {
            SmallLock* sl = GenerateSmallLock(lock.Get());
            sl->point = item.point;
            sl->lockType = item.lockType;
        }
    if (!lock->smallLocks.Empty() && lock->lockTailImage) {
        const eng::Vector3 last = lock->smallLocks[lock->smallLocks.Count() - 1]->GetTransform()->LocalPosition();
        // The tail hangs 61.5 below the last small lock. With the head at y = 100 and two small
        // locks, these sit at 12 and -89 and the tail at -150.5.
        lock->lockTailImage->GetTransform()->SetLocalPosition({last.x, last.y - 61.5f, 0});
    }
    if (!lock->smallLocks.Empty()) lock->lockType = lock->smallLocks[0]->lockType;
    // Becomes -1 for a lock without small locks.
    lock->lockTailIndex = lock->smallLocks.Count() - 1;
    // The count before the lock is added is its index. The ID follows creation order, not lockID,
    // and LockFunction locks list ID + 1, so locks have to be created in the order of their lists.
    lock->ID = bigLocks.Count();
    lock->GetGameObject()->SetName("Lock" + std::to_string(lock->ID));
    bigLocks.Add(lock);

    Model* model = Model::GetInstance();
    float x = 200;
    if (lockID >= 0 && lockID < model->board.Count())
        if (Card* right = CardCtrl::GetTheRightestCardOnBoard(*model->board[lockID], true))
            x = right->GetTransform()->LocalPosition().x + 200;
    // The lock stands 200 to the right of the card found in its list, or at x = 200 when there is
    // none. Three small locks raise it by 60, as the chain grows downwards.
    lock->GetTransform()->SetLocalPosition({x, 20.f * static_cast<float>(lock->smallLocks.Count()), 0});
    return lock.Get();
}

// Hangs the new small lock 101 below the last one, or 88 below the head when it is the first.
// Without either it sits at the origin of the lock.
SmallLock* LockCtrl::GenerateSmallLock(Lock* lock) {
    if (!lock) return nullptr;
    eng::Ref<SmallLock> sl = Make<SmallLock>(preSmallLock, lock->GetGameObject(), "SmallLock");
    eng::Vector3 at{0, 0, 0};
    if (!lock->smallLocks.Empty()) {
        const eng::Vector3 last = lock->smallLocks[lock->smallLocks.Count() - 1]->GetTransform()->LocalPosition();
        at = {last.x, last.y - 101, 0};
    } else if (lock->lockHeadImage) {
        const eng::Vector3 head = lock->lockHeadImage->GetTransform()->LocalPosition();
        at = {head.x, head.y - 88, 0};
    }
    sl->GetTransform()->SetLocalPosition(at);
    // Named before it is added, so the name is its index from 0.
    sl->GetGameObject()->SetName(std::to_string(lock->smallLocks.Count()));
    lock->smallLocks.Add(sl);
    // LockHandle and FixSMPos pass over small locks that do not have this flag.
    sl->isExist = true;
    return sl.Get();
}

void LockCtrl::LockFunction(int behavior) {
    Model* model = Model::GetInstance();
    for (int i = 0; i < bigLocks.Count(); ++i) {
        Lock* lock = bigLocks[i].Get();
        if (!lock) continue;
        const int list = lock->ID + 1;
        // The last lock may have no list behind it.
        if (list < model->board.Count())
            for (const auto& c : *model->board[list]) {
                if (!c) continue;
                c->isLock = !lock->isComplete;
                c->IsHide();
            }
        if (lock->isComplete && behavior == 1 && currentBigLock && currentBigLock->ID + 1 < bigLocks.Count())
            currentBigLock = bigLocks[currentBigLock->ID + 1];
    }
    // Comes last because the look of a lock depends on currentBigLock, which the loop may have
    // changed.
    IsBigLocksHide();
}

void LockCtrl::IsBigLocksHide() {
    for (const auto& l : bigLocks)
        if (l) l->IsHide();
}

// Acts only when the latest completed lock was finished by this very card; a lock that the sweeper
// took blocks the undo.
void LockCtrl::RevokeBigLock(Card* card) {
    if (bigLocksStack.empty() || !card) return;
    eng::Ref<Lock> lock = bigLocksStack.back();
    if (!lock || lock->isSwiperRemove) return;
    if (lock->removerevokeCardStack.empty() || lock->removerevokeCardStack.back().Get() != card) return;
    lock->GetGameObject()->SetActive(true);
    // With two locks and only the first complete, the stack holds 1 and the current ID is 1, so it
    // steps back to 0. With both complete the stack holds 2, equal to ID + 1: the current lock had
    // no next one to move to and stays.
    if (currentBigLock && currentBigLock->ID != 0 &&
        static_cast<int>(bigLocksStack.size()) != currentBigLock->ID + 1 && currentBigLock->ID - 1 < bigLocks.Count())
        currentBigLock = bigLocks[currentBigLock->ID - 1];
    bigLocksStack.pop_back();
    // Cleared before LockFunction, which then locks the cards behind it again.
    lock->isComplete = false;
    LockFunction(-1);
}

void LockCtrl::LockClear() {
    for (const auto& l : bigLocks)
        if (l) eng::Destroy(l->GetGameObject());
    // The list, the undo stack and the current lock all refer to the destroyed locks, so all three
    // are emptied together.
    bigLocks.Clear();
    bigLocksStack.clear();
    currentBigLock.Reset();
}

void LockCtrl::CuttingLock() {
    isCutingLock = true;
    // Cuts can overlap, so they are counted: with two running, the first to end leaves the count
    // at 1 and the flag set.
    ++isCutingLockCount;
}

void LockCtrl::EndCuttingLock() {
    if (isCutingLockCount > 0) --isCutingLockCount;
    if (isCutingLockCount == 0) isCutingLock = false;
    InterfaceCtrl* layout = InterfaceCtrl::GetInstance();
    layout->Move();
    // The lock test waits for the last cut; a scroll that started tests at its own end.
    // A small lock still breaking tests itself when its fade ends.
    bool breaking = false;
    if (currentBigLock)
        for (const auto& sl : currentBigLock->smallLocks) breaking = breaking || (sl && sl->isRemoving);
    if (!isCutingLock && !breaking && !layout->isPanelMoving &&
        LevelManager::getinstance()->levelModel == LevelModel::RollLock &&
        MyGameManager::GetInstance()->CheckIsLockLose(currentBigLock.Get()))
        MyUIManager::GetInstance()->lockLosePanel()->LockLose();
}

SmallLock* LockCtrl::CopySmallLock(const SmallLock& from, SmallLock& to) {
    to.point = from.point;
    to.lockType = from.lockType;
    return &to;
}

// Copies only type, ID and home position; the small locks, state flags and undo stacks of the
// target stay as they are.
Lock* LockCtrl::CopyLock(const Lock& from, Lock& to) {
    to.lockType = from.lockType;
    to.ID = from.ID;
    to.pos = from.pos;
    return &to;
}

}  // namespace game
