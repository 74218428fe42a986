#pragma once
#include "engine/ui/LayoutGroup.h"

namespace fern::engine {

/// Lines its children up in a row (HorizontalLayoutGroup) or a column from the top
/// (VerticalLayoutGroup), `spacing` apart.
///
/// Along the line: with childControl the children get their minimum size, grow towards their
/// preferred size as room allows, and share the room beyond that by their flexible sizes
/// (childForceExpand makes every flexible size at least 1); without it they keep their own
/// size and childForceExpand only spreads their slots. Across the line a controlled child
/// fills the room when flexible (or forced), else takes its preferred size. Content that does
/// not fill the group is placed by childAlignment.
class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    float spacing = 0.0f;
    bool childControlWidth = false;
    bool childControlHeight = false;
    bool childForceExpandWidth = true;
    bool childForceExpandHeight = true;
    FERN_COMPONENT(HorizontalOrVerticalLayoutGroup, LayoutGroup, spacing, childControlWidth, childControlHeight,
                   childForceExpandWidth, childForceExpandHeight)

    void SetLayout() override;
    LayoutSizes CalculateSizes(int axis) override;

protected:
    explicit HorizontalOrVerticalLayoutGroup(bool vertical_) : vertical(vertical_) {}

private:
    /// A child's sizes along `axis` as this group uses them.
    LayoutSizes ChildSizes(RectTransform& child, int axis, Vector2 ownSize) const;
    void SetChildrenAlongAxis(int axis, const std::vector<RectTransform*>& children,
                              const std::vector<Vector2>& ownSizes);

    bool vertical;
};

/// Children side by side from the left (see HorizontalOrVerticalLayoutGroup).
class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
    FERN_COMPONENT(HorizontalLayoutGroup, HorizontalOrVerticalLayoutGroup)
    HorizontalLayoutGroup() : HorizontalOrVerticalLayoutGroup(false) {}
};

/// Children one below the other from the top (see HorizontalOrVerticalLayoutGroup).
class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
    FERN_COMPONENT(VerticalLayoutGroup, HorizontalOrVerticalLayoutGroup)
    VerticalLayoutGroup() : HorizontalOrVerticalLayoutGroup(true) {}
};

} // namespace fern::engine
