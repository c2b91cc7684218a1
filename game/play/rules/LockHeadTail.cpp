/*
 * Keeps an end piece of the chain at a fixed distance from the small lock it last touched:
 * contacts set or clear the target, and Update follows it.
 */
#include "game/play/rules/LockHeadTail.h"

namespace game {

void LockHeadTail::OnCollisionEnter2D(const eng::Collision2D& collision) {
    if (collision.gameObject && collision.gameObject->Tag() == "SmallLock") smallLock = collision.gameObject;
}

void LockHeadTail::OnCollisionExit2D(const eng::Collision2D& collision) {
    if (collision.gameObject && collision.gameObject == smallLock) smallLock.Reset();
}

void LockHeadTail::Update() {
    // A small lock switched off is let go without waiting for the contact to end.
    if (smallLock && !smallLock->ActiveInHierarchy()) smallLock.Reset();
    if (!smallLock) return;
    const eng::Vector3 at = smallLock->GetTransform()->LocalPosition();
    eng::Transform* t = GetTransform();
    // For a small lock at y = -50 the head sits at 46 and the tail at -119.
    if (tailOrHead == 0)
        t->SetLocalPosition({at.x, at.y + kHeadOffset, t->LocalPosition().z});
    else if (tailOrHead == 1)
        t->SetLocalPosition({at.x, at.y + kTailOffset, t->LocalPosition().z});
}

}  // namespace game
