#pragma once
#include "battle/effects/TintEffects.h"

namespace fern {

class RageSpellConfig;

/// A raged dino: tinted in the spell's colour and animated faster by up to
/// dinoSpeedMultiplier: speed × ((dinoSpeedMultiplier − 1) × intensity + 1).
class RageEffect : public TintEffect {
public:
    RageEffect(UnitController& unit, Config config, const RageSpellConfig& rageConfig);

    /// The spell that raged the unit (config assets live for the whole run).
    const RageSpellConfig* rageConfig;

protected:
    void UpdateIntensity(float intensity) override;
    engine::Color TintColor() const override;
};

} // namespace fern
