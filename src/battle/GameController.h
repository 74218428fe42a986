#pragma once
// The level driver: the one driver component of "IngameScene".
//
// On its first frame it sets the level up from the run state in the root config (background,
// hero, inventory with the chosen boosters, shots, apple tree, drop table, hints, tutorial, the
// first gate, the star timer). During play it keeps the two lists of living units, runs the
// active gate's spawn script, activates the gates one after another as they fall, turns ingame
// actions into spawns, shots and upgrades, rolls drops, decides the win, and on win or loss
// reports the result to the metagame as one LevelCompletedEvent. All spawning goes through it,
// and units ask it every targeting and area question (one-dimensional: x only).
//
// It is a driver that delegates: the apple tree, the dino deck, the HUD panels, the camera, the
// launcher of shots, the hints and the tutorial do their own work; the driver only calls them in
// the order the level flow needs.
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <vector>

#include "common/events/EventListenerComponents.h"
#include "battle/IngameEvents.h"
#include "battle/UnitLineIndex.h"
#include "config/LevelId.h"
#include "config/UnitConfig.h"
#include "engine/core/Vector.h"
#include "engine/tasks/Task.h"

namespace fern::engine {
class GameObject;
}

namespace fern {

class AppleTreeController;
class AppleTreePanel;
class BaseSpawnArea;
class BuyDinosPanel;
class CameraController;
class DinoDeckController;
class DinoSpawnArea;
class DinoUnitConfig;
class DropTableConfig;
class EggController;
class GateController;
class HeroController;
class HeroSpawnPoint;
class HintsController;
class HudScreen;
class IngameInventoryConfig;
class MusicService;
class NeanderSpawnArea;
class NeanderUnitConfig;
class PickupConfig;
class RootConfig;
class ShootingController;
class ShotConfig;
class ShotsPanel;
class SimpleLevelConfig;
class SpawnScriptInstance;
class StarTimerPanel;
class TouchPanel;
class TutorialController;
class UnitController;

class GameController : public IngameEventListenerComponent {
public:
    /// A filter over units for the targeting queries; empty = every unit passes.
    using UnitFilter = std::function<bool(const UnitController&)>;

    // ---- scene wiring (set by the scene builder before the first frame) ----

    engine::Ref<RootConfig> rootConfig;
    MusicService* musicService = nullptr;
    /// Spawn point of gates.
    BaseSpawnArea* gateSpawn = nullptr;
    /// Spawn area of Neanders; its left edge is moved during play.
    NeanderSpawnArea* neanderSpawn = nullptr;
    /// Spawn area of dinos, next to the egg.
    DinoSpawnArea* dinoSpawn = nullptr;
    HeroSpawnPoint* heroSpawn = nullptr;
    HeroSpawnPoint* heroRespawn = nullptr;
    /// The egg; may be absent.
    EggController* theEgg = nullptr;
    /// The Neanders' cave, placed behind the last gate.
    engine::GameObject* theCave = nullptr;
    BuyDinosPanel* buyDinosPanel = nullptr;
    ShotsPanel* shotsPanel = nullptr;
    AppleTreePanel* appleTreePanel = nullptr;
    TouchPanel* touchPanel = nullptr;
    StarTimerPanel* starTimerPanel = nullptr;
    HudScreen* hudScreen = nullptr;
    CameraController* ingameCamera = nullptr;
    /// The launcher of the player's shots from the sky.
    ShootingController* shotGun = nullptr;
    HintsController* hintsController = nullptr;
    TutorialController* tutorialController = nullptr;

    /// Plain objects created with the driver.
    std::unique_ptr<AppleTreeController> appleTreeController;
    std::unique_ptr<DinoDeckController> dinoDeckController;

    /// Living units of each side in order of joining; the single source of truth for who is
    /// alive. The Neander list includes the gates.
    std::vector<UnitController*> dinoUnits;
    std::vector<UnitController*> neanderUnits;

    GameController();
    ~GameController() override;

    // ---- engine callbacks ----

    /// Level start (the first frame of the scene).
    void Start() override;
    /// The per-frame step: spawn script, units coming into view, tutorial view checks, apple tree.
    void Update() override;
    void HandleEvent(IngameEvent& ingameEvent) override;

    // ---- derived properties ----

    const engine::Ref<LevelConfig>& CurrentLevelConfig() const;
    /// The level as the one level type the game plays (none for another type).
    SimpleLevelConfig* CurrentSimpleLevel() const;
    /// The world catalogue's id of the level; none for a level outside the world.
    std::optional<LevelId> CurrentLevelId() const;
    /// The level's world-wide number (-1 outside the world).
    int CurrentLevelNumber() const;
    /// The level has stars in the save record already.
    bool IsReplay() const;
    bool IsFinalGateDestroyed() const { return isFinalGateDestroyed; }
    int DestroyedGates() const { return destroyedGates; }
    int CurrentGateIndex() const { return currentGateIndex; }
    bool IsLevelCompleted() const { return isLevelCompleted; }
    HeroController* Hero() const { return heroController; }
    SpawnScriptInstance* CurrentSpawnScript() const { return spawnScript.get(); }
    const engine::Ref<DropTableConfig>& CurrentDropTable() const { return currentDropTable; }

