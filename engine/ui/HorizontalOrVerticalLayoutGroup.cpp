/*
 * Lays children out in a line, one axis at a time. ChildSizes gives each child's minimum,
 * preferred and flexible size; Total combines these into the group's own sizes, which SetAlongAxis
 * compares with the actual rect to size and place the children. On the line's own axis children
 * share the room, while on the other each is fitted by itself.
 */
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"

#include <algorithm>

#include "engine/math/Mathf.h"

namespace eng {

LayoutSizes HorizontalOrVerticalLayoutGroup::ChildSizes(RectTransform* child, int axis) const {
    bool control = axis == 0 ? childControlWidth : childControlHeight;
    bool expand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
    LayoutSizes s;
    if (!control) {
        // A child the group may not resize counts with its current size as both minimum and
        // preferred.
        s.min = s.preferred = axis == 0 ? child->GetRect().width : child->GetRect().height;
    } else {
        s = MeasureLayoutChild(child, axis);
    }
    if (expand) s.flexible = std::max(s.flexible, 1.f);
    return s;
}

float HorizontalOrVerticalLayoutGroup::Total(int axis, bool preferred) const {
    auto children = Children();
    float pad = axis == 0 ? padding.Horizontal() : padding.Vertical();
    bool along = (axis == 1) == IsVertical();
    float total = 0;
    for (auto* c : children) {
        LayoutSizes s = ChildSizes(c, axis);
        float v = preferred ? s.preferred : s.min;
        // Sizes add up along the line, but across it the largest child decides: 50, 80 and 30 with
        // spacing 10 need 180 along and 80 across, plus padding.
        total = along ? total + v : std::max(total, v);
    }
    // The empty test matters: size() is unsigned, so subtracting 1 from 0 would wrap to a huge
    // value.
    if (along && !children.empty()) total += spacing * static_cast<float>(children.size() - 1);
    return total + pad;
}

float HorizontalOrVerticalLayoutGroup::PreferredSize(int axis) const { return Total(axis, true); }
float HorizontalOrVerticalLayoutGroup::MinSize(int axis) const { return Total(axis, false); }

void HorizontalOrVerticalLayoutGroup::SetAlongAxis(int axis) {
    RectTransform* rt = GetRectTransform();
    if (!rt) return;
    auto children = Children();
    if (reverseArrangement) std::reverse(children.begin(), children.end());
    float size = axis == 0 ? rt->GetRect().width : rt->GetRect().height;
    bool control = axis == 0 ? childControlWidth : childControlHeight;
    float alignment = Alignment(axis);
    bool along = (axis == 1) == IsVertical();
    if (!along) {
        float inner = size - (axis == 0 ? padding.Horizontal() : padding.Vertical());
        for (auto* c : children) {
            LayoutSizes s = ChildSizes(c, axis);
            // With 200 inside the padding, a child of minimum 50 and preferred 120 gets 120, or
            // the full 200 if flexible. Too little room never takes it below its minimum.
            float required = std::clamp(inner, s.min, s.flexible > 0 ? std::max(size, s.min) : s.preferred);
            float start = StartOffset(axis, required);
            if (control) {
                SetChildAlongAxis(c, axis, start, required);
            } else {
                float current = axis == 0 ? c->GetRect().width : c->GetRect().height;
                // The child keeps its size and is moved by the alignment's share of the slack in
                // its slot.
                SetChildAlongAxis(c, axis, start + (required - current) * alignment);
            }
        }
        return;
    }
    float totalMin = MinSize(axis), totalPref = PreferredSize(axis);
    float totalFlex = 0;
    for (auto* c : children) totalFlex += ChildSizes(c, axis).flexible;
    float pos = axis == 0 ? padding.left : padding.top;
    float flexMultiplier = 0;
    float surplus = size - totalPref;
    if (surplus > 0) {
        // With nobody to take the surplus, the whole line is shifted by the alignment instead.
        // StartOffset is given the content size without padding.
        if (totalFlex == 0)
            pos = StartOffset(axis, totalPref - (axis == 0 ? padding.Horizontal() : padding.Vertical()));
        else
            flexMultiplier = surplus / totalFlex;
    }
    // Places every child equally far between minimum and preferred: totals of 100 and 200 in a
    // size of 150 give 0.5, so a child of 20 to 60 gets 40. Equal totals are set apart to avoid
    // dividing by zero.
    float minMaxLerp = totalMin != totalPref ? Mathf::Clamp01((size - totalMin) / (totalPref - totalMin)) : 0;
    for (auto* c : children) {
        LayoutSizes s = ChildSizes(c, axis);
        float childSize = s.min + (s.preferred - s.min) * minMaxLerp + s.flexible * flexMultiplier;
        if (control) {
            SetChildAlongAxis(c, axis, pos, childSize);
        } else {
            float current = axis == 0 ? c->GetRect().width : c->GetRect().height;
            SetChildAlongAxis(c, axis, pos + (childSize - current) * alignment);
        }
        // Advances by the slot, not by the child's own size, so uncontrolled children keep evenly
        // computed places.
        pos += childSize + spacing;
    }
}

void HorizontalOrVerticalLayoutGroup::SetLayout() {
    // Width goes first, so the height pass measures children after their widths are set.
    SetAlongAxis(0);
    SetAlongAxis(1);
}

}  // namespace eng
