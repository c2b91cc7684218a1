#pragma once
// A chain lock: the small locks that close the board list after it, with a
// head and a tail piece that hold the chain together, and the cloud over
// the list it closes.
#include <array>
#include <vector>

#include "engine/containers/List.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/math/Vector.h"
#include "engine/render/SpriteRenderer.h"
#include "game/play/board/LockType.h"
#include "game/play/rules/SmallLock.h"

namespace game {

class Card;

class Lock : public eng::Behaviour {
public:
    eng::Ref<eng::SpriteRenderer> lockImage, lockHeadImage, lockTailImage;  // head and tail are 2D bodies
    eng::List<eng::Ref<SmallLock>> smallLocks;         // top to bottom
    std::vector<eng::Ref<SmallLock>> removeSmallLocks;  // opened ones, the latest last
    std::vector<eng::Ref<Card>> removerevokeCardStack;  // the cards that opened them, same order
    LockType lockType = LockType::Suit;  // the type of the first small lock
    int ID = 0;                          // index in the chain locks of the level; guards list ID + 1
    int lockTailIndex = 0;
    eng::Vector2 pos;                    // home position on the board
    bool isComplete = false;             // every small lock is open, or the sweeper took it
    bool isHide = false;                 // beyond the tree marker of a scrolling board
    bool isSwiperRemove = false;         // the card sweeper carried it away
    eng::Ref<eng::GameObject> lockGrid;
    eng::Ref<eng::GameObject> cloud;     // over the locked list; destroyed with the lock
    // Slot heights of the closed small locks, by their count (x is 0).
    std::array<eng::Vector2, 5> smPos5{{{0, 148}, {0, 47.2f}, {0, -53.5f}, {0, -154.3f}, {0, -255}}};
    std::array<eng::Vector2, 4> smPos4{{{0, 114.05f}, {0, 13.1f}, {0, -87.4f}, {0, -187.1f}}};
    std::array<eng::Vector2, 3> smPos3{{{0, 65.55f}, {0, -35.2f}, {0, -135.8f}}};
    std::array<eng::Vector2, 2> smPos2{{{0, 18.05f}, {0, -82.2f}}};
    eng::Vector2 smPos1{0, -29.95f};
    int smActiveCount = 0;  // closed small locks, counted by FixSMPos

    // A board card was played: the first open-to-cut small lock it fits takes it.
    // True when a small lock took the card (its flight is then the cut's).
    bool LockHandle(Card* card);
    // The break of a small lock has ended: the lock completes when every small
    // lock is open. sequenceTime is how far the calling sequence has run; the
    // head and tail of a completed lock fade from its 1 s mark.
    void CheckLockComplete(Lock* lock, float sequenceTime);
    // Undo of the cut made by card.
    void RevokeSmallLock(Card* card);
    // The lowest small lock that exists and is closed, or null; smActiveCount
    // becomes 1 when one is found, else 0.
    SmallLock* GetLastActiveSmallLock();
    // The closed small locks move to the slots for their count over 0.5 s.
    void FixSMPos();
    // Whether the lock lies beyond the tree marker, and the white or grey look.
    void IsHide();
    // Whether card fits small lock sl (without the open-to-cut test).
    static bool Fits(const SmallLock& sl, const Card& card);

    void OnDestroy() override;
    void VisitRefs(eng::RefVisitor& v) override;
};

}  // namespace game
