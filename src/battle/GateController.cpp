/*
 * Runs a gate's life from standing to rubble on top of the common unit behaviour. InitializeGate
 * resets the visible parts, ReceiveDamage watches for a change of damage state, and Die swaps the
 * parts and announces the fall. The announcement comes last, once the gate already shows as
 * rubble, since a listener may hand this object out again.
 */
#include "battle/GateController.h"

#include "battle/BattleTemplates.h"
#include "battle/IngameEvents.h"
#include "battle_ui/HealthBarController.h"
#include "engine/assets/ComponentFieldIO.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"

namespace fern {

FERN_COMPONENT_IMPL(GateController)

void GateController::InitializeGate(int newGateIndex, bool newIsFinalGate) {
    gateIndex = newGateIndex;
    isFinalGate = newIsFinalGate;
    for (engine::GameObject* part : inOrder)
        if (part) part->SetActive(true);
    // The rubble is hidden explicitly because a reused gate still shows it from its last fall.
    for (engine::GameObject* part : destroyed)
        if (part) part->SetActive(false);
}

int GateController::HealthState(int hp) const {
    if (hp <= 0) return 0;
    // Without a config the maximum counts as 0, so a gate with hit points left reads as undamaged.
    // With a maximum of 101, 51 points give state 2 and 50 give state 1.
    int maxHealth = unitConfig ? unitConfig->health.maxHealth : 0;
    // At half health or below: the gate shows its damage from the hit that halves it.
    if (hp * 2 <= maxHealth) return 1;
    return 2;
}

void GateController::ReceiveDamage(int damage, int extraDamage) {
    // Comparing states instead of hit points starts the effect on a crossing, not on every hit; a
    // blow from 2 straight to 0 starts it once.
    int before = HealthState(hitPoints);
    UnitController::ReceiveDamage(damage, extraDamage);
    if (HealthState(hitPoints) != before && damageStateFx) {
        damageStateFx->SetActive(true);
        if (auto* particles = damageStateFx->GetComponentInChildren<engine::ParticleSystem>(true)) particles->Play();
    }
}

void GateController::Die() {
    if (!isAlive) return;
    engine::Log::Info("A gate got destroyed!");
    // Read before anything is announced: the next gate may reuse this pooled object.
    engine::Vector2 dropLocation{Center().x, 75.f};
    engine::Vector3 explosionAt = explosionLocator ? explosionLocator->position() : transform().position();
    bool wasFinalGate = isFinalGate;
    // Null when the config is not a building; the event below then carries a null building.
    engine::Ref<BuildingConfig> building = std::dynamic_pointer_cast<BuildingConfig>(unitConfig);

    UnitController::Die();
    BattleTemplates::Instantiate(gameObject().scene(), explosionTemplate, explosionAt);
    for (engine::GameObject* part : inOrder)
        if (part) part->SetActive(false);
    for (engine::GameObject* part : destroyed)
        if (part) part->SetActive(true);
    InitCollider(false);

    if (wasFinalGate)
        IngameEvents::FinalGateDestroyed();
    else
        IngameEvents::GateDestroyed(*this);
    IngameEvents::BuildingDestroyed(building, dropLocation);
    IngameEvents::ShakeCamera(true);
}

} // namespace fern
