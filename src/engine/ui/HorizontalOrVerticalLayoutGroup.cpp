/*
 * Sizes and places children in a line, with one algorithm for rows and columns: axis 0 is x, axis
 * 1 is y, and each is either along the line or across it. CalculateSizes adds the children's sizes
 * up along the line and takes the largest across it. SetLayout then divides the group's real size
 * using those same totals, with ChildSizes as the shared source of each child's figures.
 */
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"

#include <algorithm>

#include "engine/assets/ComponentFieldIO.h"
#include "engine/ui/RectTransform.h"

namespace fern::engine {

FERN_ABSTRACT_COMPONENT_IMPL(HorizontalOrVerticalLayoutGroup)
FERN_COMPONENT_IMPL(HorizontalLayoutGroup)
FERN_COMPONENT_IMPL(VerticalLayoutGroup)

namespace {
float Axis(Vector2 v, int axis) { return axis == 0 ? v.x : v.y; }
} // namespace

LayoutSizes HorizontalOrVerticalLayoutGroup::ChildSizes(RectTransform& child, int axis, Vector2 ownSize) const {
    bool control = axis == 0 ? childControlWidth : childControlHeight;
    bool expand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
    LayoutSizes s;
    // An uncontrolled child has its own size as both minimum and preferred, so a lack of room
    // never shrinks its slot; forced expansion only widens the slot around it.
    if (!control) {
        s.min = s.preferred = Axis(ownSize, axis);
        s.flexible = expand ? 1.0f : 0.0f;
        return s;
    }
    s = SizesOf(child, axis);
    if (expand) s.flexible = std::max(s.flexible, 1.0f);
    return s;
}

LayoutSizes HorizontalOrVerticalLayoutGroup::CalculateSizes(int axis) {
    float paddingTotal = axis == 0 ? padding.horizontal() : padding.vertical();
    // True for axis 1 of a row and axis 0 of a column.
    bool across = vertical != (axis == 1);
    LayoutSizes total{paddingTotal, paddingTotal, 0.0f};
    auto children = LayoutChildren();
    for (RectTransform* child : children) {
        LayoutSizes s = ChildSizes(*child, axis, child->rect().size());
        if (across) {
            total.min = std::max(total.min, s.min + paddingTotal);
            total.preferred = std::max(total.preferred, s.preferred + paddingTotal);
            total.flexible = std::max(total.flexible, s.flexible);
        } else {
            total.min += s.min;
            total.preferred += s.preferred;
            total.flexible += s.flexible;
        }
    }
    if (!across && children.size() > 1) {
        float gaps = spacing * static_cast<float>(children.size() - 1);
        total.min += gaps;
        total.preferred += gaps;
    }
    total.preferred = std::max(total.preferred, total.min);
    return total;
}

void HorizontalOrVerticalLayoutGroup::SetLayout() {
    auto children = LayoutChildren();
    // Sizes before any anchor changes, for children the group does not size.
    std::vector<Vector2> ownSizes;
    ownSizes.reserve(children.size());
    for (RectTransform* child : children) ownSizes.push_back(child->rect().size());
    // Widths go first, so that sizes asked for on axis 1 are worked out with the new widths in
    // place.
    SetChildrenAlongAxis(0, children, ownSizes);
    SetChildrenAlongAxis(1, children, ownSizes);
}

void HorizontalOrVerticalLayoutGroup::SetChildrenAlongAxis(int axis, const std::vector<RectTransform*>& children,
                                                           const std::vector<Vector2>& ownSizes) {
    float size = Axis(RectTransform::Of(gameObject()).rect().size(), axis);
    bool control = axis == 0 ? childControlWidth : childControlHeight;
    float alignment = AlignmentOnAxis(axis);
    bool across = vertical != (axis == 1);
    float paddingTotal = axis == 0 ? padding.horizontal() : padding.vertical();

    if (across) {
        float inner = size - paddingTotal;
        for (std::size_t i = 0; i < children.size(); ++i) {
            LayoutSizes s = ChildSizes(*children[i], axis, ownSizes[i]);
            // With size 200 and padding 20, a flexible child gets the inner 180, while one with
            // minimum 40, preferred 100 and no flexibility stops at 100.
            float required = std::clamp(inner, s.min, s.flexible > 0.0f ? size : s.preferred);
            float start = StartOffset(axis, required);
            if (control) {
                SetChildAlongAxis(*children[i], axis, start, required);
            } else {
                // The child keeps its size and is shifted inside the slot: a slot of 180, a child
                // of 100 and alignment 0.5 move it by 40.
                float own = Axis(ownSizes[i], axis);
                SetChildAlongAxis(*children[i], axis, start + (required - own) * alignment, own);
            }
        }
        return;
    }

    // Taken before the loop below moves or resizes any child on this axis.
    LayoutSizes total = CalculateSizes(axis);
    float pos = axis == 0 ? padding.left : padding.top;
    float perFlexible = 0.0f;
    // Room beyond the preferred total is shared by flexible weight: size 300, preferred 200 and
    // weights 1 and 3 give 25 per unit, so 25 and 75 extra. With no weight at all the whole line
    // is aligned as one block.
    float surplus = size - total.preferred;
    if (surplus > 0.0f) {
        if (total.flexible <= 0.0f)
            pos = StartOffset(axis, total.preferred - paddingTotal);
        else
            perFlexible = surplus / total.flexible;
    }
    // How far the slots grow from minimum to preferred, the same fraction for each child: minimum
    // 100, preferred 200 and size 150 give 0.5. Below the minimum it stays 0 and the line
    // overflows. Equal totals skip the division by zero.
    float minToPreferred = 0.0f;
    if (total.min != total.preferred)
        minToPreferred = std::clamp((size - total.min) / (total.preferred - total.min), 0.0f, 1.0f);

    for (std::size_t i = 0; i < children.size(); ++i) {
        LayoutSizes s = ChildSizes(*children[i], axis, ownSizes[i]);
        float slot = s.min + (s.preferred - s.min) * minToPreferred + s.flexible * perFlexible;
        if (control) {
            SetChildAlongAxis(*children[i], axis, pos, slot);
        } else {
            float own = Axis(ownSizes[i], axis);
            SetChildAlongAxis(*children[i], axis, pos + (slot - own) * alignment, own);
        }
        // Advances by the slot, not the child's own size, so uncontrolled children stay spread
        // out.
        pos += slot + spacing;
    }
}

} // namespace fern::engine
