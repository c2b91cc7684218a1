#pragma once
// What the event system hands to pointer handlers.
#include "engine/core/GameObject.h"
#include "engine/math/Vector.h"

namespace eng {

class ICanvasCamera;

struct PointerEventData {
    Vector2 position;       // screen pixels, origin bottom-left
    Vector2 pressPosition;  // where the press began
    Vector2 delta;          // movement since the last event
    // The object under the pointer at this event (a UI graphic or a collider's object).
    Ref<GameObject> pointerCurrentRaycast;
    // The object first hit by the press, and the handlers chosen for it.
    Ref<GameObject> rawPointerPress;
    Ref<GameObject> pointerPress;
    Ref<GameObject> pointerDrag;
    // The camera of the canvas pressed (null for overlay canvases).
    const ICanvasCamera* pressEventCamera = nullptr;
    bool dragging = false;
    bool eligibleForClick = false;
    double pressTime = 0;  // unscaled time of the press
};

}  // namespace eng
