/*
 * Draws a transform-placed sprite and reports its world box for the same placement. Both go
 * through Resolve, which keeps the last sprite found so that an unchanged path costs no lookup.
 */
#include "engine/render/SpriteRenderer.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/DrawContext.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/WorldPlacement.h"

namespace fern::engine {

Sprite* SpriteRenderer::Resolve(Renderer& renderer) {
    if (sprite.path.empty()) return nullptr;
    // The kept pointer belongs to one renderer and one path; a change of either fetches it again.
    if (!resolved || resolvedFor != renderer.id() || resolvedPath != sprite.path) {
        resolved = &renderer.GetSprite(sprite.path);
        resolvedFor = renderer.id();
        resolvedPath = sprite.path;
    }
    return resolved;
}

bool SpriteRenderer::GetWorldBounds(Renderer& renderer, Vector2& min, Vector2& max) {
    Sprite* picture = Resolve(renderer);
    if (!picture) return false;
    WorldPlacement p = WorldPlacement::Of(transform().LocalToWorld(), picture->size());
    p.Bounds(min, max);
    return true;
}

void SpriteRenderer::Draw(const DrawContext& context) {
    Sprite* picture = Resolve(context.renderer);
    // The two alphas multiply, so either one at zero hides the sprite.
    if (!picture || color.a * animatedAlpha <= 0.0f) return;
    WorldPlacement p = WorldPlacement::Of(transform().LocalToWorld(), picture->size());
    QuadStyle style;
    style.tint = color;
    style.tint.a *= animatedAlpha;
    style.flipX = flipX;
    style.flipY = flipY;
    // ScreenRect is the unrotated rectangle, so the angle travels separately.
    style.rotation = p.rotation;
    context.renderer.DrawSprite(*picture, p.ScreenRect(context.view), style);
}

} // namespace fern::engine
