#include "battle/effects/TintEffects.h"

#include "common/utils/SpriteTinter.h"
#include "battle/UnitController.h"

namespace fern {

bool TintEffect::ApplyTint(float amount) {
    SpriteTinter* tinter = unitController->Tinter();
    // The remembered amount starts empty, so the first one is applied even if it is 0.
    if (!tinter || appliedAmount == amount) return false;
    appliedAmount = amount;
    tinter->Tint(amount, TintColor());
    return true;
}

void TintEffect::UpdateIntensity(float intensity) { ApplyTint(intensity); }

void FadeOutTintEffect::UpdateIntensity(float intensity) {
    SpriteTinter* tinter = unitController->Tinter();
    if (!tinter || appliedAmount == intensity) return;
    appliedAmount = intensity;
    tinter->Fade(intensity);
}

} // namespace fern
