#pragma once
#include "engine/assets/ResourceRef.h"

namespace fern::engine {

/// Implemented by the component that draws a part's sprite, so that clip curves can swap its
/// sprite and fade it. The animator finds it on the part when it binds (Awake, Rebind).
class AnimatableSprite {
public:
    /// Shows `sprite` from now on; called only when the animated sprite changes.
    virtual void SetAnimatedSprite(const SpriteRef& sprite) = 0;
    /// The sprite shown when no clip swaps it (captured when the animator binds).
    virtual SpriteRef GetAnimatedSprite() const = 0;
    /// An opacity factor of its own (0..1), multiplied with the colour's alpha, so that tints
    /// and fades set by code are not overwritten by the animation.
    virtual void SetAnimatedAlpha(float alpha) = 0;
    virtual float GetAnimatedAlpha() const = 0;

protected:
    ~AnimatableSprite() = default;
};

} // namespace fern::engine
