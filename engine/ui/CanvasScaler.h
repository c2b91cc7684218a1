#pragma once
// Scales a root canvas with the screen: factor = 2^lerp(log2(w / refW),
// log2(h / refH), matchWidthOrHeight), the match not clamped to [0, 1].
#include "engine/core/Behaviour.h"
#include "engine/math/Vector.h"

namespace eng {

class CanvasScaler : public Behaviour {
public:
    Vector2 referenceResolution{1920, 1080};
    float matchWidthOrHeight = 0;
    float referencePixelsPerUnit = 100;

    float ScaleFactorFor(Vector2 screen) const;
};

}  // namespace eng
