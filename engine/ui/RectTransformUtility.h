#pragma once
// Conversions between screen pixels (origin bottom-left) and rect space. A
// null camera means an overlay canvas, whose world units are screen pixels.
#include "engine/math/Vector.h"
#include "engine/ui/ICanvasCamera.h"
#include "engine/ui/RectTransform.h"

namespace eng::RectTransformUtility {

// True when the point lies inside the rect as drawn (rotation and scale included).
bool RectangleContainsScreenPoint(const RectTransform* rect, Vector2 screenPoint, const ICanvasCamera* camera = nullptr);
// The point in the rect's local space where the screen ray meets its plane;
// false when the ray runs along the plane or the rect is scaled flat.
bool ScreenPointToLocalPointInRectangle(const RectTransform* rect, Vector2 screenPoint, const ICanvasCamera* camera,
                                        Vector2& localPoint);
bool ScreenPointToWorldPointInRectangle(const RectTransform* rect, Vector2 screenPoint, const ICanvasCamera* camera,
                                        Vector3& worldPoint);
Vector2 WorldToScreenPoint(const ICanvasCamera* camera, Vector3 worldPoint);

// Corners 0..3 (as GetWorldCorners) in screen pixels.
void ScreenCorners(const RectTransform* rect, const ICanvasCamera* camera, Vector2 out[4]);
// Inside the convex quad a-b-c-d, edges included; a flat quad contains nothing.
bool QuadContains(const Vector2 quad[4], Vector2 p);

}  // namespace eng::RectTransformUtility
