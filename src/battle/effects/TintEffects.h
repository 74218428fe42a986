#pragma once
// Effects that colour a unit through its sprite tinter; skipped for units without one. A tint is
// only re-applied when its amount changed, so effects that rest at one amount cost nothing and
// do not fight over the tinter every frame.
#include <optional>

#include "battle/effects/UnitStatusEffect.h"
#include "engine/core/Color.h"

namespace fern {

/// Base of the tint effects: blends the unit towards `TintColor()` by the intensity.
class TintEffect : public IntensityUnitStatusEffect {
public:
    using IntensityUnitStatusEffect::IntensityUnitStatusEffect;

protected:
    void UpdateIntensity(float intensity) override;
    virtual engine::Color TintColor() const = 0;
    /// Applies the amount through the tinter; true when it changed.
    bool ApplyTint(float amount);

private:
    std::optional<float> appliedAmount;
};

/// Cyan while frozen.
class FreezeTintEffect : public TintEffect {
public:
    using TintEffect::TintEffect;

protected:
    engine::Color TintColor() const override { return {0.f, 1.f, 1.f, 1.f}; }
};

/// Green glow of a heal.
class HealTintEffect : public TintEffect {
public:
    using TintEffect::TintEffect;

protected:
    engine::Color TintColor() const override { return {0.f, 1.f, 0.f, 1.f}; }
};

/// Fades the unit (and its shadow) out after its death animation.
class FadeOutTintEffect : public IntensityUnitStatusEffect {
public:
    using IntensityUnitStatusEffect::IntensityUnitStatusEffect;

protected:
    void UpdateIntensity(float intensity) override;

private:
    std::optional<float> appliedAmount;
};

} // namespace fern
