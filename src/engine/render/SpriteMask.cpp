/*
 * Finds a mask's world-space box from its transform and its sprite's size or own size.
 */
#include "engine/render/SpriteMask.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/WorldPlacement.h"

namespace fern::engine {

void SpriteMask::GetWorldRect(Renderer& renderer, Vector2& min, Vector2& max) const {
    Affine2 m = transform().LocalToWorld();
    Vector2 local = size;
    if (!sprite.path.empty()) {
        local = renderer.GetSprite(sprite.path).size();
    } else {
        // The offset is composed in local space, so it scales and turns with the object.
        m = m * Affine2::TRS(offset, 0.0f, Vector2::one());
    }
    WorldPlacement::Of(m, local).Bounds(min, max);
}

} // namespace fern::engine
