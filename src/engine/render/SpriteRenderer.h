#pragma once
#include <string>

#include "engine/animation/AnimatableSprite.h"
#include "engine/assets/ComponentFields.h"
#include "engine/assets/ResourceRef.h"
#include "engine/core/Color.h"
#include "engine/render/Renderable.h"

namespace fern::engine {

class Sprite;

/// Draws a sprite centred on its object's transform, sized by the sprite's world size (one
/// image pixel per world unit) times the transform's world scale, turned by its rotation.
/// A negative scale mirrors like flipX/flipY.
///
/// Usage:
///     auto& sr = obj.AddComponent<SpriteRenderer>();
///     sr.sprite = SpriteRef{"units/snappy.svg"};
///     sr.sortingLayerName = "Units";
///     sr.color = Color{1, 0.5f, 0.5f, 1};   // tint, alpha included
class SpriteRenderer : public Renderable, public AnimatableSprite {
public:
    SpriteRef sprite;
    /// Multiplies the sprite's colours; alpha fades it.
    Color color{1.0f, 1.0f, 1.0f, 1.0f};
    bool flipX = false;
    bool flipY = false;
    FERN_COMPONENT(SpriteRenderer, Renderable, sprite, color, flipX, flipY)

    bool GetWorldBounds(Renderer& renderer, Vector2& min, Vector2& max) override;
    void Draw(const DrawContext& context) override;

    /// The loaded sprite for `renderer` (a placeholder when the file is missing); nullptr when
    /// no sprite is set.
    Sprite* Resolve(Renderer& renderer);

    // Clip curves of a part swap its sprite and fade it; the fade is a factor of its own so
    // that tints set by code (color) survive the animation.
    void SetAnimatedSprite(const SpriteRef& value) override { sprite = value; }
    SpriteRef GetAnimatedSprite() const override { return sprite; }
    void SetAnimatedAlpha(float alpha) override { animatedAlpha = alpha; }
    float GetAnimatedAlpha() const override { return animatedAlpha; }

private:
    struct Placement {
        Vector2 center;
        Vector2 size;  // world units, signed (negative mirrors)
        float rotation = 0.0f;
    };
    Placement Place(const Sprite& picture) const;

    float animatedAlpha = 1.0f;
    Sprite* resolved = nullptr;
    std::uint64_t resolvedFor = 0;  // Renderer::id()
    std::string resolvedPath;
};

} // namespace fern::engine
