/*
 * Derives a tint from the interactable state and the current press, and pushes it to the target
 * graphic. LateUpdate polls this, so a change in a flag, a group or a press needs no notification.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"

namespace eng {

bool Selectable::IsInteractable() const {
    return interactable && GroupStateOf(GetGameObject()).interactable;
}

Color Selectable::CurrentTint() const {
    // Checked first, so a control that is disabled while held shows the disabled tint.
    if (!IsInteractable()) return colors.disabledColor;
    EventSystem* es = EventSystem::Current();
    if (es && es->IsPressing(GetGameObject())) return colors.pressedColor;
    return colors.normalColor;
}

void Selectable::Awake() {
    if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
    ApplyTint();
}

void Selectable::ApplyTint() {
    if (Graphic* g = targetGraphic.Get()) g->SetTintColor(CurrentTint());
}

void Selectable::LateUpdate() { ApplyTint(); }

void Selectable::OnDisable() {
    // Removes a pressed or disabled tint that would otherwise stay on the graphic.
    if (Graphic* g = targetGraphic.Get()) g->SetTintColor(Color::White());
}

void Selectable::OnPointerDown(PointerEventData&) {
    pressedInteractable = IsInteractable();
}

void Selectable::OnPointerUp(PointerEventData&) {}

}  // namespace eng
