/*
 * Turns contact with enemy units into hits paid from one pool of damage, chargePower. Joining
 * fills the pool, OnTriggerEnter2D finds the touched unit, and Charge spends the pool until the
 * charger dies.
 */
#include "battle/behaviours/ChargerUnitController.h"

#include "battle/IngameEvents.h"
#include "battle_ui/HealthBarController.h"
#include "engine/assets/ComponentFieldIO.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider2D.h"

namespace fern {

FERN_COMPONENT_IMPL(ChargerUnitController)

void ChargerUnitController::JoinGame(GameController& driver, bool resetAnimation) {
    // Read before the base call so that the test below sees the state on entry: a unit that joins
    // while alive keeps what is left of its charge.
    const bool wasAlive = isAlive;
    UnitController::JoinGame(driver, resetAnimation);
    if (!wasAlive && unitConfig) chargePower = unitConfig->attack.damage;
}

void ChargerUnitController::OnTriggerEnter2D(engine::Collider2D& other) {
    engine::Log::Info("Charger collide with " + other.gameObject().name);
    UnitController* victim = other.GetComponent<UnitController>();
    if (!victim || victim == this) return;
    Charge(*victim);
}

void ChargerUnitController::Charge(UnitController& victim) {
    if (!isAlive || !unitConfig || !victim.IsAlive() || !victim.unitConfig) return;
    if (victim.GetFaction() == GetFaction()) return;
    if (victim.unitConfig->movement.isFlying != unitConfig->movement.isFlying) return;
    AttackConfig charge = unitConfig->attack;
    charge.damage = chargePower;
    DamageReport report = victim.ReceiveAttack(charge, this);
    // With 50 power and a report of 30 used, the next victim is hit with 20.
    chargePower -= report.UsedOriginalDamage();
    if (charge.shakeStrength > 0) IngameEvents::ShakeCamera(charge.shakeStrength >= 2);
    if (chargePower <= 0 || charge.isSingleCharge) Die();
}

} // namespace fern
