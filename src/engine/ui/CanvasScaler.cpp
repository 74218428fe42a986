/*
 * Picks one scale from the two ratios of screen size to reference size, or takes the fixed one,
 * and replaces unusable results with 1.
 */
#include "engine/ui/CanvasScaler.h"

#include "engine/assets/ComponentFieldIO.h"

#include <algorithm>
#include <cmath>

namespace fern::engine {

FERN_COMPONENT_IMPL(CanvasScaler)

float CanvasScaler::ScaleFor(Vector2 screenSize) const {
    auto sane = [](float s) { return std::isfinite(s) && s > 0.0f ? s : 1.0f; };
    if (uiScaleMode == ScaleMode::ConstantPixelSize) return sane(scaleFactor);
    // Written as negated comparisons so that NaN sizes are refused too.
    if (!(referenceResolution.x > 0.0f && referenceResolution.y > 0.0f) || !(screenSize.x > 0.0f && screenSize.y > 0.0f))
        return 1.0f;
    float byWidth = screenSize.x / referenceResolution.x;
    float byHeight = screenSize.y / referenceResolution.y;
    // A 2560x720 screen with a 1280x720 reference gives ratios 2 and 1: Expand takes 1, Shrink 2,
    // and an even match 2^0.5, about 1.41.
    switch (screenMatchMode) {
    case ScreenMatchMode::Expand: return sane(std::min(byWidth, byHeight));
    case ScreenMatchMode::Shrink: return sane(std::max(byWidth, byHeight));
    case ScreenMatchMode::MatchWidthOrHeight:
    default: {
        float match = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
        float logScale = std::log2(byWidth) * (1.0f - match) + std::log2(byHeight) * match;
        return sane(std::exp2(logScale));
    }
    }
}

} // namespace fern::engine
