#pragma once
// Base of the controls. Interactable when its own flag and every enclosing
// canvas group allow it. Its target graphic is tinted while pressed
// (0.78 grey) or not interactable (0.78 grey at alpha 0.5); the graphic's
// `color` itself never changes.
#include "engine/core/Behaviour.h"
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/Graphic.h"

namespace eng {

class Selectable : public Behaviour, public IPointerDownHandler, public IPointerUpHandler {
public:
    struct ColorBlock {
        Color normalColor{1, 1, 1, 1};
        Color pressedColor{0.78f, 0.78f, 0.78f, 1};
        Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    };

    bool interactable = true;
    Ref<Graphic> targetGraphic;
    ColorBlock colors;

    bool IsInteractable() const;
    // The tint its state asks for now.
    Color CurrentTint() const;

    void Awake() override;
    void LateUpdate() override;
    void OnDisable() override;
    void OnPointerDown(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;
    void VisitRefs(RefVisitor& v) override { v(targetGraphic); }

protected:
    void ApplyTint();
    // Interactable when the press began.
    bool pressedInteractable = false;
};

}  // namespace eng
