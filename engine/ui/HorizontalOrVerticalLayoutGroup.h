#pragma once
// A row (horizontal) or column (vertical) of children with `spacing` between
// them. With childControl the group sets the children's sizes (from their
// min, preferred and flexible sizes); with childForceExpand spare room is
// shared out among them.
#include "engine/ui/LayoutGroup.h"

namespace eng {

class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    float spacing = 0;
    bool childForceExpandWidth = true;
    bool childForceExpandHeight = true;
    bool childControlWidth = false;
    bool childControlHeight = false;
    bool reverseArrangement = false;

    void SetLayout() override;
    float PreferredSize(int axis) const override;
    float MinSize(int axis) const override;

protected:
    virtual bool IsVertical() const = 0;

private:
    LayoutSizes ChildSizes(RectTransform* child, int axis) const;
    float Total(int axis, bool preferred) const;
    void SetAlongAxis(int axis);
};

class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
protected:
    bool IsVertical() const override { return false; }
};

class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
protected:
    bool IsVertical() const override { return true; }
};

}  // namespace eng
