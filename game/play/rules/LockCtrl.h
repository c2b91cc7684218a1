#pragma once
// The chain locks of a level: built from the level file, the lock in force,
// the completed ones kept for undo, and the cuts in progress.
#include <vector>

#include "engine/containers/List.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/math/Vector.h"
#include "game/play/rules/Lock.h"

namespace game {

class Card;
struct PushConfigTest;

class LockCtrl : public eng::Behaviour {
public:
    // The registered controller; a bare one is created when none is.
    static LockCtrl* GetInstance();

    eng::Ref<eng::GameObject> preLock, preSmallLock;  // templates
    eng::List<eng::Ref<Lock>> bigLocks;               // in creation order; ID is the index
    std::vector<eng::Ref<Lock>> bigLocksStack;        // completed locks, the latest last
    eng::Ref<Lock> currentBigLock;                    // the only lock played cards reach
    eng::Vector2 removeSLPos;
    bool isCutingLock = false;  // a card is flying into a small lock
    int isCutingLockCount = 0;
    eng::Ref<eng::GameObject> lockHUICHEN;  // the dust of a cut

    // The lock of board list lockID with its small locks, appended to bigLocks.
    Lock* GenerateLock(const PushConfigTest& level, int lockID);
    SmallLock* GenerateSmallLock(Lock* lock);
    // Locks or frees the list behind every lock; behavior 1 (after a completion)
    // lets a complete lock advance the current one, -1 follows an undo.
    void LockFunction(int behavior);
    void IsBigLocksHide();
    // Undo of the completion that card brought.
    void RevokeBigLock(Card* card);
    // Level end: every lock (and its cloud) goes.
    void LockClear();
    void CuttingLock();
    // A cut's card has landed; the board may scroll once no cut runs.
    void EndCuttingLock();
    static SmallLock* CopySmallLock(const SmallLock& from, SmallLock& to);
    static Lock* CopyLock(const Lock& from, Lock& to);

    void Awake() override;
    void OnDestroy() override;
    void VisitRefs(eng::RefVisitor& v) override {
        v(preLock);
        v(preSmallLock);
        for (auto& l : bigLocks) v(l);
        for (auto& l : bigLocksStack) v(l);
        v(currentBigLock);
        v(lockHUICHEN);
    }

private:
    static eng::Ref<LockCtrl> instance;
};

}  // namespace game
