#pragma once
// A chain lock: the small locks that close the board list after it.
#include "engine/containers/List.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "game/play/board/LockType.h"
#include "game/play/rules/SmallLock.h"

namespace game {

class Lock : public eng::Behaviour {
public:
    eng::List<eng::Ref<SmallLock>> smallLocks;
    LockType lockType = LockType::Suit;  // the type of the first small lock
    int ID = 0;                          // index in the chain locks of the level
    bool isComplete = false;             // every small lock is open
    bool isHide = false;
    bool isSwiperRemove = false;         // the card sweeper carried it away

    void VisitRefs(eng::RefVisitor& v) override {
        for (auto& s : smallLocks) v(s);
    }
};

}  // namespace game
