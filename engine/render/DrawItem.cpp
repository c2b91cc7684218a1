/*
 * Derives the upright bounding rect and the turn angle of an item from its four projected corners.
 */
#include "engine/render/DrawItem.h"

#include <algorithm>
#include <cmath>

namespace eng {

Rect DrawItem::Bounds() const {
    float x0 = quad[0].x, x1 = quad[0].x, y0 = quad[0].y, y1 = quad[0].y;
    for (int i = 1; i < 4; ++i) {
        x0 = std::min(x0, quad[i].x), x1 = std::max(x1, quad[i].x);
        y0 = std::min(y0, quad[i].y), y1 = std::max(y1, quad[i].y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

float DrawItem::Rotation() const {
    Vector2 d = quad[3] - quad[0];
    if (d.x == 0 && d.y == 0) return 0;
    float deg = std::atan2(d.y, d.x) * 180 / 3.14159265358979f;
    if (deg < 0) deg += 360;
    // Rounding noise such as -0.001 became 359.999 above, so it reads as unrotated.
    return deg >= 359.995f ? 0 : deg;
}

}  // namespace eng
