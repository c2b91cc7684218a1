#pragma once
#include "engine/physics/Collider2D.h"

namespace eng {

// A circle of `radius` at `offset`. It stays round under scale: the radius
// grows by the larger of the object's world x and y scale.
class CircleCollider2D : public Collider2D {
public:
    float radius = 0.5f;

protected:
    Shape2D LocalShape(const Matrix4x4& localToWorld) const override;
};

}  // namespace eng
