#pragma once
#include <vector>

#include "engine/assets/ComponentFields.h"
#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/render/SpriteRenderer.h"

namespace fern {

/// Tints or fades every sprite of a unit (status effects flash, freeze, heal and fade units
/// through it). The sprites' own colours are remembered on first use and restored by Reset.
class SpriteTinter : public engine::Component {
public:
    /// The object whose sprites are tinted; the own object when not set.
    engine::GameObject* rootOverride = nullptr;
    engine::Color color{1.f, 1.f, 1.f, 1.f};
    bool isFadeMode = false;
    float amount = 0.f;
    /// The unit's shadow, faded with the unit.
    engine::SpriteRenderer* shadow = nullptr;

    FERN_COMPONENT(SpriteTinter, engine::Component, rootOverride, color, shadow)

    /// Blends every sprite from its own colour towards `tintColor` by `tintAmount` (0 to 1).
    void Tint(float tintAmount, engine::Color tintColor);
    /// Fades every sprite towards transparent by `fadeAmount`, and the shadow with it.
    void Fade(float fadeAmount);
    void FadeShadow(float fadeAmount);
    /// Every sprite back to its own colour, the shadow opaque.
    void Reset();

private:
    struct TintedSprite {
        engine::Handle<engine::SpriteRenderer> sprite;
        engine::Color originalColor;
    };
    void ApplyTint();
    std::vector<TintedSprite>& Sprites();

    std::vector<TintedSprite> tintedSpriteCache;
    bool isCached = false;
};

} // namespace fern
