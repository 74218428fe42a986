#pragma once
#include "engine/assets/ComponentFields.h"
#include "engine/core/Component.h"
#include "engine/core/Vector.h"

namespace fern::engine {

/// Sets its Canvas's scale factor (screen pixels per canvas unit) from the screen size, so
/// that UI authored for one resolution fits every screen.
class CanvasScaler : public Component {
public:
    FERN_NESTED_ENUM(ScaleMode,
                     ConstantPixelSize,    ///< scaleFactor as given
                     ScaleWithScreenSize)  ///< from referenceResolution and the screen
    FERN_NESTED_ENUM(ScreenMatchMode,
                     MatchWidthOrHeight,  ///< blend between fitting the width and the height
                     Expand,              ///< the canvas is at least the reference size both ways
                     Shrink)              ///< the canvas is at most the reference size both ways

    ScaleMode uiScaleMode = ScaleMode::ScaleWithScreenSize;
    /// Pixels per canvas unit for ConstantPixelSize.
    float scaleFactor = 1.0f;
    /// The screen size the UI was authored for.
    Vector2 referenceResolution{1280.0f, 720.0f};
    /// Expand is the default: every widget laid out inside the reference resolution stays on
    /// the screen whatever its shape; the extra room goes to whichever side is longer.
    ScreenMatchMode screenMatchMode = ScreenMatchMode::Expand;
    /// For MatchWidthOrHeight: 0 fits the width, 1 the height, in between blends (in log
    /// space, so 0.5 treats doubling the width and halving the height alike).
    float matchWidthOrHeight = 0.0f;
    FERN_COMPONENT(CanvasScaler, Component, uiScaleMode, scaleFactor, referenceResolution, screenMatchMode, matchWidthOrHeight)

    /// Pixels per canvas unit for a screen of `screenSize` pixels. Always positive and finite
    /// (bad settings fall back to 1).
    float ScaleFor(Vector2 screenSize) const;
};

} // namespace fern::engine
