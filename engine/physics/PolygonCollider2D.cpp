/*
 * Maps `points`, in their given order, into a world polygon; Shape2D deals with too few points.
 */
#include "engine/physics/PolygonCollider2D.h"

namespace eng {

Shape2D PolygonCollider2D::LocalShape(const Matrix4x4& m) const {
    std::vector<Vector2> corners;
    corners.reserve(points.size());
    for (Vector2 p : points) corners.push_back(m.MultiplyPoint(Vector3(offset + p)).XY());
    return Shape2D::Polygon(std::move(corners));
}

}  // namespace eng
