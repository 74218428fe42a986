#pragma once
#include "engine/assets/Fields.h"

namespace fern {

/// The running level numbers (both included) on which the battle nudges an idle player.
struct HintsLevelRange {
    int first = 0;
    int last = 0;
    FERN_FIELDS(HintsLevelRange, first, last)

    bool Contains(int levelNumber) const { return first <= levelNumber && levelNumber <= last; }
};

/// When the battle points at the shot, spell and buy buttons.
class HintsConfig : public engine::Asset {
public:
    HintsLevelRange levelRange;
    /// Seconds of idling before the buy panel points at an affordable dino.
    float idleBuyDinosTime = 0.f;
    /// Apples beyond a dino's cost that must be there before it is pointed at.
    int extraAppleBuffer = 0;
    /// Seconds without a shot before the shot buttons are pointed at.
    float idleShotTime = 0.f;
    FERN_ASSET(HintsConfig, engine::Asset, levelRange, idleBuyDinosTime, extraAppleBuffer, idleShotTime)

    void Validate(engine::AssetValidation& validation) const override;
};

} // namespace fern
