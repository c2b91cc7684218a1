/*
 * Builds the world circle from the transformed centre and the transformed unit axes.
 */
#include "engine/physics/CircleCollider2D.h"

#include <algorithm>

namespace eng {

Shape2D CircleCollider2D::LocalShape(const Matrix4x4& m) const {
    Vector2 c = m.MultiplyPoint(Vector3(offset)).XY();
    // Axis lengths ignore rotation and mirroring: scale (2, -3) turns radius 0.5 into 1.5.
    float sx = m.MultiplyVector({1, 0, 0}).XY().Magnitude();
    float sy = m.MultiplyVector({0, 1, 0}).XY().Magnitude();
    return Shape2D::Circle(c, radius * std::max(sx, sy));
}

}  // namespace eng
