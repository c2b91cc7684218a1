/*
 * Inverts a rectangle test, so a point inside the target misses the layer; with no target, or one
 * without a RectTransform, the layer is hit everywhere.
 */
#include "game/ui/GuidanceEventPenetrate.h"

#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

namespace game {

bool GuidanceEventPenetrate::IsRaycastLocationValid(eng::Vector2 screenPoint, const eng::ICanvasCamera* eventCamera) {
    if (!_targetImage) return true;
    auto* rect = dynamic_cast<eng::RectTransform*>(_targetImage->GetTransform());
    if (!rect) return true;
    return !eng::RectTransformUtility::RectangleContainsScreenPoint(rect, screenPoint, eventCamera);
}

}  // namespace game
