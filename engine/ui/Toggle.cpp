/*
 * Holds an on/off value and mirrors it in the alpha of an optional graphic; clicks go through the
 * notifying setter.
 */
#include "engine/ui/Toggle.h"

namespace eng {

void Toggle::Awake() {
    Selectable::Awake();
    ShowMark();
}

void Toggle::SetIsOn(bool value) {
    if (value == isOn) return;
    isOn = value;
    ShowMark();
    // Comes last, so listeners find the new value and the mark already in place.
    onValueChanged.Invoke(isOn);
}

void Toggle::SetIsOnWithoutNotify(bool value) {
    isOn = value;
    ShowMark();
}

void Toggle::ShowMark() {
    if (Graphic* g = graphic.Get()) {
        Color t = g->TintColor();
        t.a = isOn ? 1.f : 0.f;
        g->SetTintColor(t);
    }
}

void Toggle::OnPointerClick(PointerEventData&) {
    if (!IsActiveAndEnabled() || !IsInteractable() || !pressedInteractable) return;
    SetIsOn(!isOn);
}

}  // namespace eng
