#pragma once
// A camera looking down its local +z axis. Orthographic by default: the view
// is 2 x orthographicSize world units high and as wide as the screen's aspect.
// Screen points are pixels with the origin at the bottom-left; z is the
// distance in front of the camera. The main camera is the one on the object
// tagged "MainCamera".
#include "engine/core/Behaviour.h"
#include "engine/math/Vector.h"
#include "engine/ui/ICanvasCamera.h"

namespace eng {

class Camera : public Behaviour, public ICanvasCamera {
public:
    // The camera's mapping frozen for many points (one frame's worth).
    struct Projection {
        Vector3 position;
        Quaternion inverseRotation;
        Rect pixels;
        bool orthographic = true;
        float unitsPerPixel = 0;  // orthographic
        float tanHalfFov = 0;     // perspective: half height per unit of distance
        Vector3 WorldToScreen(Vector3 world) const;
    };

    Camera() = default;
    Camera(const Camera&) = default;

    bool orthographic = true;
    float orthographicSize = 5;
    float fieldOfView = 60;  // vertical, in degrees, when not orthographic
    float depth = 0;
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000;
    Color backgroundColor{0.19f, 0.30f, 0.47f, 1};
    // The viewport as fractions of the screen.
    Rect rect{0, 0, 1, 1};

    // The enabled camera on the active object tagged "MainCamera", or null.
    static Camera* Main();

    // The viewport in screen pixels.
    Rect PixelRect() const;
    float Aspect() const;
    // World units per screen pixel at distance z (z is ignored when orthographic).
    float UnitsPerPixel(float z) const;

    Projection Snapshot() const;
    Vector3 WorldToScreenPoint(Vector3 world) const override;
    Vector3 ScreenToWorldPoint(Vector3 screen) const override;
    float OrthographicSize() const override { return orthographicSize; }
    float Depth() const override { return depth; }
};

}  // namespace eng
