#pragma once
#include <vector>

#include "engine/assets/ComponentFields.h"
#include "engine/assets/ResourceRef.h"
#include "engine/render/ScreenRect.h"
#include "engine/ui/Graphic.h"

namespace fern::engine {

/// A sprite (or, without one, a plain colour) drawn over its rectangle, tinted by its colour,
/// and optionally filled only partly: cooldown overlays, health bars, progress bars.
class Image : public Graphic {
public:
    FERN_NESTED_ENUM(FillMethod,
                     Horizontal,  ///< a bar growing from the left (or right) edge
                     Vertical,    ///< a bar growing from the bottom (or top) edge
                     Radial360)   ///< a pie slice growing round the centre

    /// Where the fill starts. Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top.
    /// Radial360: 0 bottom, 1 right, 2 top, 3 left.
    static constexpr int OriginLeft = 0, OriginRight = 1;
    static constexpr int OriginBottom = 0, OriginTop = 1;
    static constexpr int RadialBottom = 0, RadialRight = 1, RadialTop = 2, RadialLeft = 3;

    /// The picture; empty draws a plain rectangle of `color`.
    SpriteRef sprite;
    FillMethod fillMethod = FillMethod::Horizontal;
    int fillOrigin = 0;
    /// Radial fills turn clockwise (else counter-clockwise) from their origin.
    bool fillClockwise = true;
    /// The shown part, 0 (nothing) to 1 (all). It does not change what the pointer hits.
    float fillAmount = 1.0f;
    /// Keep the sprite's width-to-height ratio, centred in the rectangle.
    bool preserveAspect = false;
    FERN_COMPONENT(Image, Graphic, sprite, fillMethod, fillOrigin, fillClockwise, fillAmount, preserveAspect)

    /// Drawn instead of `sprite` while set (a Selectable's sprite swap uses it).
    SpriteRef overrideSprite;
    /// The sprite drawn now.
    const SpriteRef& activeSprite() const { return overrideSprite.IsEmpty() ? sprite : overrideSprite; }

    /// Sets fillAmount, clamped to 0..1.
    void SetFillAmount(float value);

    /// The part of `rect` a fill shows.
    struct FillShape {
        /// A rectangle and the part of the picture over it (horizontal and vertical fills).
        bool isQuad = true;
        UiRect quad;
        UvRect source;
        /// A fan around fan[0] (the centre) for radial fills, in rect space.
        std::vector<Vector2> fan;
        bool IsEmpty() const { return isQuad ? (quad.w <= 0.0f || quad.h <= 0.0f) : fan.size() < 3; }
    };
    /// The shape filled `amount` (clamped to 0..1) of `rect`.
    static FillShape ComputeFill(const UiRect& rect, FillMethod method, int origin, bool clockwise, float amount);
    /// The largest rectangle of the aspect of `spriteSize` centred in `rect`.
    static UiRect FitAspect(const UiRect& rect, Vector2 spriteSize);

    void Draw(UiPainter& painter, const UiRect& rect) override;
};

} // namespace fern::engine
