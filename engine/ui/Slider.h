#pragma once
// A slider from minValue to maxValue (left to right). SetValue clamps (and
// rounds with wholeNumbers) and fires onValueChanged when the value changes;
// pressing or dragging on it sets the value under the pointer.
#include "engine/core/Event.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

namespace eng {

class Slider : public Selectable, public IDragHandler {
public:
    float minValue = 0;
    float maxValue = 1;
    bool wholeNumbers = false;
    Ref<RectTransform> fillRect;
    Ref<RectTransform> handleRect;
    Event<float> onValueChanged;

    float Value() const { return value; }
    void SetValue(float v);
    void SetValueWithoutNotify(float v);
    float NormalizedValue() const;
    void SetNormalizedValue(float n);

    void Awake() override;
    void OnPointerDown(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void VisitRefs(RefVisitor& v) override {
        Selectable::VisitRefs(v);
        v(fillRect);
        v(handleRect);
        onValueChanged.VisitRefs(v);
    }

private:
    float Clamp(float v) const;
    void UpdateVisuals();
    void SetFromPointer(const PointerEventData& e);
    float value = 0;
};

}  // namespace eng
