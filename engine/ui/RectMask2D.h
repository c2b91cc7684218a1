#pragma once
// Clips the drawing and the hits of its children to its rect.
#include "engine/core/Behaviour.h"
#include "engine/ui/EventInterfaces.h"

namespace eng {

class RectMask2D : public Behaviour, public ICanvasRaycastFilter {
public:
    bool IsRaycastLocationValid(Vector2 screenPoint, const ICanvasCamera* eventCamera) override;
};

}  // namespace eng
