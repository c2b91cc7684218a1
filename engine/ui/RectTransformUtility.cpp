/*
 * Projects a rect's corners to the screen for hit tests, and casts screen points back onto a rect
 * for pointer input. The way back builds a ray, meets it with the plane spanned by the rect's
 * local x and y axes, then expresses the hit in those axes. Out parameters are written only on
 * success.
 */
#include "engine/ui/RectTransformUtility.h"

#include <cmath>

namespace eng::RectTransformUtility {

namespace {
float Cross2(Vector2 a, Vector2 b) { return a.x * b.y - a.y * b.x; }

// The screen point's ray in world space.
void ScreenRay(Vector2 screen, const ICanvasCamera* camera, Vector3& origin, Vector3& direction) {
    if (!camera) {
        origin = {screen.x, screen.y, 0};
        direction = {0, 0, 1};
        return;
    }
    origin = camera->ScreenToWorldPoint({screen.x, screen.y, 0});
    // The difference of the points at depth 0 and depth 1, not normalised; the plane solve divides
    // by this length, so the hit doesn't depend on it.
    direction = camera->ScreenToWorldPoint({screen.x, screen.y, 1}) - origin;
}
}  // namespace

Vector2 WorldToScreenPoint(const ICanvasCamera* camera, Vector3 worldPoint) {
    if (!camera) return {worldPoint.x, worldPoint.y};
    Vector3 s = camera->WorldToScreenPoint(worldPoint);
    return {s.x, s.y};
}

void ScreenCorners(const RectTransform* rect, const ICanvasCamera* camera, Vector2 out[4]) {
    Vector3 w[4];
    rect->GetWorldCorners(w);
    for (int i = 0; i < 4; ++i) out[i] = WorldToScreenPoint(camera, w[i]);
}

bool QuadContains(const Vector2 q[4], Vector2 p) {
    // The cross product of the diagonals is twice the signed area: a unit square listed
    // bottom-left, top-left, top-right, bottom-right gives -2. Its sign gives the winding, which a
    // mirrored rect reverses, so the edge tests below work for both.
    float area = Cross2(q[2] - q[0], q[3] - q[1]);
    if (std::fabs(area) < 1e-6f) return false;
    float sign = area > 0 ? 1.f : -1.f;
    // Relative tolerance so points on an edge count as inside.
    const float eps = 1e-4f * std::fabs(area);
    for (int i = 0; i < 4; ++i) {
        Vector2 a = q[i], b = q[(i + 1) % 4];
        if (sign * Cross2(b - a, p - a) < -eps) return false;
    }
    return true;
}

bool RectangleContainsScreenPoint(const RectTransform* rect, Vector2 screenPoint, const ICanvasCamera* camera) {
    if (!rect) return false;
    Vector2 q[4];
    ScreenCorners(rect, camera, q);
    return QuadContains(q, screenPoint);
}

bool ScreenPointToWorldPointInRectangle(const RectTransform* rect, Vector2 screenPoint, const ICanvasCamera* camera,
                                        Vector3& worldPoint) {
    if (!rect) return false;
    // Must run before the matrix is read, so that pending anchored positions of the rect and its
    // ancestors are in it.
    rect->SyncChain();
    Matrix4x4 m = rect->LocalToWorld();
    Vector3 o = m.MultiplyPoint({0, 0, 0});
    Vector3 normal = Vector3::Cross(m.MultiplyVector({1, 0, 0}), m.MultiplyVector({0, 1, 0}));
    if (normal.Magnitude() < 1e-12f) return false;
    Vector3 ro, rd;
    ScreenRay(screenPoint, camera, ro, rd);
    float denom = Vector3::Dot(rd, normal);
    if (std::fabs(denom) < 1e-12f) return false;
    float t = Vector3::Dot(o - ro, normal) / denom;
    worldPoint = ro + rd * t;
    return true;
}

bool ScreenPointToLocalPointInRectangle(const RectTransform* rect, Vector2 screenPoint, const ICanvasCamera* camera,
                                        Vector2& localPoint) {
    Vector3 hit;
    if (!ScreenPointToWorldPointInRectangle(rect, screenPoint, camera, hit)) return false;
    // Solve hit - origin = a * ex + b * ey in the rect's own axes (works with
    // non-uniform parent scale and a flat z scale).
    Matrix4x4 m = rect->LocalToWorld();
    Vector3 o = m.MultiplyPoint({0, 0, 0});
    Vector3 ex = m.MultiplyVector({1, 0, 0}), ey = m.MultiplyVector({0, 1, 0});
    Vector3 d = hit - o;
    // Dot products turn the three equations into a 2x2 system that also holds for skewed axes.
    // With ex = (2,0,0), ey = (0,3,0) and d = (4,6,0), det is 36, r1 is 8 and r2 is 18, giving (2,
    // 2).
    float g11 = Vector3::Dot(ex, ex), g12 = Vector3::Dot(ex, ey), g22 = Vector3::Dot(ey, ey);
    float det = g11 * g22 - g12 * g12;
    if (std::fabs(det) < 1e-12f) return false;
    float r1 = Vector3::Dot(ex, d), r2 = Vector3::Dot(ey, d);
    localPoint = {(r1 * g22 - r2 * g12) / det, (g11 * r2 - g12 * r1) / det};
    return true;
}

}  // namespace eng::RectTransformUtility
