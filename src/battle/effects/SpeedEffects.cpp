#include "battle/effects/SpeedEffects.h"

#include "common/utils/SpriteTinter.h"
#include "battle/UnitController.h"

namespace fern {

void SlowDownEffect::UpdateIntensity(float intensity) { unitController->ModifyAnimationSpeed(1.f - intensity); }

void SpeedUpEffect::UpdateIntensity(float intensity) { unitController->ModifyAnimationSpeed(1.f + intensity); }

void StaggerEffect::UpdateIntensity(float intensity) { unitController->ModifyAnimationSpeed(1.f - intensity); }

void StaggerEffect::Update(float deltaTime) {
    IntensityUnitStatusEffect::Update(deltaTime);
    // The base update may just have ended the effect, so the flash is cleared here.
    if (HasStopped()) {
        SetFlash(0.f);
        return;
    }
    flashTimer += deltaTime;
    // The timer starts at flashInterval, so the flash shows on the first frame; past 0.05 + 0.2 =
    // 0.25 the count reaches 1 and no further flash follows.
    SetFlash(flashTimer > flashInterval && flashCount < flashRepeat ? 1.f : 0.f);
    if (flashTimer > flashInterval + flashLength) {
        flashTimer = 0.f;
        ++flashCount;
    }
}

void StaggerEffect::Stop() {
    IntensityUnitStatusEffect::Stop();
    SetFlash(0.f);
}

void StaggerEffect::SetFlash(float amount) {
    SpriteTinter* tinter = unitController->Tinter();
    // The tinter is touched only when the amount changes.
    if (!tinter || amount == appliedFlash) return;
    appliedFlash = amount;
    tinter->Tint(amount, engine::Color{1.f, 1.f, 1.f, 1.f});
}

} // namespace fern
