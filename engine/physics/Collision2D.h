#pragma once
// What a contact hook receives. Seen from the receiving object: `collider`,
// `rigidbody` and `gameObject` are the other side's, `otherCollider` and
// `otherRigidbody` its own. A side destroyed before its exit reads null.
#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace eng {

struct Collision2D {
    Ref<Collider2D> collider;
    Ref<Collider2D> otherCollider;
    Ref<Rigidbody2D> rigidbody;
    Ref<Rigidbody2D> otherRigidbody;
    Ref<GameObject> gameObject;
};

// Mixed into a Behaviour to receive the contacts of colliders on its object.
// The hooks reach every such behaviour of an active object, in component
// order, whether or not the behaviour is enabled.
class ContactHandler2D {
public:
    virtual ~ContactHandler2D() = default;
    virtual void OnCollisionEnter2D(const Collision2D& /*collision*/) {}
    virtual void OnCollisionExit2D(const Collision2D& /*collision*/) {}
    virtual void OnTriggerEnter2D(const Ref<Collider2D>& /*other*/) {}
    virtual void OnTriggerExit2D(const Ref<Collider2D>& /*other*/) {}
};

}  // namespace eng