    // ---- unit bookkeeping ----

    /// Appends the unit to the list of its side (units call this when joining).
    void RegisterUnit(UnitController& unit);
    /// Removes the unit from the list of its side (units call this when leaving).
    void ReleaseUnit(UnitController& unit);
    /// Level start only. Throws GameError naming the missing component when the hero template
    /// has no HeroController.
    HeroController& SpawnHero();
    /// Outside the playable strip: beyond cave x + 1000 or left of the dino area - 500.
    bool HasLeftGameArea(const UnitController& unit) const;
    /// Fully inside the camera view (with a margin of 100 on the right).
    bool IsUnitInViewForTutorialTrigger(const UnitController& unit) const;
    /// No more Neanders come from the script.
    void StopSpawning();
    EggController* FindEgg() const { return theEgg; }
    /// Debug: kills every Neander-side unit that is not an obstacle.
    void KillAllNeanders();
    /// Debug: kills the active gate.
    void DestroyNextGate();

    // ---- spawning, shots and drops ----

    /// Takes the dino's apple cost from the tree (1 with the cheap-dino cheat), plays its buy sound.
    void PayForDino(const DinoUnitConfig& dinoConfig);
    /// Spawns a player dino patched with the player's levels (of `transferLevelAndItemFrom`
    /// when given), at `spawnLocation` or by the dino area's rule, and joins it. With
    /// `initialDamage` it starts with that much damage (and dies when nothing remains).
    UnitController* SpawnDino(const engine::Ref<DinoUnitConfig>& dinoConfig,
                              std::optional<engine::Vector2> spawnLocation = std::nullopt,
                              std::optional<int> initialDamage = std::nullopt,
                              const engine::Ref<DinoUnitConfig>& transferLevelAndItemFrom = nullptr);
    /// Spawns an authored Neander at the Neander area (moving the area first, see
    /// UpdateNeanderSpawnPosition) and joins it.
    UnitController* SpawnNeander(const engine::Ref<NeanderUnitConfig>& neanderConfig);
    /// A unit produced by another unit: dinos through SpawnDino, others through SpawnAt.
    UnitController* SpawnUnitAt(const engine::Ref<UnitConfig>& unitConfig, engine::Vector2 spawnPosition,
                                std::optional<int> initialDamage = std::nullopt,
                                const engine::Ref<DinoUnitConfig>& transferLevelAndItemFrom = nullptr);
    /// An already patched unit at an exact position (the Neander area for Neander configs, the
    /// dino area otherwise), joined, with the initial damage applied.
    UnitController* SpawnAt(const engine::Ref<UnitConfig>& patchedUnit, const engine::Ref<UnitConfig>& originalUnit,
                            engine::Vector2 position, std::optional<int> initialDamage = std::nullopt);
    /// On the unit's lane within [centerX - width/2, centerX + width/2], joined.
    UnitController* SpawnUnitInRange(const engine::Ref<UnitConfig>& patchedUnit,
                                     const engine::Ref<UnitConfig>& originalUnit, float centerX, float width);
    /// At a random position in a rectangle, joined.
    UnitController* SpawnUnitInArea(const engine::Ref<UnitConfig>& patchedUnit,
                                    const engine::Ref<UnitConfig>& originalUnit, engine::Vector2 center,
                                    engine::Vector2 size);
    /// Keeps Neanders out of sight and out of the dinos' front: the area's left edge goes at
    /// least 200 beyond the camera's right edge (capped at cave x + 50) and at least 50 beyond
    /// the right edge of the front-most ground dino.
    void UpdateNeanderSpawnPosition();

    // ---- targeting and area queries (x only; answers never come from an earlier frame) ----

