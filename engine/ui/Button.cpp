/*
 * Passes a click on to onClick only if the button is active and interactable now and
 * pressedInteractable is set.
 */
#include "engine/ui/Button.h"

namespace eng {

void Button::OnPointerClick(PointerEventData&) {
    if (!IsActiveAndEnabled() || !IsInteractable() || !pressedInteractable) return;
    onClick.Invoke();
}

}  // namespace eng
