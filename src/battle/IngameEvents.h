#pragma once
// Every event of the ingame bus. Player actions end in "Action"; the HUD never calls the level
// driver directly but posts these. Each event is built on the stack by its send operation in
// IngameEvents and delivered synchronously (nested sends are delivered completely first).
//
// Handlers test the kind with dynamic_cast:
//     if (auto* buy = dynamic_cast<BuyDinoAction*>(&ingameEvent)) { ... buy->dino ... }
#include <optional>

#include "common/events/IngameEventService.h"
#include "config/TutorialTrigger.h"
#include "engine/assets/Asset.h"
#include "engine/core/Vector.h"

namespace fern {

class BuildingConfig;
class DinoUnitConfig;
class GateController;
class IngameInventoryConfig;
class IslandConfig;
class LevelConfig;
class NeanderUnitConfig;
class PickupController;
class ShotConfig;
class SpellConfig;

/// A buy button was tapped. The level driver rotates the deck and sends SpawnDinoEvent.
struct BuyDinoAction : IngameEvent {
    engine::Ref<DinoUnitConfig> dino;
};

/// A dino is to be paid for and spawned (after a buy, a summon spell or a tutorial step).
struct SpawnDinoEvent : IngameEvent {
    engine::Ref<DinoUnitConfig> dino;
};

/// A Neander is to be spawned at the Neander spawn area (spawn scripts, tutorial steps).
struct SpawnNeanderEvent : IngameEvent {
    engine::Ref<NeanderUnitConfig> neander;
};

/// A shot button was tapped (no target: the driver aims) or dragged onto the field (target).
struct FireShotAction : IngameEvent {
    engine::Ref<ShotConfig> shotConfig;
    std::optional<engine::Vector2> target;
};

/// A spell button was tapped; the hero casts it while alive.
struct CastSpellAction : IngameEvent {
    engine::Ref<SpellConfig> spell;
};

/// The apple tree is to grow one level; the button sends isFreeUpgrade = false (it costs apples).
struct UpgradeAppleTreeEvent : IngameEvent {
    bool isFreeUpgrade = false;
};

/// Level start: the level's inventory (with the boosters added) for the shot and spell panels.
struct InitializeInventoryEvent : IngameEvent {
    engine::Ref<IngameInventoryConfig> inventoryConfig;
};

/// The last step of level start.
struct InitializeLevelEvent : IngameEvent {
    engine::Ref<LevelConfig> currentLevel;
    engine::Ref<IslandConfig> currentIsland;
};

/// A unit whose config is a Neander config died at `location` (drops, win check).
struct NeanderDiedEvent : IngameEvent {
    engine::Ref<NeanderUnitConfig> neanderUnitConfig;
    engine::Vector2 location;
};

/// A gate or cage fell; `location` is (gate centre x, 75). The config may be none.
struct BuildingDestroyedEvent : IngameEvent {
    engine::Ref<BuildingConfig> buildingConfig;
    engine::Vector2 location;
};

/// A gate that is not the level's last fell. `gate` is valid during the delivery.
struct GateDestroyedEvent : IngameEvent {
    GateController* gate = nullptr;
};

/// The level's last gate fell: no more Neanders come, the star timer stops.
struct FinalGateDestroyedEvent : IngameEvent {};

/// The level is won; the driver completes it while this is still being delivered.
struct LevelWonEvent : IngameEvent {};

/// The level is lost (the egg fell); completed like LevelWonEvent.
struct LevelLostEvent : IngameEvent {};

struct HeroDiedEvent : IngameEvent {};
struct HeroRespawnedEvent : IngameEvent {};

/// A pickup was touched by the hero (or a coin collects itself at level end).
struct PickupEvent : IngameEvent {
    PickupController* pickupController = nullptr;
};

struct ShakeCameraEvent : IngameEvent {
    bool isBigShake = false;
};

/// The camera is to pan to this x (the fallen egg).
struct PanCameraEvent : IngameEvent {
    float targetPositionX = 0.f;
};

/// The HUD flashes red.
struct DamageVignetteEvent : IngameEvent {};

/// The pause button; the battle state itself does not change (the screen manager pauses).
struct PauseGameAction : IngameEvent {
    bool paused = false;
};

/// Replay: the driver reloads "IngameScene".
struct RestartLevelAction : IngameEvent {};

struct TutorialTriggerEvent : IngameEvent {
    TutorialTrigger trigger = TutorialTrigger::None;
};

/// The send operations of the ingame bus: each builds its event from the arguments and sends it
/// on IngameEventService::Instance().
struct IngameEvents {
    static void BuyDino(const engine::Ref<DinoUnitConfig>& dino);
    static void SpawnDino(const engine::Ref<DinoUnitConfig>& dino);
    static void SpawnNeander(const engine::Ref<NeanderUnitConfig>& neander);
    static void FireShot(const engine::Ref<ShotConfig>& shotConfig, std::optional<engine::Vector2> target);
    static void CastSpell(const engine::Ref<SpellConfig>& spellConfig);
    static void UpgradeAppleTree(bool isFreeUpgrade);
    static void InitializeInventory(const engine::Ref<IngameInventoryConfig>& inventoryConfig);
    static void InitializeLevel(const engine::Ref<LevelConfig>& currentLevel,
                                const engine::Ref<IslandConfig>& currentIsland);
    static void NeanderDied(const engine::Ref<NeanderUnitConfig>& neanderUnitConfig, engine::Vector2 location);
    static void BuildingDestroyed(const engine::Ref<BuildingConfig>& buildingConfig, engine::Vector2 location);
    static void GateDestroyed(GateController& gate);
    static void FinalGateDestroyed();
    static void LevelWon();
    static void LevelLost();
    static void HeroDied();
    static void HeroRespawned();
    static void Pickup(PickupController& pickupController);
    static void ShakeCamera(bool isBigShake);
    static void PanCamera(float xTarget);
    static void DamageVignette();
    static void PauseGame(bool paused);
    static void RestartLevel();
    static void TutorialTrigger(fern::TutorialTrigger trigger);
};

} // namespace fern
