/*
 * Turns the box into a world polygon, moving each corner separately so that rotation and uneven
 * scale carry through.
 */
#include "engine/physics/BoxCollider2D.h"

namespace eng {

Shape2D BoxCollider2D::LocalShape(const Matrix4x4& m) const {
    Vector2 h = size / 2;
    std::vector<Vector2> corners;
    corners.reserve(4);
    // The corners must follow the outline round, because Shape2D joins neighbours with edges.
    for (Vector2 c : {Vector2{-h.x, -h.y}, Vector2{-h.x, h.y}, Vector2{h.x, h.y}, Vector2{h.x, -h.y}})
        corners.push_back(m.MultiplyPoint(Vector3(offset + c)).XY());
    return Shape2D::Polygon(std::move(corners));
}

}  // namespace eng
