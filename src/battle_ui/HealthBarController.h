#pragma once
#include "engine/assets/ComponentFields.h"
#include "engine/core/Component.h"

namespace fern {

/// The bar over a unit: the fill follows the hit points, a trailing bar shows the damage.
class HealthBarController : public engine::Component {
public:
    bool biggerBar = false;
    /// Main and trailing fill, 0 to 1.
    float fill = 1.f;
    float damageFill = 1.f;
    float width = 0.f;

    FERN_COMPONENT(HealthBarController, engine::Component, biggerBar)

    /// Width from the unit's maximum health: 40 at 0 health, approaching 300 for large health.
    void ChangeSizeByMaxHealth(int maxHealth);
    void ChangeFill(float newFill, bool animated);
    void GiveDamage(int damage, int extraDamage, int newHealth, int maxHealth, bool showDebugText);
    /// The bar is shown only while the unit is damaged.
    bool IsVisible() const { return fill < 1.f; }
};

} // namespace fern
