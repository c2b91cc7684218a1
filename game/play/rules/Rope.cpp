#include "game/play/rules/Rope.h"

#include "game/play/board/Card.h"
#include "game/play/rules/CordLock.h"

namespace game {

void Rope::SetCards(const eng::Ref<CordLock>& cordLockA, const eng::Ref<CordLock>& cordLockB) {
    A = cordLockA;
    B = cordLockB;
    A->rope = this;
    B->rope = this;
    Curvature = -40;
}

Card* Rope::GetOtherCard(const CordLock* cordLock) const {
    const CordLock* other = cordLock == A.Get() ? B.Get() : A.Get();
    return other ? other->card.Get() : nullptr;
}

void Rope::Hide() { GetGameObject()->SetActive(false); }

void Rope::VisitRefs(eng::RefVisitor& v) {
    v(A);
    v(B);
}

}  // namespace game
