/*
 * Adds a speed-up to the tint, both driven by the same intensity, so they fade in and out
 * together.
 */
#include "battle/effects/RageEffect.h"

#include <utility>

#include "battle/UnitController.h"
#include "config/SpellConfig.h"

namespace fern {

RageEffect::RageEffect(UnitController& unit, Config config, const RageSpellConfig& spell)
    : TintEffect(unit, std::move(config)), rageConfig(&spell) {}

void RageEffect::UpdateIntensity(float intensity) {
    TintEffect::UpdateIntensity(intensity);
    // A multiplier of 1.5 at intensity 0.5 gives 0.5 × 0.5 + 1 = 1.25; at intensity 0 the factor
    // is 1 and the speed is unchanged.
    unitController->ModifyAnimationSpeed((rageConfig->dinoSpeedMultiplier - 1.f) * intensity + 1.f);
}

engine::Color RageEffect::TintColor() const { return rageConfig->basicTintColor; }

} // namespace fern
