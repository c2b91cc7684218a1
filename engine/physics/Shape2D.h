#pragma once
// A collider's outline in world space: a polygon (boxes and polygons, their
// corners already transformed) or a circle. Point and overlap tests treat the
// outline as part of the shape, within a small tolerance relative to its size.
#include <vector>

#include "engine/math/Vector.h"

namespace eng {

struct Shape2D {
    enum class Kind { Polygon, Circle };
    Kind kind = Kind::Polygon;
    std::vector<Vector2> points;  // polygon corners in order (either winding)
    Vector2 center;               // circle
    float radius = 0;
    Vector2 min, max;             // bounding box
    float tolerance = 0;

    static Shape2D Polygon(std::vector<Vector2> corners);
    static Shape2D Circle(Vector2 center, float radius);

    bool IsEmpty() const { return kind == Kind::Polygon && points.size() < 3; }
    bool Contains(Vector2 p) const;
    bool Overlaps(const Shape2D& other) const;
};

}  // namespace eng
