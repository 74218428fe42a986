#pragma once
#include <string_view>
#include <vector>

#include "engine/core/Affine2.h"
#include "engine/core/Color.h"
#include "engine/render/Renderer.h"
#include "engine/ui/UiRect.h"

namespace fern::engine {

class Sprite;

/// Draws one UI object in its own space (UI units, y up, relative to its pivot) through the
/// renderer: maps to screen pixels, multiplies the object's alpha in and keeps to the clip the
/// caller pushed. Axis-aligned pictures go through the renderer's sprite and rectangle calls,
/// rotated or sheared ones through triangles.
class UiPainter {
public:
    /// `toScreen`: from the object's space to screen pixels; `alpha`: the CanvasGroup alpha.
    UiPainter(Renderer& renderer, const Affine2& toScreen, float alpha);

    Renderer& renderer() const { return target; }
    /// Screen pixels per UI unit of this object (its scale included).
    float pixelScale() const { return scale; }
    const Affine2& toScreen() const { return map; }
    float alpha() const { return groupAlpha; }

    /// A solid rectangle.
    void FillRect(const UiRect& rect, Color color);
    /// A sprite (or the part `source` of it) stretched over `rect`.
    void DrawSprite(Sprite& sprite, const UiRect& rect, Color tint, UvRect source = {});
    /// A fan of triangles around points[0] (a convex or star-shaped polygon), textured with
    /// the sprite as it lies over `uvRect` (untextured when `sprite` is null).
    void DrawFan(Sprite* sprite, const std::vector<Vector2>& points, const UiRect& uvRect, Color tint);
    /// Text set in `box`; `style.size` is in UI units (scaled to pixels here). Rotation is not
    /// applied to text: it is set upright in the box around the rotated rectangle.
    void DrawText(std::string_view text, TextStyle style, const UiRect& box);
    /// The size in UI units the text takes at `style.size` UI units.
    Vector2 MeasureText(std::string_view text, TextStyle style, float wrapWidth = 0.0f);
    /// The box around `rect` in screen pixels.
    ScreenRect ToScreenRect(const UiRect& rect) const;

private:
    Color Tinted(Color c) const { return c.WithAlpha(c.a * groupAlpha); }
    /// An axis-aligned screen rectangle for `rect`, with the mirroring it needs; false when
    /// the map rotates or shears.
    bool AlignedRect(const UiRect& rect, ScreenRect& out, bool& flipX, bool& flipY) const;

    Renderer& target;
    Affine2 map;
    float groupAlpha;
    float scale;
    std::vector<Vertex> vertices;
    std::vector<int> indices;
};

} // namespace fern::engine
