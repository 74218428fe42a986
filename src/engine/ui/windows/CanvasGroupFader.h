#pragma once
#include "engine/animation/AnimatableSprite.h"
#include "engine/core/Component.h"

namespace fern::engine {

class CanvasGroup;

/// Lets an animator's Alpha curve fade a whole UI subtree: the curve's alpha goes to the
/// CanvasGroup on the same object. A fully faded-out group stops catching the pointer, so an
/// invisible backdrop or window never swallows taps meant for what is under it.
/// Sprite curves are not meaningful for a group and are ignored.
class CanvasGroupFader : public Component, public AnimatableSprite {
public:
    void SetAnimatedSprite(const SpriteRef&) override {}
    SpriteRef GetAnimatedSprite() const override { return {}; }
    void SetAnimatedAlpha(float alpha) override;
    float GetAnimatedAlpha() const override;

private:
    CanvasGroup* Group() const;
};

} // namespace fern::engine
