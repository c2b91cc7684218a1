#pragma once
// A toggle: a click flips it; onValueChanged fires only when the value changes.
// Its graphic (the check mark) shows while it is on.
#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"

namespace eng {

class Toggle : public Selectable, public IPointerClickHandler {
public:
    Ref<Graphic> graphic;
    Event<bool> onValueChanged;

    bool IsOn() const { return isOn; }
    void SetIsOn(bool value);
    void SetIsOnWithoutNotify(bool value);

    void Awake() override;
    void OnPointerClick(PointerEventData& e) override;
    void VisitRefs(RefVisitor& v) override {
        Selectable::VisitRefs(v);
        v(graphic);
        onValueChanged.VisitRefs(v);
    }

private:
    void ShowMark();
    bool isOn = true;
};

}  // namespace eng
