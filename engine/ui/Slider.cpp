/*
 * Keeps a value within a range and shows it through the anchors of a fill and a handle rect.
 * Pointer input is turned into a fraction of the track's width and goes through the same setter as
 * code, so clamping, visuals and the change event behave alike.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/RectTransformUtility.h"

namespace eng {

float Slider::Clamp(float v) const {
    // NaN would pass through std::clamp, so it is replaced first. The bounds are then ordered,
    // because std::clamp needs lo <= hi and minValue may be the larger.
    if (std::isnan(v)) v = minValue;
    float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    v = std::clamp(v, lo, hi);
    if (wholeNumbers) v = std::round(v);
    return v;
}

void Slider::SetValue(float v) {
    float next = Clamp(v);
    if (next == value) return;
    value = next;
    UpdateVisuals();
    onValueChanged.Invoke(value);
}

void Slider::SetValueWithoutNotify(float v) {
    value = Clamp(v);
    UpdateVisuals();
}

float Slider::NormalizedValue() const {
    if (maxValue == minValue) return 0;
    // Also works for a reversed range: 4 between 10 and 0 gives -6 / -10 = 0.6.
    return std::clamp((value - minValue) / (maxValue - minValue), 0.f, 1.f);
}

void Slider::SetNormalizedValue(float n) { SetValue(minValue + (maxValue - minValue) * std::clamp(n, 0.f, 1.f)); }

void Slider::Awake() {
    Selectable::Awake();
    // Brings the initial value into range without firing the event.
    value = Clamp(value);
    UpdateVisuals();
}

void Slider::UpdateVisuals() {
    float n = NormalizedValue();
    if (RectTransform* fill = fillRect.Get()) {
        // Only the horizontal anchors change: the fill spans 0 to n, while the handle has both at
        // n and so keeps its width.
        fill->SetAnchors({0, fill->AnchorMin().y}, {n, fill->AnchorMax().y});
    }
    if (RectTransform* handle = handleRect.Get()) {
        handle->SetAnchors({n, handle->AnchorMin().y}, {n, handle->AnchorMax().y});
    }
}

void Slider::SetFromPointer(const PointerEventData& e) {
    if (!IsInteractable()) return;
    const RectTransform* area = nullptr;
    // The handle's anchors are fractions of its parent, so that parent is the track to measure
    // against; the fill's parent and then this rect stand in for it.
    if (RectTransform* h = handleRect.Get()) area = dynamic_cast<const RectTransform*>(h->Parent());
    if (!area)
        if (RectTransform* f = fillRect.Get()) area = dynamic_cast<const RectTransform*>(f->Parent());
    if (!area) area = dynamic_cast<const RectTransform*>(GetTransform());
    Vector2 local;
    if (!area || !RectTransformUtility::ScreenPointToLocalPointInRectangle(area, e.position, e.pressEventCamera, local))
        return;
    Rect r = area->GetRect();
    if (r.width <= 0) return;
    // Local x counts from the pivot, so the left edge is subtracted: in a rect of 200 with a
    // central pivot, x = 50 gives 150 / 200 = 0.75.
    SetNormalizedValue((local.x - r.x) / r.width);
}

void Slider::OnPointerDown(PointerEventData& e) {
    Selectable::OnPointerDown(e);
    SetFromPointer(e);
}

void Slider::OnDrag(PointerEventData& e) { SetFromPointer(e); }

}  // namespace eng
