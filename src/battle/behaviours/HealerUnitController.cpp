#include "battle/behaviours/HealerUnitController.h"

#include <algorithm>
#include <cmath>

#include "common/utils/TollekIntExtensions.h"
#include "battle/GameController.h"
#include "config/DinoUnitConfig.h"
#include "battle_ui/HealthBarController.h"
#include "engine/assets/ComponentFieldIO.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/core/GameError.h"

namespace fern {

FERN_COMPONENT_IMPL(HealerUnitController)

const HealerConfig& HealerUnitController::Healer() const {
    if (auto* neander = dynamic_cast<const NeanderHealerUnitConfig*>(unitConfig.get())) return neander->healer;
    if (auto* dino = dynamic_cast<const DinoHealerUnitConfig*>(unitConfig.get())) return dino->healer;
    throw engine::GameError("healer " + name() + " has no healer config");
}

UnitController* HealerUnitController::FindHealTarget() const {
    GameController* driver = Driver();
    if (!driver || !unitConfig) return nullptr;
    std::vector<UnitController*> candidates =
        driver->FindAllUnitsInArea(GetFaction(), Center(), Healer().healReach);
    // Dropping units without a config here is what lets the sort below and CastHeal dereference
    // unitConfig unchecked.
    std::erase_if(candidates, [this](UnitController* u) {
        return u == this || !u->HasDamage() || u->IsStructure() || !u->unitConfig;
    });
    // Sorts by hit points minus maximum, so absolute loss counts, not the percentage: 40 of 100
    // (-60) comes before 5 of 50 (-45). Equal losses keep the driver's order.
    std::stable_sort(candidates.begin(), candidates.end(), [](UnitController* a, UnitController* b) {
        return a->hitPoints - a->unitConfig->health.maxHealth < b->hitPoints - b->unitConfig->health.maxHealth;
    });
    return candidates.empty() ? nullptr : candidates.front();
}

bool HealerUnitController::IsCloseToFront() const {
    GameController* driver = Driver();
    if (!driver) return false;
    UnitController* front = driver->FindFrontMostUnit(GetFaction());
    if (!front) return true;
    return std::abs(front->Delta(*this)) <= Healer().minimumFrontDistance;
}

void HealerUnitController::CastHeal() {
    // The target is searched anew at the moment of the heal; if nobody needs healing, the cooldown
    // does not start.
    UnitController* target = FindHealTarget();
    if (!target) return;
    const HealerConfig& healer = Healer();
    // The share is of the target's maximum health: healPercent 25 scales it by 0.25.
    target->HealDamage(TollekIntExtensions::Scale(target->unitConfig->health.maxHealth,
                                                  static_cast<float>(healer.healPercent) / 100.f));
    if (!healFxTemplate.IsEmpty()) target->AttachFx(healFxTemplate, engine::Vector3{target->Feet().x, target->Feet().y, 0.f}, false, false);
    target->HealFx(0.5f);
    cooldownTimer = healer.castCooldown;
}

} // namespace fern
