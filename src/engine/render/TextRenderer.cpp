#include "engine/render/TextRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/DrawContext.h"

namespace fern::engine {

float TextRenderer::WorldFontSize() const {
    Vector3 s = transform().lossyScale();
    return fontSize * std::max(std::abs(s.x), std::abs(s.y));
}

bool TextRenderer::GetWorldBounds(Renderer& renderer, Vector2& min, Vector2& max) {
    float size = WorldFontSize();
    if (text.empty() || size <= 0.0f) return false;
    // A generous estimate rather than a measurement (which would lay the text out at a second
    // size): only culling uses it. No glyph is wider than its em, each takes at least a byte.
    Vector2 extent{size * static_cast<float>(text.size()), size * 1.5f};
    Vector3 p = transform().position();
    float left = alignment == TextAlign::Left    ? p.x
                 : alignment == TextAlign::Right ? p.x - extent.x
                                                 : p.x - extent.x * 0.5f;
    min = {left, p.y - extent.y * 0.5f};
    max = {left + extent.x, p.y + extent.y * 0.5f};
    return true;
}

void TextRenderer::Draw(const DrawContext& context) {
    float pixels = WorldFontSize() * context.view.pixelsPerUnit;
    if (text.empty() || pixels < 1.0f || color.a <= 0.0f) return;
    TextStyle style;
    style.size = pixels;
    style.color = color;
    style.weight = weight;
    style.align = alignment;
    style.verticalAlign = TextVAlign::Middle;
    Vector2 at = context.view.ToScreen(transform().position().xy());
    // A zero-width box at the anchor: left alignment grows right from it, right grows left,
    // centre spreads both ways.
    context.renderer.DrawText(text, style, {at.x, at.y, 0.0f, 0.0f});
}

} // namespace fern::engine
