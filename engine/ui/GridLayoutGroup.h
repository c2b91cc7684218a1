#pragma once
// Children in a grid of cellSize cells with `spacing`, filled from
// startCorner along startAxis; the column (or row) count is fixed by the
// constraint or, when flexible, as many as fit.
#include "engine/ui/LayoutGroup.h"

namespace eng {

class GridLayoutGroup : public LayoutGroup {
public:
    enum class Corner { UpperLeft, UpperRight, LowerLeft, LowerRight };
    enum class StartAxis { Horizontal, Vertical };
    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };

    Vector2 cellSize{100, 100};
    Vector2 spacing;
    Corner startCorner = Corner::UpperLeft;
    StartAxis startAxis = StartAxis::Horizontal;
    Constraint constraint = Constraint::Flexible;
    int constraintCount = 2;

    void SetLayout() override;
    float PreferredSize(int axis) const override;

private:
    void CellCounts(int n, int& columns, int& rows) const;
};

}  // namespace eng
