#include "engine/ui/Mask.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransformUtility.h"

namespace eng {

bool Mask::MaskEnabled() const {
    if (!IsActiveAndEnabled()) return false;
    auto g = GetComponent<Graphic>();
    return g && g->Enabled();
}

bool Mask::IsRaycastLocationValid(Vector2 screenPoint, const ICanvasCamera* eventCamera) {
    if (!MaskEnabled()) return true;
    return RectTransformUtility::RectangleContainsScreenPoint(dynamic_cast<RectTransform*>(GetTransform()), screenPoint,
                                                              eventCamera);
}

bool RectMask2D::IsRaycastLocationValid(Vector2 screenPoint, const ICanvasCamera* eventCamera) {
    if (!IsActiveAndEnabled()) return true;
    return RectTransformUtility::RectangleContainsScreenPoint(dynamic_cast<RectTransform*>(GetTransform()), screenPoint,
                                                              eventCamera);
}

}  // namespace eng
