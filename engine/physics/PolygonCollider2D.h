#pragma once
#include <vector>

#include "engine/physics/Collider2D.h"

namespace eng {

// A simple polygon (convex or not) through `points`, moved by `offset`.
// Fewer than three points hit nothing.
class PolygonCollider2D : public Collider2D {
public:
    std::vector<Vector2> points;

protected:
    Shape2D LocalShape(const Matrix4x4& localToWorld) const override;
};

}  // namespace eng
