/*
 * Builds world outlines and tests them against points and each other. The factories also store a
 * bounding box and a tolerance, with which Contains and Overlaps reject distant cases before the
 * exact tests. Polygons are handled edge by edge, SegmentDistance measuring closeness and
 * SegmentsMeet finding crossings, so neither winding nor convexity matters.
 */
#include "engine/physics/Shape2D.h"

#include <algorithm>
#include <cmath>

namespace eng {
namespace {
// Relative to the shape's extent, so the edge stays inclusive at any scale.
constexpr float kRelativeTolerance = 1e-5f;

// Positive when b lies counter-clockwise of a, negative when clockwise, zero when they are
// parallel.
float Cross(Vector2 a, Vector2 b) { return a.x * b.y - a.y * b.x; }
float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }

float SegmentDistance(Vector2 p, Vector2 a, Vector2 b) {
    Vector2 ab = b - a;
    float len2 = Dot(ab, ab);
    // t is the nearest position along the segment, clamped to its ends: from (0,0) to (4,0), the
    // point (6,0) gives 1.5, clamped to 1, hence distance 2. Repeated corners make an edge of no
    // length, which is treated as the point a instead of dividing by zero.
    float t = len2 > 0 ? std::clamp(Dot(p - a, ab) / len2, 0.f, 1.f) : 0.f;
    return Vector2::Distance(p, a + ab * t);
}

bool SegmentsMeet(Vector2 a, Vector2 b, Vector2 c, Vector2 d, float tol) {
    float d1 = Cross(b - a, c - a), d2 = Cross(b - a, d - a);
    float d3 = Cross(d - c, a - c), d4 = Cross(d - c, b - c);
    // A true crossing has c and d strictly on opposite sides of ab, and a and b on opposite sides
    // of cd. Touching ends and overlapping parallel segments give zeros here and are caught by the
    // distances below.
    if (((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0))) return true;
    return SegmentDistance(c, a, b) <= tol || SegmentDistance(d, a, b) <= tol || SegmentDistance(a, c, d) <= tol ||
           SegmentDistance(b, c, d) <= tol;
}

bool BoxesOverlap(const Shape2D& a, const Shape2D& b, float tol) {
    return a.min.x <= b.max.x + tol && b.min.x <= a.max.x + tol && a.min.y <= b.max.y + tol &&
           b.min.y <= a.max.y + tol;
}
}  // namespace

Shape2D Shape2D::Polygon(std::vector<Vector2> corners) {
    Shape2D s;
    s.kind = Kind::Polygon;
    s.points = std::move(corners);
    if (s.points.empty()) return s;
    s.min = s.max = s.points.front();
    for (Vector2 p : s.points) {
        s.min = {std::min(s.min.x, p.x), std::min(s.min.y, p.y)};
        s.max = {std::max(s.max.x, p.x), std::max(s.max.y, p.y)};
    }
    // The floor of 1e-3 keeps the tolerance above zero for tiny shapes. A 10 x 2 box gets 1e-4.
    s.tolerance = kRelativeTolerance * std::max({s.max.x - s.min.x, s.max.y - s.min.y, 1e-3f});
    return s;
}

Shape2D Shape2D::Circle(Vector2 center, float radius) {
    Shape2D s;
    s.kind = Kind::Circle;
    s.center = center;
    // A negative radius would put min above max and make the box test reject everything.
    s.radius = std::fabs(radius);
    s.min = {center.x - s.radius, center.y - s.radius};
    s.max = {center.x + s.radius, center.y + s.radius};
    s.tolerance = kRelativeTolerance * std::max(2 * s.radius, 1e-3f);
    return s;
}

bool Shape2D::Contains(Vector2 p) const {
    if (IsEmpty()) return false;
    if (p.x < min.x - tolerance || p.x > max.x + tolerance || p.y < min.y - tolerance || p.y > max.y + tolerance)
        return false;
    if (kind == Kind::Circle) return Vector2::Distance(p, center) <= radius + tolerance;
    // Crossing number for the inside, distance for the outline itself; this
    // also serves concave polygons.
    bool inside = false;
    const size_t n = points.size();
    // j trails i and starts at the last corner, so the closing edge is included.
    for (size_t i = 0, j = n - 1; i < n; j = i++) {
        Vector2 a = points[j], b = points[i];
        if (SegmentDistance(p, a, b) <= tolerance) return true;
        // Each edge crossed by a ray from p towards +x flips `inside`. In the square from 0 to 2,
        // the point (1,1) crosses only the right edge and ends up inside. Comparing with > on both
        // ends counts a corner the outline passes through once, and skips level edges, whose a.y -
        // b.y would be a zero divisor.
        if ((b.y > p.y) != (a.y > p.y) && p.x < (a.x - b.x) * (p.y - b.y) / (a.y - b.y) + b.x) inside = !inside;
    }
    return inside;
}

bool Shape2D::Overlaps(const Shape2D& o) const {
    if (IsEmpty() || o.IsEmpty()) return false;
    float tol = std::max(tolerance, o.tolerance);
    if (!BoxesOverlap(*this, o, tol)) return false;
    if (kind == Kind::Circle && o.kind == Kind::Circle)
        return Vector2::Distance(center, o.center) <= radius + o.radius + tol;
    if (kind == Kind::Circle || o.kind == Kind::Circle) {
        const Shape2D& c = kind == Kind::Circle ? *this : o;
        const Shape2D& poly = kind == Kind::Circle ? o : *this;
        // This catches a circle lying deep inside the polygon, too far from any edge for the loop
        // below.
        if (poly.Contains(c.center)) return true;
        const size_t n = poly.points.size();
        for (size_t i = 0, j = n - 1; i < n; j = i++)
            if (SegmentDistance(c.center, poly.points[j], poly.points[i]) <= c.radius + tol) return true;
        return false;
    }
    // Two simple polygons meet when their outlines cross or one holds a corner of the other.
    const size_t n = points.size(), m = o.points.size();
    for (size_t i = 0, j = n - 1; i < n; j = i++)
        for (size_t k = 0, l = m - 1; k < m; l = k++)
            if (SegmentsMeet(points[j], points[i], o.points[l], o.points[k], tol)) return true;
    // With no outlines meeting, the shapes are either apart or one lies wholly within the other,
    // so a single corner of each settles it.
    return Contains(o.points.front()) || o.Contains(points.front());
}

}  // namespace eng
