#include "engine/ui/AspectRatioFitter.h"

#include "engine/assets/ComponentFieldIO.h"
#include "engine/ui/RectTransform.h"

namespace fern::engine {

FERN_COMPONENT_IMPL(AspectRatioFitter)

void AspectRatioFitter::SetLayout() {
    if (!(aspectRatio > 0.f)) return;
    RectTransform& rt = RectTransform::Of(gameObject());
    rt.SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, rt.size().x / aspectRatio);
}

} // namespace fern::engine
