#pragma once
// Effects that change a unit's animation speed. The unit resets its speed to 1 after every
// frame, so the factors of all effects running in one frame multiply.
#include "battle/effects/UnitStatusEffect.h"

namespace fern {

/// Speed × (1 − intensity).
class SlowDownEffect : public IntensityUnitStatusEffect {
public:
    using IntensityUnitStatusEffect::IntensityUnitStatusEffect;

protected:
    void UpdateIntensity(float intensity) override;
};

/// Speed × (1 + intensity) (a fleeing unit runs).
class SpeedUpEffect : public IntensityUnitStatusEffect {
public:
    using IntensityUnitStatusEffect::IntensityUnitStatusEffect;

protected:
    void UpdateIntensity(float intensity) override;
};

/// Slows like SlowDownEffect and flashes the unit white once, for about flashLength seconds.
class StaggerEffect : public IntensityUnitStatusEffect {
public:
    static constexpr float flashInterval = 0.05f;
    static constexpr float flashLength = 0.2f;
    static constexpr int flashRepeat = 1;

    using IntensityUnitStatusEffect::IntensityUnitStatusEffect;

    float flashTimer = flashInterval;
    int flashCount = 0;

    void Update(float deltaTime) override;
    void Stop() override;

protected:
    void UpdateIntensity(float intensity) override;

private:
    void SetFlash(float amount);
    float appliedFlash = 0.f;
};

} // namespace fern
