#pragma once
#include "engine/ui/LayoutGroup.h"

namespace fern::engine {

/// Places its children in a grid of equal cells (every child gets cellSize), filling rows
/// (or columns) from a start corner; the grid as a whole is placed by childAlignment.
class GridLayoutGroup : public LayoutGroup {
public:
    FERN_NESTED_ENUM(Corner, UpperLeft, UpperRight, LowerLeft, LowerRight)
    FERN_NESTED_ENUM(StartAxis, Horizontal, Vertical)
    FERN_NESTED_ENUM(Constraint, Flexible, FixedColumnCount, FixedRowCount)

    Vector2 cellSize{100.0f, 100.0f};
    Vector2 spacing{0.0f, 0.0f};
    Corner startCorner = Corner::UpperLeft;
    /// Horizontal fills a row before starting the next one.
    StartAxis startAxis = StartAxis::Horizontal;
    /// Flexible fits as many columns as the width allows.
    Constraint constraint = Constraint::Flexible;
    int constraintCount = 2;
    FERN_COMPONENT(GridLayoutGroup, LayoutGroup, cellSize, spacing, startCorner, startAxis, constraint,
                   constraintCount)

    /// Columns and rows for `count` children in the group's current width.
    void GridSize(int count, int& columns, int& rows) const;

    void SetLayout() override;
    LayoutSizes CalculateSizes(int axis) override;
};

} // namespace fern::engine
