#pragma once
// Places the active children of its rect in sibling order, in the layout
// pass (start of the render step) or on LayoutRebuilder::ForceRebuild.
// Children are anchored to the top-left corner and positioned from there.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTypes.h"

namespace eng {

class LayoutGroup : public Behaviour {
public:
    RectOffset padding;
    TextAnchor childAlignment = TextAnchor::UpperLeft;

    // Positions (and, when the group controls them, sizes) the children.
    virtual void SetLayout() = 0;
    // What the group needs along an axis (0 horizontal, 1 vertical) for its children.
    virtual float PreferredSize(int axis) const = 0;
    virtual float MinSize(int axis) const { return PreferredSize(axis); }

    RectTransform* GetRectTransform() const { return dynamic_cast<RectTransform*>(GetTransform()); }
    // Active RectTransform children not ignoring layout, in sibling order.
    std::vector<RectTransform*> Children() const;

protected:
    // Anchors the child to the top-left and places it `pos` from that edge on the axis.
    static void SetChildAlongAxis(RectTransform* child, int axis, float pos, float size);
    static void SetChildAlongAxis(RectTransform* child, int axis, float pos);
    // Start of content placed by the alignment when it needs `required` (without padding).
    float StartOffset(int axis, float required) const;
    float Alignment(int axis) const;
};

// Measured sizes of a layout child along an axis.
struct LayoutSizes {
    float min = 0, preferred = 0, flexible = 0;
};
LayoutSizes MeasureLayoutChild(const RectTransform* child, int axis);

}  // namespace eng
