/*
 * Places children in equal cells and reports the size such a grid wants. CellCounts derives
 * columns and rows from the constraint or the current rect; SetLayout turns them into a used
 * block, aligns that block and assigns each child a cell by index. PreferredSize does its own
 * count, adding rows as needed.
 */
#include "engine/ui/GridLayoutGroup.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace eng {

namespace {
// Rounds up: 7 children in 3 columns give (7 + 2) / 3 = 3 rows, and 0 children give 0.
int CeilDiv(int a, int b) { return b > 0 ? (a + b - 1) / b : a; }
}  // namespace

void GridLayoutGroup::CellCounts(int n, int& columns, int& rows) const {
    RectTransform* rt = GetRectTransform();
    Rect r = rt ? rt->GetRect() : Rect{};
    int count = std::max(1, constraintCount);
    if (constraint == Constraint::FixedColumnCount) {
        columns = count;
        rows = CeilDiv(n, columns);
    } else if (constraint == Constraint::FixedRowCount) {
        rows = count;
        columns = CeilDiv(n, rows);
    } else {
        float stepX = cellSize.x + spacing.x, stepY = cellSize.y + spacing.y;
        // One spacing is added to the room because the last cell has no gap after it: width 320
        // without padding, cells of 100 and spacing 10 give 330 / 110 = 3 columns. The small extra
        // keeps an exact fit from rounding down to 2.
        columns = stepX <= 0 ? INT_MAX
                             : std::max(1, static_cast<int>(std::floor((r.width - padding.Horizontal() + spacing.x + 0.001f) / stepX)));
        rows = stepY <= 0 ? INT_MAX
                          : std::max(1, static_cast<int>(std::floor((r.height - padding.Vertical() + spacing.y + 0.001f) / stepY)));
    }
}

void GridLayoutGroup::SetLayout() {
    auto children = Children();
    int n = static_cast<int>(children.size());
    if (n == 0) return;
    int columns, rows;
    CellCounts(n, columns, rows);
    int perMainAxis, actualX, actualY;
    if (startAxis == StartAxis::Horizontal) {
        perMainAxis = std::max(1, columns);
        // Limited to the cells in use, so 2 children with room for 5 columns are aligned as a
        // block 2 wide.
        actualX = std::clamp(columns, 1, n);
        actualY = std::clamp(rows, 1, CeilDiv(n, perMainAxis));
    } else {
        perMainAxis = std::max(1, rows);
        actualY = std::clamp(rows, 1, n);
        actualX = std::clamp(columns, 1, CeilDiv(n, perMainAxis));
    }
    float requiredX = actualX * cellSize.x + (actualX - 1) * spacing.x;
    float requiredY = actualY * cellSize.y + (actualY - 1) * spacing.y;
    float startX = StartOffset(0, requiredX), startY = StartOffset(1, requiredY);
    bool flipX = startCorner == Corner::UpperRight || startCorner == Corner::LowerRight;
    bool flipY = startCorner == Corner::LowerLeft || startCorner == Corner::LowerRight;
    for (int i = 0; i < n; ++i) {
        int x, y;
        if (startAxis == StartAxis::Horizontal) {
            x = i % perMainAxis;
            y = i / perMainAxis;
        } else {
            x = i / perMainAxis;
            y = i % perMainAxis;
        }
        // Mirrors the index within the used block: with 3 columns, column 0 becomes 2. A
        // part-filled last row thus also begins at the start corner's side.
        if (flipX) x = actualX - 1 - x;
        if (flipY) y = actualY - 1 - y;
        SetChildAlongAxis(children[i], 0, startX + (cellSize.x + spacing.x) * x, cellSize.x);
        SetChildAlongAxis(children[i], 1, startY + (cellSize.y + spacing.y) * y, cellSize.y);
    }
}

float GridLayoutGroup::PreferredSize(int axis) const {
    int n = static_cast<int>(Children().size());
    int columns, rows;
    if (constraint == Constraint::FixedColumnCount) {
        columns = std::max(1, constraintCount);
        rows = CeilDiv(n, columns);
    } else if (constraint == Constraint::FixedRowCount) {
        rows = std::max(1, constraintCount);
        columns = CeilDiv(n, rows);
    } else {
        // Flexible: as many columns as the width holds, rows as needed.
        int c, r;
        // Uses the current rect, so the preferred height depends on the width the grid has now.
        CellCounts(n, c, r);
        // The inner max keeps the upper bound at 1 for an empty grid, as clamp needs bounds in
        // order.
        columns = std::clamp(c, 1, std::max(1, n));
        rows = CeilDiv(n, columns);
    }
    // The max stops an empty count from subtracting a gap.
    if (axis == 0) return padding.Horizontal() + columns * cellSize.x + std::max(0, columns - 1) * spacing.x;
    return padding.Vertical() + rows * cellSize.y + std::max(0, rows - 1) * spacing.y;
}

}  // namespace eng
