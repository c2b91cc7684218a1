#pragma once
// The head or the tail piece of a chain lock: while it touches a small lock
// it follows that lock, above (head) or below (tail) it.
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collision2D.h"

namespace game {

class LockHeadTail : public eng::Behaviour, public eng::ContactHandler2D {
public:
    static constexpr float kHeadOffset = 96, kTailOffset = -69;

    eng::Ref<eng::GameObject> obj;
    int tailOrHead = 0;                   // 0 the piece above the chain, 1 the piece below
    eng::Ref<eng::GameObject> smallLock;  // the small lock it follows, or none

    void OnCollisionEnter2D(const eng::Collision2D& collision) override;
    void OnCollisionExit2D(const eng::Collision2D& collision) override;
    void Update() override;
    void VisitRefs(eng::RefVisitor& v) override {
        v(obj);
        v(smallLock);
    }
};

}  // namespace game
