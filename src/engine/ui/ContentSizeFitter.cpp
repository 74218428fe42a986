/*
 * Resizes the object along each constrained axis to the minimum or preferred size its layout
 * reports, leaving unconstrained axes alone.
 */
#include "engine/ui/ContentSizeFitter.h"

#include "engine/assets/ComponentFieldIO.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"

namespace fern::engine {

FERN_COMPONENT_IMPL(ContentSizeFitter)

void ContentSizeFitter::SetLayout() {
    RectTransform& rt = RectTransform::Of(gameObject());
    for (int axis = 0; axis < 2; ++axis) {
        FitMode mode = axis == 0 ? horizontalFit : verticalFit;
        if (mode == FitMode::Unconstrained) continue;
        // Sizes are read inside the loop, so the vertical query comes after the new width has been
        // set.
        LayoutSizes s = LayoutGroup::SizesOf(rt, axis);
        rt.SetSizeWithCurrentAnchors(axis == 0 ? RectTransform::Axis::Horizontal : RectTransform::Axis::Vertical,
                                     mode == FitMode::MinSize ? s.min : s.preferred);
    }
}

} // namespace fern::engine
