#pragma once
// Clips the drawing and the hits of its children to the shape of the graphic
// on the same object (its rect); showMaskGraphic = false hides that graphic
// but keeps it hittable. Without an enabled graphic it clips nothing.
#include "engine/core/Behaviour.h"
#include "engine/ui/EventInterfaces.h"

namespace eng {

class Mask : public Behaviour, public ICanvasRaycastFilter {
public:
    bool showMaskGraphic = true;

    // Has an enabled graphic to clip with.
    bool MaskEnabled() const;
    bool IsRaycastLocationValid(Vector2 screenPoint, const ICanvasCamera* eventCamera) override;
};

}  // namespace eng
