/*
 * Computes a canvas scale factor from the screen size.
 */
#include "engine/ui/CanvasScaler.h"

#include <cmath>

namespace eng {

float CanvasScaler::ScaleFactorFor(Vector2 screen) const {
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || screen.x <= 0 || screen.y <= 0) return 1;
    float w = std::log2(screen.x / referenceResolution.x);
    float h = std::log2(screen.y / referenceResolution.y);
    // Against 1920x1080, a 3840x1080 screen gives w 1 and h 0; a match of 0.5 yields 2^0.5, about
    // 1.41.
    return std::exp2(w + (h - w) * matchWidthOrHeight);
}

}  // namespace eng
