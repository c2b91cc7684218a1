#pragma once
// A 2D collider: a shape on its object, following the object's world
// transform (position, rotation and scale, parents included). Point queries
// and contacts consider it while it is enabled and its object is active.
#include "engine/core/Behaviour.h"
#include "engine/math/Vector.h"
#include "engine/physics/Shape2D.h"

namespace eng {

class Rigidbody2D;

class Collider2D : public Behaviour {
public:
    Collider2D();
    Collider2D(const Collider2D& other);
    ~Collider2D() override;

    // Centre of the shape in the object's local space.
    Vector2 offset;
    // Triggers raise OnTriggerEnter2D/Exit2D instead of the collision hooks.
    bool isTrigger = false;

    // The outline in world space, from the object's current transform.
    Shape2D WorldShape() const;
    bool OverlapPoint(Vector2 worldPoint) const;
    // Enabled, on an active object, and neither it nor its object marked for destruction.
    bool IsQueryable() const;
    // The nearest body on the object or an ancestor (null: static).
    Ref<Rigidbody2D> AttachedRigidbody() const;

protected:
    virtual Shape2D LocalShape(const Matrix4x4& localToWorld) const = 0;
};

}  // namespace eng
