#pragma once
#include "engine/physics/Collider2D.h"

namespace eng {

// A rectangle of `size` centred at `offset` in the object's local space.
class BoxCollider2D : public Collider2D {
public:
    Vector2 size{1, 1};

protected:
    Shape2D LocalShape(const Matrix4x4& localToWorld) const override;
};

}  // namespace eng