    /// abs(Delta) to an enemy ahead of or at the unit's front; the largest float otherwise.
    float EnemyDistance(const UnitController& unit, const UnitController& target) const;
    bool IsEnemyInRange(const UnitController& unit, const UnitController& target, int range) const;
    bool IsEnemyInRangeForAttack(const UnitController& unit, const UnitController& target,
                                 const AttackConfig& attack) const;
    /// Alive; stealth needs anti-stealth; flying needs anti-air, ground excludes anti-air-only;
    /// non-structures exclude anti-structure-only; stealthed attackers only hit buildings; in range.
    bool IsEnemyValidTargetForAttack(const UnitController& unit, const UnitController& target,
                                     const AttackConfig& attackConfig) const;
    const std::vector<UnitController*>& GetAllEnemies(const UnitController& unit) const;
    const std::vector<UnitController*>& GetAllUnitsByFaction(Faction faction) const;
    static Faction GetEnemyFaction(Faction faction);
    /// Living enemies within range, sorted by enemy distance (stable: ties keep joining order).
    std::vector<UnitController*> FindAllEnemiesInRange(const UnitController& unit, int range) const;
    /// Valid targets of the attack, sorted by enemy distance (stable).
    std::vector<UnitController*> FindAllEnemiesForAttack(const UnitController& unit, const AttackConfig& attack) const;
    UnitController* FindClosestEnemyForAtack(const UnitController& unit, const AttackConfig& attack) const;
    /// Like FindClosestEnemyForAtack, but a hero whose shield is up comes first (it taunts).
    UnitController* FindClosestDinoForNeanderAtack(const UnitController& unit, const AttackConfig& attack) const;
    /// The valid target needing the fewest hits; units that would take no damage last.
    UnitController* FindWeakestEnemyForAtack(const UnitController& unit, const AttackConfig& attack) const;
    UnitController* FindClosestEnemy(const UnitController& unit, int inRange, const UnitFilter& filter = {}) const;
    /// FindClosestEnemy(unit, inRange) != nullptr, without looking further than the first.
    bool HasEnemyInRange(const UnitController& unit, int inRange) const;
    UnitController* FindClosestObstacle(const UnitController& unit, int inRange) const;
    /// Units of the side whose horizontal extent overlaps [centre x - radius, centre x + radius],
    /// in list order; y is not compared.
    std::vector<UnitController*> FindAllUnitsInArea(Faction faction, engine::Vector2 areaCenter, float areaRadius) const;
    std::vector<UnitController*> FindAllEnemiesInArea(Faction faction, engine::Vector2 areaCenter,
                                                      float areaRadius) const;
    std::vector<UnitController*> FindAllFriendsInArea(Faction faction, engine::Vector2 areaCenter,
                                                      float areaRadius) const;
    /// The side's foremost living unit passing the filter: smallest x for Neanders (earliest on
    /// ties), largest x for dinos (latest on ties); nullptr when there is none.
    UnitController* FindFrontMostUnit(Faction faction, const UnitFilter& filter = {}) const;
    UnitController* FindFrontMostEnemy(Faction faction, const UnitFilter& filter = {}) const;
    /// Area damage of the shooter's side at areaCenter (shifted by areaOffset): every enemy in
    /// the strip receives the attack, then the attack's spawns appear. Returns the units hit.
    std::vector<UnitController*> DealAreaDamage(Faction shootersFaction, engine::Vector2 areaCenter,
                                                const AttackConfig& attackConfig, UnitController* attacker);

    // ---- level flow (public for the debug pause screen and tests) ----

    /// Activates the gate with this index: places it, starts its spawn script.
    void ActivateGate(int gateIndex);
    /// Sends LevelWonEvent when the final gate has fallen and no Neander is left. True then.
    bool CheckForLevelWon();
    /// Fires the shot at the target, or aims for the player when there is none.
    void FireShotAt(const engine::Ref<ShotConfig>& shotConfig, std::optional<engine::Vector2> target);
    /// Rolls the drops of a defeated victim at `location` and starts the drop routine.
    void ConsultDropTable(const engine::Ref<UnitConfig>& victim, engine::Vector2 location);
    /// x of the cave (0 when the scene has none).
    float CaveX() const;

private:
    void StartLevel();
    void GetShots(IngameInventoryConfig& inventory);
    engine::Ref<DinoUnitConfig> FindFirstDinoUnlockOfThisLevel() const;
    void GateDestroyed(GateController& gate);
    void FinalGateDestroyed();
    void TriggerTutorial(TutorialTrigger trigger);
    void CompleteLevel(bool isWon);
    void StopAllUnits();
    void AnimatedCoinPickup(PickupController& pickup);
    void SetupDropTable(const engine::Ref<DropTableConfig>& dropTable);
    engine::Task SpawnDrops(engine::Vector2 location, std::vector<engine::Ref<PickupConfig>> drops);
    void CheckUnitsInView();
    BaseSpawnArea& SpawnAreaFor(const UnitConfig& config) const;
    UnitController* JoinSpawned(UnitController* unit, const engine::Ref<UnitConfig>& patchedUnit,
                                std::optional<int> initialDamage);

    HeroController* heroController = nullptr;
    std::unique_ptr<SpawnScriptInstance> spawnScript;
    int currentGateIndex = 0;
    engine::Ref<DropTableConfig> currentDropTable;
    bool isFinalGateDestroyed = false;
    int destroyedGates = 0;
    bool isLevelCompleted = false;
    // The targeting questions narrow their scans with these; every question brings them up to
    // date first, so the answers are those of a scan over the whole list.
    mutable UnitLineIndex dinoLine;
    mutable UnitLineIndex neanderLine;
    /// Every Neander of the list that has not been in view (and maybe some that have been
    /// since): CheckUnitsInView looks at these first.
    std::vector<UnitController*> unseenNeanders;
    UnitLineIndex& LineFor(const std::vector<UnitController*>& units) const;
};

} // namespace fern
