/*
 * Turns plain function calls into events on the ingame bus. Each operation creates its event as a
 * local, copies its arguments into the fields and passes it through the one Send helper to the
 * shared service. Delivery is synchronous, so a call returns only after the handlers have run, and
 * the event is gone right afterwards. Callers must therefore expect the game state to have changed
 * by the next line.
 */
#include "battle/IngameEvents.h"

#include <utility>

namespace fern {

namespace {

// Takes the event by reference with its concrete type, because handlers recognise it by
// dynamic_cast; a copy into a plain IngameEvent would lose the derived part and its fields.
template <class E>
void Send(E& event) {
    IngameEventService::Instance().Send(event);
}

} // namespace

void IngameEvents::BuyDino(const engine::Ref<DinoUnitConfig>& dino) {
    BuyDinoAction event;
    event.dino = dino;
    Send(event);
}

void IngameEvents::SpawnDino(const engine::Ref<DinoUnitConfig>& dino) {
    SpawnDinoEvent event;
    event.dino = dino;
    Send(event);
}

void IngameEvents::SpawnNeander(const engine::Ref<NeanderUnitConfig>& neander) {
    SpawnNeanderEvent event;
    event.neander = neander;
    Send(event);
}

void IngameEvents::FireShot(const engine::Ref<ShotConfig>& shotConfig, std::optional<engine::Vector2> target) {
    FireShotAction event;
    event.shotConfig = shotConfig;
    // An empty target is passed on as empty, which keeps a tap distinct from a drag to (0, 0), a
    // real position.
    event.target = target;
    Send(event);
}

void IngameEvents::CastSpell(const engine::Ref<SpellConfig>& spellConfig) {
    CastSpellAction event;
    event.spell = spellConfig;
    Send(event);
}

void IngameEvents::UpgradeAppleTree(bool isFreeUpgrade) {
    UpgradeAppleTreeEvent event;
    event.isFreeUpgrade = isFreeUpgrade;
    Send(event);
}

void IngameEvents::InitializeInventory(const engine::Ref<IngameInventoryConfig>& inventoryConfig) {
    InitializeInventoryEvent event;
    event.inventoryConfig = inventoryConfig;
    Send(event);
}

void IngameEvents::InitializeLevel(const engine::Ref<LevelConfig>& currentLevel,
                                   const engine::Ref<IslandConfig>& currentIsland) {
    InitializeLevelEvent event;
    event.currentLevel = currentLevel;
    event.currentIsland = currentIsland;
    Send(event);
}

void IngameEvents::NeanderDied(const engine::Ref<NeanderUnitConfig>& neanderUnitConfig, engine::Vector2 location) {
    NeanderDiedEvent event;
    event.neanderUnitConfig = neanderUnitConfig;
    event.location = location;
    Send(event);
}

void IngameEvents::BuildingDestroyed(const engine::Ref<BuildingConfig>& buildingConfig, engine::Vector2 location) {
    BuildingDestroyedEvent event;
    event.buildingConfig = buildingConfig;
    event.location = location;
    Send(event);
}

void IngameEvents::GateDestroyed(GateController& gate) {
    GateDestroyedEvent event;
    // Only the address travels; the caller keeps ownership of the gate.
    event.gate = &gate;
    Send(event);
}

void IngameEvents::FinalGateDestroyed() {
    FinalGateDestroyedEvent event;
    Send(event);
}

void IngameEvents::LevelWon() {
    LevelWonEvent event;
    Send(event);
}

void IngameEvents::LevelLost() {
    LevelLostEvent event;
    Send(event);
}

void IngameEvents::HeroDied() {
    HeroDiedEvent event;
    Send(event);
}

void IngameEvents::HeroRespawned() {
    HeroRespawnedEvent event;
    Send(event);
}

void IngameEvents::Pickup(PickupController& pickupController) {
    PickupEvent event;
    // As with the gate, the event merely points at the caller's pickup, so a handler must not keep
    // the pointer beyond the pickup's life.
    event.pickupController = &pickupController;
    Send(event);
}

void IngameEvents::ShakeCamera(bool isBigShake) {
    ShakeCameraEvent event;
    event.isBigShake = isBigShake;
    Send(event);
}

void IngameEvents::PanCamera(float xTarget) {
    PanCameraEvent event;
    event.targetPositionX = xTarget;
    Send(event);
}

void IngameEvents::DamageVignette() {
    DamageVignetteEvent event;
    Send(event);
}

void IngameEvents::PauseGame(bool paused) {
    PauseGameAction event;
    event.paused = paused;
    Send(event);
}

void IngameEvents::RestartLevel() {
    RestartLevelAction event;
    Send(event);
}

// The parameter type needs its fern:: prefix, since inside IngameEvents the plain name
// TutorialTrigger finds this method instead of the enum.
void IngameEvents::TutorialTrigger(fern::TutorialTrigger trigger) {
    TutorialTriggerEvent event;
    event.trigger = trigger;
    Send(event);
}

} // namespace fern
