#pragma once
// A transform with a rectangle laid out against its parent's rectangle:
// anchors (fractions of the parent rect), a pivot (fraction of its own rect),
// the pivot's offset from the anchor point and the size beyond the anchors.
// The anchored position is what stays when the parent's rect changes or the
// object moves to another parent with local values kept; a world-position
// move (SetParent keeping world position) is adopted into it.
#include "engine/core/Transform.h"
#include "engine/math/Vector.h"

namespace eng {

class RectTransform : public Transform {
public:
    enum class Edge { Left, Right, Top, Bottom };
    enum class Axis { Horizontal, Vertical };

    RectTransform() = default;
    RectTransform(const RectTransform&) = default;

    Vector2 AnchorMin() const { return anchorMin; }
    Vector2 AnchorMax() const { return anchorMax; }
    Vector2 Pivot() const { return pivot; }
    Vector2 AnchoredPosition() const;
    Vector2 SizeDelta() const { return sizeDelta; }
    // Corner offsets from the anchor corners.
    Vector2 OffsetMin() const;
    Vector2 OffsetMax() const;

    void SetAnchorMin(Vector2 v);
    void SetAnchorMax(Vector2 v);
    void SetAnchors(Vector2 min, Vector2 max);
    void SetPivot(Vector2 v);
    void SetAnchoredPosition(Vector2 v);
    void SetSizeDelta(Vector2 v);
    void SetOffsetMin(Vector2 v);
    void SetOffsetMax(Vector2 v);

    // The rect in local space (origin at the pivot).
    Rect GetRect() const;
    // The rect it would have in a parent rect (GetRect without looking the parent up).
    Rect RectIn(const Rect& parentRect) const;
    // 0 bottom-left, 1 top-left, 2 top-right, 3 bottom-right.
    void GetLocalCorners(Vector3 corners[4]) const;
    void GetWorldCorners(Vector3 corners[4]) const;

    // Anchors both ends of one axis to the parent edge, `inset` from it, `size` long.
    void SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size);
    // Makes the rect `size` long on the axis with the current anchors.
    void SetSizeWithCurrentAnchors(Axis axis, float size);

    void SetLocalPosition(Vector3 p) override;

    // The parent's rect (a zero rect under a plain transform or at the root).
    Rect ParentRect() const;
    // Brings the local position in line with the anchored position after the
    // hierarchy changed underneath; Chain does it for every rect ancestor too.
    void Sync() const;
    void SyncIn(const Rect& parentRect) const;  // when the caller knows the parent's rect
    void SyncChain() const;
    // Syncs this rect's subtree after its own rect changed.
    void SyncChildren() const;

private:
    Vector2 AnchorReference(const Rect& parentRect) const;
    // Runs a change to the rect's own fields, keeping the anchored position.
    template <class F>
    void ChangeRect(F&& change);

    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 sizeDelta{100, 100};
    mutable Vector2 anchoredPosition;
    // localPosition.xy as this class last wrote it; a different value means
    // the base class moved the object in world space.
    mutable Vector2 writtenLocal;
    // False forces the next sync to apply the anchored position.
    mutable bool synced = true;
};

}  // namespace eng
