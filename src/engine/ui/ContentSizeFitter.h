#pragma once
#include "engine/assets/ComponentFields.h"
#include "engine/ui/LayoutFitter.h"

namespace fern::engine {

/// Sizes its own object to what its layout group (or LayoutElement) asks for: a scroll view's
/// content grows with its items this way. Runs in the layout pass, before the object's own
/// layout group places the children.
class ContentSizeFitter : public LayoutFitter {
public:
    FERN_NESTED_ENUM(FitMode, Unconstrained, MinSize, PreferredSize)

    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Unconstrained;
    FERN_COMPONENT(ContentSizeFitter, LayoutFitter, horizontalFit, verticalFit)

    void SetLayout() override;
};

} // namespace fern::engine
