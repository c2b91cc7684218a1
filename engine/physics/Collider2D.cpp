/*
 * Keeps each collider listed in the app's PhysicsWorld2D for as long as it lives, and answers
 * questions about its outline. WorldShape hands the current transform to the subclass's
 * LocalShape, and OverlapPoint builds that shape only after IsQueryable has passed.
 */
#include "engine/physics/Collider2D.h"

#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsWorld2D.h"

namespace eng {

Collider2D::Collider2D() { App::Current().Service<PhysicsWorld2D>().Register(this); }

// A copy is a separate object and has to enter itself in the world's list; a defaulted copy
// constructor would leave it out.
Collider2D::Collider2D(const Collider2D& other) : Behaviour(other), offset(other.offset), isTrigger(other.isTrigger) {
    App::Current().Service<PhysicsWorld2D>().Register(this);
}

Collider2D::~Collider2D() {
    // At shutdown the app or the world may be gone before the collider, and then there is no list
    // to leave.
    if (!App::Exists()) return;
    if (auto* world = App::Current().FindService<PhysicsWorld2D>()) world->Unregister(this);
}

Shape2D Collider2D::WorldShape() const {
    Transform* t = GetTransform();
    return LocalShape(t ? t->LocalToWorld() : Matrix4x4::TRS({}, Quaternion::Identity(), {1, 1, 1}));
}

bool Collider2D::OverlapPoint(Vector2 worldPoint) const { return IsQueryable() && WorldShape().Contains(worldPoint); }

bool Collider2D::IsQueryable() const {
    if (IsDead() || destroyMarked || !Enabled() || !owner || !owner->ActiveInHierarchy()) return false;
    // The walk covers the owner and its ancestors, so a mark on a parent already takes the
    // collider out.
    for (const GameObject* g = owner; g; g = g->Parent())
        if (g->IsDestroyMarked()) return false;
    return true;
}

Ref<Rigidbody2D> Collider2D::AttachedRigidbody() const {
    return owner ? owner->GetComponentInParent<Rigidbody2D>() : Ref<Rigidbody2D>();
}

}  // namespace eng
