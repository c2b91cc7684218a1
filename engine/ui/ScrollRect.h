#pragma once
// A scroll view: drags move the content by the pointer's movement, held to
// the viewport by the movement type (Elastic springs back over `elasticity`
// seconds, Clamped stops at the edges, Unrestricted neither); after a drag
// the content coasts with inertia, slowing by decelerationRate per second.
// onValueChanged fires in LateUpdate of every frame the content moved.
//
// The horizontal normalized position is (viewMin.x - contentMin.x) /
// (contentWidth - viewWidth); content not wider than the viewport reads 0 and
// setting it moves nothing (vertical alike, 0 at the bottom).
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/RectTransform.h"

namespace eng {

class ScrollRect : public Behaviour,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IDragCancelHandler {
public:
    enum class MovementType { Unrestricted, Elastic, Clamped };

    Ref<RectTransform> content;
    Ref<RectTransform> viewport;  // null: this object's rect
    bool horizontal = true;
    bool vertical = true;
    MovementType movementType = MovementType::Elastic;
    float elasticity = 0.1f;
    bool inertia = true;
    float decelerationRate = 0.135f;
    Vector2 velocity;
    Event<Vector2> onValueChanged;

    Vector2 NormalizedPosition() const { return {HorizontalNormalizedPosition(), VerticalNormalizedPosition()}; }
    void SetNormalizedPosition(Vector2 p);
    float HorizontalNormalizedPosition() const { return Normalized(0); }
    void SetHorizontalNormalizedPosition(float v) { SetNormalized(0, v); }
    float VerticalNormalizedPosition() const { return Normalized(1); }
    void SetVerticalNormalizedPosition(float v) { SetNormalized(1, v); }

    void StopMovement() { velocity = {}; }
    bool IsDragging() const { return dragging; }
    RectTransform* ViewRect() const;

    // A press on the view stops its coasting.
    void OnInitializePotentialDrag(PointerEventData&) override { velocity = {}; }
    void OnBeginDrag(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnEndDrag(PointerEventData& e) override;
    void OnDragCancelled() override;
    void LateUpdate() override;
    void OnDisable() override;
    void VisitRefs(RefVisitor& v) override {
        v(content);
        v(viewport);
        onValueChanged.VisitRefs(v);
    }

    // Bounds in the viewport's local space; content narrower than the view
    // counts as view-sized, placed by its pivot.
    struct Bounds {
        Vector2 min, max;
        Vector2 Size() const { return max - min; }
        bool operator==(const Bounds&) const = default;
    };
    Bounds ViewBounds() const;
    Bounds ContentBounds() const;

private:
    float Normalized(int axis) const;
    void SetNormalized(int axis, float value);
    Vector2 CalculateOffset(Vector2 deltaInView) const;
    void SetContentAnchoredPosition(Vector2 position);
    Vector2 ViewToContent(Vector2 v) const;
    Vector2 ContentToView(Vector2 v) const;
    bool Active() const;

    bool dragging = false;
    Vector2 pointerStartLocal;
    Vector2 contentStartPosition;
    bool hasPrev = false;
    Vector2 prevPosition;
    Bounds prevView, prevContent;
};

}  // namespace eng
