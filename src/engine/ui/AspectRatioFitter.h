#pragma once
#include "engine/assets/ComponentFields.h"
#include "engine/ui/LayoutFitter.h"

namespace fern::engine {

/// Sizes its own object's height from its width, so that a picture stretched across a screen
/// keeps one shape on every screen: a wide sky behind a tall phone screen stays as flat as on
/// a 16:9 one instead of being pulled to six times its height. Runs in the layout pass with the
/// content size fitters.
class AspectRatioFitter : public LayoutFitter {
public:
    /// Width divided by height; 0 or less leaves the height alone.
    float aspectRatio = 1.f;
    FERN_COMPONENT(AspectRatioFitter, LayoutFitter, aspectRatio)

    void SetLayout() override;
};

} // namespace fern::engine
