/*
 * Ties a card to a rope: AnchoredPosition carries the anchor point through world space into the
 * caller's space, and OtherCard passes this lock to the rope to get the card at the far end.
 */
#include "game/play/rules/CordLock.h"

#include "game/play/board/Card.h"
#include "game/play/rules/Rope.h"

namespace game {

Card* CordLock::OtherCard() const { return rope ? rope->GetOtherCard(this) : nullptr; }

eng::Vector2 CordLock::AnchoredPosition(eng::Transform* t) const {
    eng::Vector3 local{0, 0, 0};
    // Without lockRt the anchor is this object's own origin.
    if (lockRt) {
        const eng::Vector3 p = lockRt->GetTransform()->LocalPosition();
        local = {p.x, p.y, 0};
    }
    const eng::Vector3 world = GetTransform()->TransformPoint(local);
    // A null t yields the world position itself.
    const eng::Vector3 there = t ? t->InverseTransformPoint(world) : world;
    return {there.x, there.y};
}

eng::Vector3 CordLock::EulerAngles() const {
    eng::Transform* t = lockRt ? lockRt->GetTransform() : GetTransform();
    return t->Rotation().EulerAngles();
}

void CordLock::VisitRefs(eng::RefVisitor& v) {
    v(lockRt);
    v(card);
    v(rope);
}

}  // namespace game
