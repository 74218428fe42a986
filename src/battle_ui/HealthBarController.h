#pragma once
#include <string>

#include "engine/assets/ComponentFields.h"
#include "engine/core/Component.h"

namespace fern::engine {
class SpriteRenderer;
class TextRenderer;
} // namespace fern::engine

namespace fern {

/// The bar over a unit: the fill follows the hit points, a trailing "damage" bar catches up
/// after a short delay so the player sees how much a hit took. It is shown only while the
/// unit is damaged. It draws itself with three sprites it makes as children (frame, trailing
/// bar, fill), so a unit template only needs an object with this component above the head.
class HealthBarController : public engine::Component {
public:
    /// Gates and other big units get the larger bar.
    bool biggerBar = false;
    /// Main and trailing fill, 0 to 1.
    float fill = 1.f;
    float damageFill = 1.f;
    /// The bar's length in bar units (40 at 0 health up to about 300).
    float width = 100.f;
    /// The last debug damage text ("" unless asked for).
    std::string damageDebugText;

    FERN_COMPONENT(HealthBarController, engine::Component, biggerBar)

    /// World units per bar unit at bar scale 1.
    static constexpr float kUnitsPerBarUnit = 0.4f;
    static constexpr float kBarHeight = 14.f;

    /// Width from the unit's maximum health: 40 at 0 health, approaching 300 for large health;
    /// the bar's scale undoes the parent's x scale (so it never reads mirrored).
    void ChangeSizeByMaxHealth(int maxHealth);
    /// Sets the main bar (clamped to 0..1). A drop lets the trailing bar follow after a delay
    /// (animated) or at once; a rise takes the trailing bar along at once.
    void ChangeFill(float newFill, bool animated);
    void GiveDamage(int damage, int extraDamage, int newHealth, int maxHealth, bool showDebugText);
    /// The bar is shown only while the unit is damaged.
    bool IsVisible() const { return fill < 1.f && !hiddenAfterEmptying; }
    /// Whether the trailing bar is still catching up.
    bool IsTrailing() const { return trailTime >= 0.f; }

    void Awake() override;
    void Update() override;

private:
    void EnsureParts();
    void Redraw();
    void StopTrail() { trailTime = -1.f; }

    engine::SpriteRenderer* frame = nullptr;
    engine::SpriteRenderer* damageBar = nullptr;
    engine::SpriteRenderer* fillBar = nullptr;
    /// Trailing tween: seconds since it began (< 0: none), its delay, start and end.
    float trailTime = -1.f;
    float trailDelay = 0.f;
    float trailFrom = 1.f;
    float trailTo = 1.f;
    bool hiddenAfterEmptying = false;
};

} // namespace fern
