#pragma once
// A button: onClick fires when a press that began on it is released over it
// with no drag begun, while it and its groups are interactable at both ends.
#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"

namespace eng {

class Button : public Selectable, public IPointerClickHandler {
public:
    Event<> onClick;

    void OnPointerClick(PointerEventData& e) override;
    void VisitRefs(RefVisitor& v) override {
        Selectable::VisitRefs(v);
        onClick.VisitRefs(v);
    }
};

}  // namespace eng
