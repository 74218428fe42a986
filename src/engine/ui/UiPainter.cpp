/*
 * Converts rectangles, sprites, polygons and text from an object's own space to screen pixels and
 * passes them to the renderer with the group alpha multiplied in. FillRect and DrawSprite ask
 * AlignedRect first and fall back to DrawFan when the map rotates or shears. Text takes only the
 * map's overall scale and bounding box. DrawFan reuses the vertex and index buffers, so each call
 * overwrites the last one's contents.
 */
#include "engine/ui/UiPainter.h"

#include <cmath>

#include "engine/render/Sprite.h"

namespace fern::engine {

// The scale is the square root of the area factor, so rotation and mirroring leave it unchanged. A
// map that scales by 2 on both axes gives 2; one that scales by 4 and 1 also gives 2.
UiPainter::UiPainter(Renderer& renderer, const Affine2& toScreen, float alpha)
    : target(renderer), map(toScreen), groupAlpha(alpha), scale(std::sqrt(std::fabs(toScreen.Determinant()))) {}

bool UiPainter::AlignedRect(const UiRect& rect, ScreenRect& out, bool& flipX, bool& flipY) const {
    if (!UiMath::IsAxisAligned(map)) return false;
    Vector2 a = map.Apply(rect.min()), b = map.Apply(rect.max());
    // Mirroring can swap the mapped corners, so the minimum and the absolute difference keep the
    // size from going negative.
    out = {std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y)};
    // UI y grows upwards and the screen's downwards: an unmirrored map has d < 0.
    flipX = map.a < 0.0f;
    flipY = map.d > 0.0f;
    return true;
}

ScreenRect UiPainter::ToScreenRect(const UiRect& rect) const {
    UiRect b = UiRect::Bounds(map, rect);
    return {b.x, b.y, b.w, b.h};
}

void UiPainter::FillRect(const UiRect& rect, Color color) {
    if (rect.w <= 0.0f || rect.h <= 0.0f) return;
    ScreenRect screen;
    bool fx = false, fy = false;
    if (AlignedRect(rect, screen, fx, fy)) {
        target.FillRect(screen, Tinted(color));
        return;
    }
    std::vector<Vector2> quad = {rect.min(), {rect.xMax(), rect.y}, rect.max(), {rect.x, rect.yMax()}};
    DrawFan(nullptr, quad, rect, color);
}

void UiPainter::DrawSprite(Sprite& sprite, const UiRect& rect, Color tint, UvRect source) {
    if (rect.w <= 0.0f || rect.h <= 0.0f || source.w <= 0.0f || source.h <= 0.0f) return;
    ScreenRect screen;
    bool fx = false, fy = false;
    if (AlignedRect(rect, screen, fx, fy)) {
        QuadStyle style;
        style.tint = Tinted(tint);
        style.flipX = fx;
        style.flipY = fy;
        // A mirrored picture shows the mirrored part of the source too.
        if (fx) source.u = 1.0f - source.u - source.w;
        // For example, the top quarter (v 0, h 0.25) becomes v 0.75.
        if (fy) source.v = 1.0f - source.v - source.h;
        style.source = source;
        target.DrawSprite(sprite, screen, style);
        return;
    }
    // The rectangle of the whole picture, of which `rect` shows the `source` part.
    UiRect whole{rect.x - source.u / source.w * rect.w, rect.y - (1.0f - source.v - source.h) / source.h * rect.h,
                 rect.w / source.w, rect.h / source.h};
    std::vector<Vector2> quad = {rect.min(), {rect.xMax(), rect.y}, rect.max(), {rect.x, rect.yMax()}};
    // DrawFan derives texture coordinates from `whole`, not from `rect`. Showing the right half (u
    // 0.5, w 0.5) over x 0 to 10 makes `whole` run from -10 to 10, so the points land on u 0.5 to
    // 1.
    DrawFan(&sprite, quad, whole, tint);
}

void UiPainter::DrawFan(Sprite* sprite, const std::vector<Vector2>& points, const UiRect& uvRect, Color tint) {
    if (points.size() < 3 || uvRect.w == 0.0f || uvRect.h == 0.0f) return;
    const Texture* texture = nullptr;
    if (sprite) {
        ScreenRect px = ToScreenRect(uvRect);
        // The texture is requested for the size the whole picture covers on screen, not just the
        // part being drawn.
        texture = &target.SpriteTexture(*sprite, {px.w, px.h});
    }
    Color c = Tinted(tint);
    vertices.clear();
    indices.clear();
    for (const Vector2& p : points) {
        // Texture v runs downwards from the picture's top edge.
        Vector2 uv{(p.x - uvRect.x) / uvRect.w, 1.0f - (p.y - uvRect.y) / uvRect.h};
        vertices.push_back({map.Apply(p), c, uv});
    }
    // Every triangle shares point 0: four points give (0, 1, 2) and (0, 2, 3).
    for (int i = 1; i + 1 < static_cast<int>(points.size()); ++i) {
        indices.push_back(0);
        indices.push_back(i);
        indices.push_back(i + 1);
    }
    target.DrawGeometry(texture, vertices.data(), static_cast<int>(vertices.size()), indices.data(),
                        static_cast<int>(indices.size()));
}

void UiPainter::DrawText(std::string_view text, TextStyle style, const UiRect& box) {
    if (text.empty()) return;
    style.size *= scale;
    style.color = Tinted(style.color);
    target.DrawText(text, style, ToScreenRect(box));
}

Vector2 UiPainter::MeasureText(std::string_view text, TextStyle style, float wrapWidth) {
    // Guards the division below; a map with zero scale measures as zero size.
    if (scale <= 0.0f) return {};
    style.size *= scale;
    // Measured in pixels, like DrawText, then converted back: at scale 2 a wrap width of 100 is
    // measured as 200, and a result of 150 pixels returns as 75.
    Vector2 px = target.MeasureText(text, style, wrapWidth * scale);
    return px / scale;
}

} // namespace fern::engine
