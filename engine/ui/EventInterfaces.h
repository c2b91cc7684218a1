#pragma once
// Pointer handlers. A component implementing one of these on the object hit
// (or its nearest ancestor that has one) receives the event; every enabled
// handler component on that object gets it, in component order.
#include "engine/ui/EventData.h"

namespace eng {

class VertexHelper;

class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& e) = 0;
};

class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData& e) = 0;
};

class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData& e) = 0;
};

// Told at the press on the object that would take a drag (before any moves).
class IInitializePotentialDragHandler {
public:
    virtual ~IInitializePotentialDragHandler() = default;
    virtual void OnInitializePotentialDrag(PointerEventData& e) = 0;
};

class IBeginDragHandler {
public:
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(PointerEventData& e) = 0;
};

class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(PointerEventData& e) = 0;
};

class IEndDragHandler {
public:
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(PointerEventData& e) = 0;
};

// Told when the event system is switched off during a press it was dragging:
// no end-drag will come.
class IDragCancelHandler {
public:
    virtual ~IDragCancelHandler() = default;
    virtual void OnDragCancelled() = 0;
};

// A component on a graphic or any ancestor that can refuse hits at a point.
class ICanvasRaycastFilter {
public:
    virtual ~ICanvasRaycastFilter() = default;
    virtual bool IsRaycastLocationValid(Vector2 screenPoint, const ICanvasCamera* eventCamera) = 0;
};

// A component on a graphic's object that edits its mesh after it is built.
class IMeshModifier {
public:
    virtual ~IMeshModifier() = default;
    virtual void ModifyMesh(VertexHelper& vh) = 0;
};

}  // namespace eng
