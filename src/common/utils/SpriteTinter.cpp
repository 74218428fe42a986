#include "common/utils/SpriteTinter.h"

#include <algorithm>

#include "engine/assets/ComponentFieldIO.h"
#include "engine/core/GameObject.h"

namespace fern {

FERN_COMPONENT_IMPL(SpriteTinter)

std::vector<SpriteTinter::TintedSprite>& SpriteTinter::Sprites() {
    if (!isCached) {
        isCached = true;
        engine::GameObject& root = rootOverride ? *rootOverride : gameObject();
        for (engine::SpriteRenderer* sprite : root.GetComponentsInChildren<engine::SpriteRenderer>(true)) {
            if (sprite == shadow) continue;
            tintedSpriteCache.push_back({sprite, sprite->color});
        }
    }
    return tintedSpriteCache;
}

void SpriteTinter::ApplyTint() {
    float a = std::clamp(amount, 0.f, 1.f);
    for (TintedSprite& entry : Sprites()) {
        engine::SpriteRenderer* sprite = entry.sprite.Get();
        if (!sprite) continue;
        if (isFadeMode) {
            engine::Color clear = entry.originalColor;
            clear.a = 0.f;
            sprite->color = amount > 0.f ? engine::Color::Lerp(entry.originalColor, clear, a) : entry.originalColor;
        } else {
            sprite->color = engine::Color::Lerp(entry.originalColor, color, a);
        }
    }
}

void SpriteTinter::Tint(float tintAmount, engine::Color tintColor) {
    amount = tintAmount;
    color = tintColor;
    isFadeMode = false;
    ApplyTint();
}

void SpriteTinter::Fade(float fadeAmount) {
    amount = fadeAmount;
    isFadeMode = true;
    ApplyTint();
    FadeShadow(fadeAmount);
}

void SpriteTinter::FadeShadow(float fadeAmount) {
    if (!shadow) return;
    shadow->color.a = 1.f - std::clamp(fadeAmount, 0.f, 1.f);
}

void SpriteTinter::Reset() {
    if (shadow) shadow->color.a = 1.f;
    for (TintedSprite& entry : Sprites())
        if (engine::SpriteRenderer* sprite = entry.sprite.Get()) sprite->color = entry.originalColor;
    amount = 0.f;
    isFadeMode = false;
}

} // namespace fern
