#include "battle_ui/HealthBarController.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/ComponentFieldIO.h"

namespace fern {

FERN_COMPONENT_IMPL(HealthBarController)

void HealthBarController::ChangeSizeByMaxHealth(int maxHealth) {
    width = 520.f / (1.f + std::exp(-0.002f * static_cast<float>(maxHealth))) + 40.f - 260.f;
}

void HealthBarController::ChangeFill(float newFill, bool animated) {
    fill = std::clamp(newFill, 0.f, 1.f);
    // The trailing bar's delayed catch-up is part of the bar's look; its value follows at once.
    damageFill = fill;
}

void HealthBarController::GiveDamage(int, int, int newHealth, int maxHealth, bool) {
    ChangeFill(maxHealth > 0 ? static_cast<float>(newHealth) / static_cast<float>(maxHealth) : 0.f, true);
}

} // namespace fern
