/*
 * Turns a child count into columns and rows, reports the size such a grid wants, and places the
 * children cell by cell. The width request uses only the count and the constraint, while the
 * height request and the placement both go through GridSize, which for a flexible grid reads the
 * current width. The width must therefore be settled before the height is asked for, and the rows
 * placed then match the height reported.
 */
#include "engine/ui/GridLayoutGroup.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/ComponentFieldIO.h"
#include "engine/ui/RectTransform.h"

namespace fern::engine {

FERN_COMPONENT_IMPL(GridLayoutGroup)

void GridLayoutGroup::GridSize(int count, int& columns, int& rows) const {
    // At least 1, so that the clamp to 1..n below keeps a valid range.
    int n = std::max(count, 1);
    int fixed = std::max(constraintCount, 1);
    switch (constraint) {
    case Constraint::FixedColumnCount:
        columns = fixed;
        // Rounds up, so a part-filled last row counts: 7 children in 3 columns give (7 + 2) / 3 =
        // 3 rows.
        rows = (n + columns - 1) / columns;
        break;
    case Constraint::FixedRowCount:
        rows = fixed;
        columns = (n + rows - 1) / rows;
        break;
    case Constraint::Flexible:
    default: {
        float width = RectTransform::Of(gameObject()).rect().w;
        // Columns have one gap fewer than cells, so one spacing is added before dividing; the
        // 0.001 keeps an exact fit from being lost to rounding. Width 320 without padding, cells
        // of 100 and spacing 10 give 330.001 / 110, so 3 columns.
        float inner = width - padding.horizontal() + spacing.x + 0.001f;
        float step = cellSize.x + spacing.x;
        columns = step > 0.0f ? static_cast<int>(std::floor(inner / step)) : n;
        columns = std::clamp(columns, 1, n);
        rows = (n + columns - 1) / columns;
        break;
    }
    }
    // An empty grid then asks for its vertical padding only.
    if (count == 0) rows = 0;
}

LayoutSizes GridLayoutGroup::CalculateSizes(int axis) {
    int count = static_cast<int>(LayoutChildren().size());
    int columns = 0, rows = 0;
    if (axis == 0) {
        // A flexible grid asks for a squarish shape; a fixed one for its columns.
        if (constraint == Constraint::FixedColumnCount)
            columns = std::max(constraintCount, 1);
        else if (constraint == Constraint::FixedRowCount)
            columns = count > 0 ? (count + std::max(constraintCount, 1) - 1) / std::max(constraintCount, 1) : 0;
        else
            columns = count > 0 ? static_cast<int>(std::ceil(std::sqrt(static_cast<float>(count)))) : 0;
        // A flexible grid can be squeezed to one column; a fixed one has the same minimum and
        // preferred width.
        float minColumns = constraint == Constraint::Flexible ? std::min(count, 1) : columns;
        LayoutSizes s;
        s.min = padding.horizontal() + minColumns * (cellSize.x + spacing.x) - (minColumns > 0 ? spacing.x : 0.0f);
        s.preferred = padding.horizontal() + columns * (cellSize.x + spacing.x) - (columns > 0 ? spacing.x : 0.0f);
        s.preferred = std::max(s.preferred, s.min);
        return s;
    }
    GridSize(count, columns, rows);
    LayoutSizes s;
    s.min = s.preferred = padding.vertical() + rows * (cellSize.y + spacing.y) - (rows > 0 ? spacing.y : 0.0f);
    return s;
}

void GridLayoutGroup::SetLayout() {
    auto children = LayoutChildren();
    int count = static_cast<int>(children.size());
    // With no children rows is 0, which the divisions below could not take.
    if (count == 0) return;
    int columns = 0, rows = 0;
    GridSize(count, columns, rows);
    // The cells actually used along each axis.
    int usedColumns = startAxis == StartAxis::Horizontal ? std::min(columns, count) : (count + rows - 1) / rows;
    // With 5 children, 4 fixed columns and vertical filling there are 2 rows, so 3 columns are
    // used and the alignment centres those 3 rather than 4.
    int usedRows = startAxis == StartAxis::Horizontal ? (count + columns - 1) / columns : std::min(rows, count);

    float gridW = usedColumns * cellSize.x + (usedColumns - 1) * spacing.x;
    float gridH = usedRows * cellSize.y + (usedRows - 1) * spacing.y;
    float startX = StartOffset(0, gridW);
    float startY = StartOffset(1, gridH);
    bool right = startCorner == Corner::UpperRight || startCorner == Corner::LowerRight;
    bool bottom = startCorner == Corner::LowerLeft || startCorner == Corner::LowerRight;

    for (int i = 0; i < count; ++i) {
        int col = 0, row = 0;
        if (startAxis == StartAxis::Horizontal) {
            col = i % columns;
            row = i / columns;
        } else {
            row = i % rows;
            col = i / rows;
        }
        // Mirrors within the used cells, so a part-filled last row starts at the right edge of the
        // block.
        if (right) col = usedColumns - 1 - col;
        if (bottom) row = usedRows - 1 - row;
        SetChildAlongAxis(*children[i], 0, startX + col * (cellSize.x + spacing.x), cellSize.x);
        SetChildAlongAxis(*children[i], 1, startY + row * (cellSize.y + spacing.y), cellSize.y);
    }
}

} // namespace fern::engine
