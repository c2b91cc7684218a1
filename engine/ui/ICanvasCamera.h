#pragma once
// What canvases and the event system need from a camera. The renderer's
// Camera implements it; a Camera or World canvas names one as its worldCamera.
#include "engine/math/Vector.h"

namespace eng {

class Object;

class ICanvasCamera {
public:
    virtual ~ICanvasCamera() = default;
    // Half the view's height in world units.
    virtual float OrthographicSize() const = 0;
    // Cameras draw in ascending depth.
    virtual float Depth() const = 0;
    // Screen pixels, origin bottom-left; z is the distance in front of the camera.
    virtual Vector3 WorldToScreenPoint(Vector3 world) const = 0;
    virtual Vector3 ScreenToWorldPoint(Vector3 screen) const = 0;
};

// The camera interface of an object (a component implementing it), or null.
ICanvasCamera* AsCanvasCamera(Object* object);
// The camera on the object tagged "MainCamera", or null.
ICanvasCamera* MainCanvasCamera();

}  // namespace eng
