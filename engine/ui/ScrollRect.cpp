/*
 * Moves a content rect within a view rect by dragging, springing, coasting or setting a normalized
 * position. Bounds and overshoot are measured in the view's local space, while movement is written
 * to the content's anchored position, so displacements are converted between the two. A drag
 * positions the content from its recorded start; LateUpdate springs or coasts it when no drag is
 * on, and samples velocity while one is. It then compares the frame's bounds and position with the
 * stored ones to decide whether to fire onValueChanged.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/ui/RectTransformUtility.h"

namespace eng {

namespace {
float Axis(const Vector2& v, int axis) { return axis == 0 ? v.x : v.y; }
float& Axis(Vector2& v, int axis) { return axis == 0 ? v.x : v.y; }

// Share of an overshoot that stays visible; it grows ever more slowly and stays below viewSize. An
// overshoot of 100 in a view of 100 gives (1 - 1 / 1.55) * 100, about 35.5.
float RubberDelta(float overStretching, float viewSize) {
    if (viewSize <= 0) return 0;
    return (1 - 1 / (std::fabs(overStretching) * 0.55f / viewSize + 1)) * viewSize * (overStretching < 0 ? -1.f : 1.f);
}
}  // namespace

// Null when no viewport is set and this object has a plain transform; callers check for that.
RectTransform* ScrollRect::ViewRect() const {
    if (RectTransform* v = viewport.Get()) return v;
    return dynamic_cast<RectTransform*>(GetTransform());
}

bool ScrollRect::Active() const { return IsActiveAndEnabled() && content; }

ScrollRect::Bounds ScrollRect::ViewBounds() const {
    RectTransform* view = ViewRect();
    if (!view) return {};
    Rect r = view->GetRect();
    return {{r.XMin(), r.YMin()}, {r.XMax(), r.YMax()}};
}

ScrollRect::Bounds ScrollRect::ContentBounds() const {
    RectTransform* view = ViewRect();
    RectTransform* c = content.Get();
    if (!view || !c) return {};
    Vector3 corners[4];
    // Going through world corners takes in the content's rotation and scale; the result is the
    // axis-aligned box around them in view space.
    c->GetWorldCorners(corners);
    view->SyncChain();
    Matrix4x4 toView = view->WorldToLocal();
    Bounds b;
    for (int i = 0; i < 4; ++i) {
        Vector3 p = toView.MultiplyPoint(corners[i]);
        if (i == 0) b.min = b.max = {p.x, p.y};
        b.min = {std::min(b.min.x, p.x), std::min(b.min.y, p.y)};
        b.max = {std::max(b.max.x, p.x), std::max(b.max.y, p.y)};
    }
    // Content smaller than the view behaves as view-sized, placed by its pivot.
    Bounds view2 = ViewBounds();
    for (int axis = 0; axis < 2; ++axis) {
        float excess = Axis(view2.Size(), axis) - Axis(b.Size(), axis);
        if (excess <= 0) continue;
        // The padding goes on the side away from the pivot. Content at 0..40 with pivot 0 in a
        // view of 100 has excess 60, so the centre is 20 + 30 = 50 and the bounds become 0..100;
        // pivot 1 would give -60..40.
        float centre = (Axis(b.min, axis) + Axis(b.max, axis)) / 2 - excess * (Axis(c->Pivot(), axis) - 0.5f);
        float half = Axis(view2.Size(), axis) / 2;
        Axis(b.min, axis) = centre - half;
        Axis(b.max, axis) = centre + half;
    }
    return b;
}

Vector2 ScrollRect::ViewToContent(Vector2 v) const {
    RectTransform* view = ViewRect();
    RectTransform* c = content.Get();
    if (!view || !c) return v;
    // Converts a displacement, not a point, so only rotation and scale matter. The target is the
    // space of the content's parent, where the anchored position is measured.
    Vector3 world = view->LocalToWorld().MultiplyVector({v.x, v.y, 0});
    Transform* parent = c->Parent();
    Vector3 local = parent ? parent->WorldToLocal().MultiplyVector(world) : world;
    return {local.x, local.y};
}

Vector2 ScrollRect::ContentToView(Vector2 v) const {
    RectTransform* view = ViewRect();
    RectTransform* c = content.Get();
    if (!view || !c) return v;
    Transform* parent = c->Parent();
    Vector3 world = parent ? parent->LocalToWorld().MultiplyVector({v.x, v.y, 0}) : Vector3{v.x, v.y, 0};
    Vector3 local = view->WorldToLocal().MultiplyVector(world);
    return {local.x, local.y};
}

float ScrollRect::Normalized(int axis) const {
    if (!content || !ViewRect()) return 0;
    Bounds view = ViewBounds(), cont = ContentBounds();
    float hidden = Axis(cont.Size(), axis) - Axis(view.Size(), axis);
    if (hidden <= 0.001f) return 0;
    // With the view at 0..100 and content at -50..250, hidden is 200 and the result is 50 / 200 =
    // 0.25.
    return (Axis(view.min, axis) - Axis(cont.min, axis)) / hidden;
}

void ScrollRect::SetNormalized(int axis, float value) {
    RectTransform* c = content.Get();
    if (!c || !ViewRect() || std::isnan(value)) return;
    Bounds view = ViewBounds(), cont = ContentBounds();
    float hidden = Axis(cont.Size(), axis) - Axis(view.Size(), axis);
    if (hidden <= 0.001f) return;
    // Inverse of Normalized: 0.25 with 200 hidden puts the content's min 50 before the view's. The
    // value isn't clamped, so one outside 0..1 places the content past an edge.
    float wantMin = Axis(view.min, axis) - value * hidden;
    Vector2 delta;
    Axis(delta, axis) = wantMin - Axis(cont.min, axis);
    c->SetAnchoredPosition(c->AnchoredPosition() + ViewToContent(delta));
}

void ScrollRect::SetNormalizedPosition(Vector2 p) {
    SetNormalized(0, p.x);
    SetNormalized(1, p.y);
}

// Returns the view-space correction that would bring the content, once moved by delta, back over
// the view; zero means no gap. Content at 20..220 over a view at 0..100 gives -20. Gaps within
// 0.001 are ignored, so rounding doesn't start a spring.
Vector2 ScrollRect::CalculateOffset(Vector2 delta) const {
    Vector2 offset;
    if (movementType == MovementType::Unrestricted) return offset;
    Bounds view = ViewBounds(), cont = ContentBounds();
    Vector2 min = cont.min + delta, max = cont.max + delta;
    if (horizontal) {
        float maxOffset = view.max.x - max.x, minOffset = view.min.x - min.x;
        if (minOffset < -0.001f)
            offset.x = minOffset;
        else if (maxOffset > 0.001f)
            offset.x = maxOffset;
    }
    if (vertical) {
        float maxOffset = view.max.y - max.y, minOffset = view.min.y - min.y;
        if (maxOffset > 0.001f)
            offset.y = maxOffset;
        else if (minOffset < -0.001f)
            offset.y = minOffset;
    }
    return offset;
}

void ScrollRect::SetContentAnchoredPosition(Vector2 position) {
    RectTransform* c = content.Get();
    if (!c) return;
    Vector2 current = c->AnchoredPosition();
    // An axis that doesn't scroll keeps its current value whatever the caller worked out for it.
    if (!horizontal) position.x = current.x;
    if (!vertical) position.y = current.y;
    if (!(position == current)) c->SetAnchoredPosition(position);
}

void ScrollRect::OnBeginDrag(PointerEventData& e) {
    if (!Active()) return;
    Vector2 local;
    // If the pointer can't be projected onto the view, the drag doesn't start, and OnDrag ignores
    // the moves that follow.
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(ViewRect(), e.position, e.pressEventCamera, local))
        return;
    pointerStartLocal = local;
    contentStartPosition = content->AnchoredPosition();
    dragging = true;
}

void ScrollRect::OnDrag(PointerEventData& e) {
    if (!dragging || !Active()) return;
    Vector2 local;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(ViewRect(), e.position, e.pressEventCamera, local))
        return;
    // Worked out from the start of the drag rather than added up per event, so errors don't
    // accumulate and the content returns with the pointer after an overshoot.
    Vector2 position = contentStartPosition + ViewToContent(local - pointerStartLocal);
    Vector2 current = content->AnchoredPosition();
    Vector2 offset = CalculateOffset(ContentToView(position - current));
    position = position + ViewToContent(offset);
    if (movementType == MovementType::Elastic) {
        Bounds view = ViewBounds();
        Vector2 rubber;
        if (offset.x != 0) rubber.x = RubberDelta(offset.x, view.Size().x);
        if (offset.y != 0) rubber.y = RubberDelta(offset.y, view.Size().y);
        // The full correction has already put the content at the edge; this gives part of it back.
        // A correction of -100 in a view of 100 leaves the content about 35.5 past the edge.
        position = position - ViewToContent(rubber);
    }
    SetContentAnchoredPosition(position);
}

// Velocity is kept, so LateUpdate can coast on from the speed sampled during the drag; a cancelled
// drag clears it instead.
void ScrollRect::OnEndDrag(PointerEventData&) { dragging = false; }

void ScrollRect::OnDragCancelled() {
    dragging = false;
    velocity = {};
}

void ScrollRect::OnDisable() {
    dragging = false;
    velocity = {};
}

void ScrollRect::LateUpdate() {
    RectTransform* c = content.Get();
    if (!c || !ViewRect()) return;
    // Unscaled time keeps scrolling independent of the game's time scale.
    float dt = Time::UnscaledDeltaTime();
    Vector2 offset = CalculateOffset({});
    if (!dragging && dt > 0 && (!(offset == Vector2{}) || !(velocity == Vector2{}))) {
        Vector2 position = c->AnchoredPosition();
        Vector2 offsetC = ViewToContent(offset);
        for (int axis = 0; axis < 2; ++axis) {
            // The spring is chosen per axis, so one axis can return to its edge while the other
            // still coasts. SmoothDamp starts from the current velocity and hands back the new
            // one; speeds under 1 are dropped so the motion ends.
            if (movementType == MovementType::Elastic && Axis(offset, axis) != 0) {
                float speed = Axis(velocity, axis);
                float& p = Axis(position, axis);
                p = Mathf::SmoothDamp(p, p + Axis(offsetC, axis), speed, elasticity, dt);
                if (std::fabs(speed) < 1) speed = 0;
                Axis(velocity, axis) = speed;
            } else if (inertia) {
                float& v = Axis(velocity, axis);
                // The power makes the slowdown independent of frame rate: at 0.135, a speed of
                // 1000 falls to 135 after one second, however many frames that takes.
                v *= std::pow(decelerationRate, dt);
                if (std::fabs(v) < 1) v = 0;
                Axis(position, axis) += v * dt;
            } else {
                Axis(velocity, axis) = 0;
            }
        }
        if (movementType == MovementType::Clamped) {
            // Checks the position about to be written, so clamped content is pulled back to the
            // edge before it is applied.
            Vector2 more = CalculateOffset(ContentToView(position - c->AnchoredPosition()));
            position = position + ViewToContent(more);
        }
        SetContentAnchoredPosition(position);
    }
    if (dragging && inertia && dt > 0 && hasPrev) {
        // Speed since the previous LateUpdate, blended in to smooth out uneven pointer events: a
        // frame of 0.02 s takes 20% of the new sample, and one of 0.1 s or longer takes it whole.
        Vector2 fresh = (c->AnchoredPosition() - prevPosition) / dt;
        velocity = Vector2::Lerp(velocity, fresh, std::min(1.f, dt * 10));
    }
    Bounds view = ViewBounds(), cont = ContentBounds();
    Vector2 now = c->AnchoredPosition();
    // Comparing both bounds as well as the position means that a resized view or content also
    // counts as a change.
    bool moved = !hasPrev || !(view == prevView) || !(cont == prevContent) || !(now == prevPosition);
    prevView = view;
    prevContent = cont;
    prevPosition = now;
    bool first = !hasPrev;
    hasPrev = true;
    // The first pass only records a baseline. The state is stored before the call, so a handler
    // that moves the content is noticed in the next frame.
    if (moved && !first) onValueChanged.Invoke(NormalizedPosition());
}

}  // namespace eng
