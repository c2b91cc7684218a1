/*
 * Maps between world space and screen pixels within the viewport given by `rect`. Both directions
 * depend on how many world units one pixel covers at a given depth, and measure x and y from the
 * viewport's centre. Snapshot freezes the values WorldToScreen needs, while ScreenToWorldPoint
 * reads the camera afresh on each call.
 */
#include "engine/render/Camera.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/UiScreen.h"

namespace eng {

Camera* Camera::Main() {
    auto go = GameObject::FindWithTag("MainCamera");
    if (!go) return nullptr;
    for (auto& c : go->Components())
        if (auto* cam = dynamic_cast<Camera*>(c.get()); cam && cam->IsActiveAndEnabled()) return cam;
    return nullptr;
}

Rect Camera::PixelRect() const {
    Vector2 screen = ui::ScreenSize();
    return {rect.x * screen.x, rect.y * screen.y, rect.width * screen.x, rect.height * screen.y};
}

float Camera::Aspect() const {
    Rect r = PixelRect();
    return r.height > 0 ? r.width / r.height : 1;
}

float Camera::UnitsPerPixel(float z) const {
    Rect r = PixelRect();
    if (r.height <= 0) return 0;
    // Half the view height is fixed when orthographic and grows with z in perspective. Size 5 on a
    // viewport 1000 pixels high gives 2 * 5 / 1000 = 0.01 units per pixel.
    float halfHeight = orthographic ? orthographicSize : z * std::tan(fieldOfView * 0.5f * 3.14159265358979f / 180);
    return 2 * halfHeight / r.height;
}

Camera::Projection Camera::Snapshot() const {
    const Transform* t = GetTransform();
    Projection p;
    p.position = t->Position();
    p.inverseRotation = Quaternion::Inverse(t->Rotation());
    p.pixels = PixelRect();
    p.orthographic = orthographic;
    p.unitsPerPixel = p.pixels.height > 0 ? 2 * orthographicSize / p.pixels.height : 0;
    p.tanHalfFov = std::tan(fieldOfView * 0.5f * 3.14159265358979f / 180);
    return p;
}

Vector3 Camera::Projection::WorldToScreen(Vector3 world) const {
    Vector3 local = inverseRotation * (world - position);
    float upp = orthographic ? unitsPerPixel
                             : (pixels.height > 0 ? 2 * local.z * tanHalfFov / pixels.height : 0);
    // A viewport without height, or a perspective point at depth 0, has no usable scale; the
    // centre is returned instead of dividing by zero.
    if (upp == 0) return {pixels.x + pixels.width / 2, pixels.y + pixels.height / 2, local.z};
    return {pixels.x + pixels.width / 2 + local.x / upp, pixels.y + pixels.height / 2 + local.y / upp, local.z};
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const { return Snapshot().WorldToScreen(world); }

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
    const Transform* t = GetTransform();
    Rect r = PixelRect();
    float upp = UnitsPerPixel(screen.z);
    // Reverses WorldToScreen step by step: pixels from the centre, then world units, then rotation
    // and position.
    Vector3 local{(screen.x - r.x - r.width / 2) * upp, (screen.y - r.y - r.height / 2) * upp, screen.z};
    return t->Position() + t->Rotation() * local;
}

}  // namespace eng
