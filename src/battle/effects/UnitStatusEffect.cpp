#include "battle/effects/UnitStatusEffect.h"

#include <algorithm>
#include <utility>

namespace fern {

void UnitStatusEffect::Start(float newDuration) {
    duration = newDuration;
    uptime = 0.f;
}

void UnitStatusEffect::Stop() { uptime = duration; }

void UnitStatusEffect::RefreshDuration(float newDuration) { duration = uptime + newDuration; }

IntensityUnitStatusEffect::IntensityUnitStatusEffect(UnitController& unit, Config effectConfig)
    : UnitStatusEffect(unit), config(std::move(effectConfig)) {
    if (config.maxIntensity == 0.f) config.maxIntensity = 1.f;
}

float IntensityUnitStatusEffect::CurrentIntensity() const {
    // The plateau between the fades is 1 regardless of maxIntensity; only the fades are scaled.
    if (uptime < config.inTime) return std::clamp(uptime / config.inTime * config.maxIntensity, 0.f, 1.f);
    if (uptime > duration - config.outTime)
        return std::clamp((duration - uptime) / config.outTime * config.maxIntensity, 0.f, 1.f);
    return 1.f;
}

void IntensityUnitStatusEffect::Update(float deltaTime) {
    if (uptime < duration) {
        uptime += deltaTime;
        if (uptime >= duration) {
            uptime = duration;
            UpdateIntensity(0.f);
            // Cleared before the call: the callback may disable the unit, which stops every
            // effect again, and it must run exactly once.
            if (auto finished = std::exchange(config.onFinished, nullptr)) finished();
            return;
        }
    }
    UpdateIntensity(CurrentIntensity());
}

void IntensityUnitStatusEffect::Stop() {
    UnitStatusEffect::Stop();
    UpdateIntensity(0.f);
}

} // namespace fern
