#include "battle/GameController.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <string>
#include <tuple>

#include "common/build/BuildService.h"
#include "common/scenes/SceneNames.h"
#include "common/utils/TollekCollectionExtensions.h"
#include "common/utils/TollekTaskExtensions.h"
#include "battle/AppleTreeController.h"
#include "battle/BackgroundController.h"
#include "services/audio/SoundPlayback.h"
#include "battle/BattleTemplates.h"
#include "battle/CageController.h"
#include "battle/CameraController.h"
#include "battle/DinoDeckController.h"
#include "battle/EggController.h"
#include "battle/GateController.h"
#include "battle/HeroController.h"
#include "battle/HintsController.h"
#include "battle/PickupController.h"
#include "battle/behaviours/UnitDieBehaviour.h"
#include "battle/ShootingController.h"
#include "battle/SpawnArea.h"
#include "battle/SpawnScript.h"
#include "battle/UnitController.h"
#include "battle_ui/AppleTreePanel.h"
#include "battle_ui/BuyDinosPanel.h"
#include "battle_ui/HudScreen.h"
#include "battle_ui/ShotsPanel.h"
#include "battle_ui/StarTimerPanel.h"
#include "battle_ui/TouchPanel.h"
#include "battle_ui/TutorialController.h"
#include "config/AppleTreeConfig.h"
#include "config/BackgroundConfig.h"
#include "config/DinoUnitConfig.h"
#include "config/DropTableConfig.h"
#include "config/FasterShotTimerConfig.h"
#include "config/GameConfig.h"
#include "config/HeroUnitConfig.h"
#include "config/IngameInventoryConfig.h"
#include "config/IslandConfig.h"
#include "config/PickupConfig.h"
#include "config/RootConfig.h"
#include "config/ShotConfig.h"
#include "config/SimpleLevelConfig.h"
#include "config/SpellConfig.h"
#include "config/UnlockableConfig.h"
#include "config/WorldConfig.h"
#include "engine/assets/FieldCopy.h"
#include "engine/core/GameError.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "metagame/MetagameEvents.h"
#include "save/PlayerSaveData.h"
#include "services/audio/AudioEvents.h"
#include "services/audio/MusicService.h"

namespace fern {

namespace {

constexpr float kLargestFloat = std::numeric_limits<float>::max();

/// Stable sort of units by a key; ties keep the order in which the units joined.
template <class Key>
void StableSortBy(std::vector<UnitController*>& units, Key key) {
    // The keys are computed once per unit before sorting, so a costly key does not run again for
    // each comparison.
    std::vector<std::pair<float, UnitController*>> keyed;
    keyed.reserve(units.size());
    for (UnitController* unit : units) keyed.emplace_back(key(*unit), unit);
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (std::size_t i = 0; i < units.size(); ++i) units[i] = keyed[i].second;
}

bool AreCheatsEnabled(const RootConfig& root) {
    return root.buildService && root.buildService->buildConfig && root.buildService->CurrentBuild().AreCheatsEnabled();
}

/// The unit's horizontal extent.
std::pair<float, float> Extent(const UnitController& unit) {
    engine::Bounds b = unit.Bounds();
    return {b.center.x - b.extents.x, b.center.x + b.extents.x};
}

/// A unit measured once for a scan over many enemies: EnemyDistance without measuring the
/// unit again for every enemy.
struct EnemyMeasure {
    // Side, stealth and edges are copied, so a measure describes the unit at the moment it was
    // made. Make a new one after the unit has moved or changed its config.
    explicit EnemyMeasure(const UnitController& unit)
        : faction(unit.GetFaction()), isNeander(unit.IsNeander()), isStealthed(unit.IsStealthed()) {
        std::tie(left, right) = Extent(unit);
    }

    /// GameController::EnemyDistance(unit, target).
    float EnemyDistance(const UnitController& target) const {
        auto [targetLeft, targetRight] = Extent(target);
        return EnemyDistance(target, targetLeft, targetRight);
    }
    /// The same with the target's edges as its Bounds() gives them now; an infinite edge (the
    /// line index's stand-in for one that is no number) is measured again.
    float EnemyDistance(const UnitController& target, float targetLeft, float targetRight) const {
        if (target.GetFaction() == faction) return kLargestFloat;
        if (std::isinf(targetLeft) || std::isinf(targetRight)) std::tie(targetLeft, targetRight) = Extent(target);
        float delta = UnitController::DeltaBetween(isNeander, left, right, targetLeft, targetRight);
        bool ahead = isNeander ? delta <= 0.f : delta >= 0.f;
        return ahead ? std::abs(delta) : kLargestFloat;
    }

    Faction faction;
    bool isNeander;
    bool isStealthed;
    float left = 0.f;
    float right = 0.f;
};

/// The same with the target's edges (EnemyMeasure::EnemyDistance). The conditions all have to
/// hold; the distance, the cheapest, is tested first.
bool IsValidTarget(const EnemyMeasure& measure, const UnitController& target, float left, float right,
                   const AttackConfig& attack, float& distance) {
    distance = measure.EnemyDistance(target, left, right);
    if (!(distance <= static_cast<float>(attack.range))) return false;
    if (!target.IsAlive()) return false;
    const MovementConfig& movement = target.unitConfig->movement;
    if (movement.hasStealth && !attack.isAntiStealth) return false;
    if (movement.isFlying ? !attack.isAntiAir : attack.isAntiAirOnly) return false;
    if (!movement.isStatic && attack.isAntiStructureOnly) return false;
    // Stealthed units only attack buildings.
    return !measure.isStealthed || dynamic_cast<const BuildingConfig*>(target.unitConfig.get());
}


/// GameController::IsEnemyValidTargetForAttack, giving the enemy distance it measured.
bool IsValidTarget(const EnemyMeasure& measure, const UnitController& target, const AttackConfig& attack,
                   float& distance) {
    auto [left, right] = Extent(target);
    return IsValidTarget(measure, target, left, right, attack, distance);
}

} // namespace

GameController::GameController() = default;
GameController::~GameController() = default;

// ---- derived properties ----

const engine::Ref<LevelConfig>& GameController::CurrentLevelConfig() const {
    // The static empty reference lets this function return by reference even when there is no root
    // config.
    static const engine::Ref<LevelConfig> none;
    return rootConfig ? rootConfig->level : none;
}

SimpleLevelConfig* GameController::CurrentSimpleLevel() const {
    // The result is null without a level or for a level of another kind, and ActivateGate then
    // sets up neither gate nor spawn script.
    return dynamic_cast<SimpleLevelConfig*>(CurrentLevelConfig().get());
}

std::optional<LevelId> GameController::CurrentLevelId() const {
    // A level without an id counts as unofficial: StartLevel skips its tutorial, no dino is looked
    // up for a cage, and CompleteLevel logs a warning instead of reporting a result.
    if (!rootConfig || !rootConfig->world || !rootConfig->level) return std::nullopt;
    return rootConfig->world->FindLevelIdForLevel(rootConfig->level.get());
}

int GameController::CurrentLevelNumber() const {
    if (!rootConfig || !rootConfig->world || !rootConfig->level) return -1;
    return rootConfig->world->FindLevelNumberForLevel(rootConfig->level.get());
}

bool GameController::IsReplay() const {
    std::optional<LevelId> id = CurrentLevelId();
    // An id can only come from a root config that exists, so rootConfig is not tested again here.
    if (!id || !rootConfig->playerSaveData) return false;
    return rootConfig->playerSaveData->worldMap.GetAquiredStarsForLevel(*id) > 0;
}

// Without a cave the world origin stands in, so limits derived from the cave are then measured
// from x 0.
float GameController::CaveX() const { return theCave ? theCave->transform().position().x : 0.f; }

// ---- engine callbacks ----

void GameController::Start() { StartLevel(); }

void GameController::StartLevel() {
    if (!rootConfig || !rootConfig->game) throw engine::GameError("The level driver has no root config");
    GameConfig& game = *rootConfig->game;
    PlayerSaveData* saveData = rootConfig->playerSaveData.get();

    // The few rules that remember a value across units (the side the next pickup jumps to, the
    // last death animation) start each battle afresh, so that the same seed and the same actions
    // give the same battle however many battles the process played before.
    PickupController::leftWeight = PickupController::kFirstLeftWeight;
    UnitDieBehaviour::lastVariation = UnitDieBehaviour::kFirstLastVariation;

    // 1. Background.
    if (rootConfig->island && rootConfig->island->background) {
        if (engine::GameObject* background = BattleTemplates::Instantiate(
                gameObject().scene(), rootConfig->island->background->template_, {300.f, 0.f, 0.f})) {
            if (auto* controller = background->GetComponent<BackgroundController>())
                controller->UpdateModel({ingameCamera});
        }
    }

    // 2. Hero.
    HeroController& hero = SpawnHero();

    // 3. Tutorial (official levels only).
    if (std::optional<LevelId> levelId = CurrentLevelId(); levelId && tutorialController) {
        TutorialController::Model model;
        model.currentLevelId = *levelId;
        model.currentLevelNumber = CurrentLevelNumber();
        model.hero = &hero;
        model.isReplay = IsReplay() && !(saveData && saveData->cheats.repeatTutorials);
        tutorialController->UpdateModel(model);
    }

    // 4. Inventory: the game's, unless a level may override it; a copy, the asset stays as is.
    engine::Ref<IngameInventoryConfig> chosenInventory = game.inventory;
    engine::Ref<IngameInventoryConfig> levelInventory =
        CurrentLevelConfig() ? CurrentLevelConfig()->inventoryOverride : nullptr;
    if (levelInventory && (!chosenInventory || !chosenInventory->cannotBeOverridenByLevel))
        chosenInventory = levelInventory;
    if (!chosenInventory) throw engine::GameError("The game has no ingame inventory");
    engine::Ref<IngameInventoryConfig> inventory = engine::DeepCopy(chosenInventory);
    inventory->name = chosenInventory->name;

    // 5. Boosters: at most 3 spell slots, counting the inventory's own. Each one must still be
    // in the player's stock: a retry (a reload of this scene with the same run state) takes the
    // chosen boosters again only while the player still holds them, so a booster is never given
    // twice for one purchase and the stock never drops below zero.
    std::map<std::string, int> boostersHeld;
    for (const auto& spell : rootConfig->chosenBoosters) {
        if (!spell) continue;
        if (inventory->spells.size() > 2) continue;
        if (saveData) {
            auto held = boostersHeld.try_emplace(spell->name, saveData->spells.GetBoosterCount(*spell)).first;
            if (held->second < 1) {
                engine::Log::Info("No " + spell->name + " booster left to take into the level");
                continue;
            }
            --held->second;
        }
        SpellInventorySlot slot;
        slot.spellConfig = spell;
        slot.count = spell->spellsPerBooster;
        inventory->spells.push_back(slot);
        MetagameEvents::SpendSpellBooster(spell);
    }

    // 6. Shots, 7. the inventory announced.
    GetShots(*inventory);
    engine::Log::Info("InitializeInventory " + inventory->name);
    IngameEvents::InitializeInventory(inventory);

    // 8. Deck and apple tree.
    dinoDeckController = std::make_unique<DinoDeckController>();
    if (saveData) dinoDeckController->Init(inventory, buyDinosPanel, *saveData);
    appleTreeController = std::make_unique<AppleTreeController>();
    appleTreeController->Init(game.appleTree);
    if (appleTreePanel) appleTreePanel->SetVisible(!inventory->dinos.empty());

    // 9. Drop table.
    engine::Ref<DropTableConfig> dropTable = game.dropTable;
    engine::Ref<DropTableConfig> levelDropTable =
        CurrentLevelConfig() ? CurrentLevelConfig()->dropTableOverride : nullptr;
    if (levelDropTable && (!dropTable || !dropTable->cannotBeOverridenByLevel)) dropTable = levelDropTable;
    SetupDropTable(dropTable);

    // 10. Hints.
    if (hintsController) hintsController->UpdateModel({true, CurrentLevelNumber()});

    // 11. The first gate.
    ActivateGate(0);

    // 12. Camera and music.
    if (ingameCamera) ingameCamera->hero = &hero;
    if (musicService && rootConfig->island && rootConfig->island->background)
        musicService->PlayIngameMusic(rootConfig->island->background->music);

    // 13. The egg.
    if (theEgg) theEgg->JoinGame(*this, true);

    // 14. Level start infos for builds with cheats.
    if (hudScreen) {
        if (AreCheatsEnabled(*rootConfig)) {
            hudScreen->ShowLevelStartInfos(rootConfig->island ? rootConfig->island->name : std::string(),
                                           CurrentLevelConfig() ? CurrentLevelConfig()->name : std::string(),
                                           currentDropTable ? currentDropTable->name : "no droptable error");
        } else {
            hudScreen->HideStartLevelInfos();
        }
    }

    // 15. Star timer; a replay is easier by the configured bonus.
    if (starTimerPanel && CurrentLevelConfig()) {
        float bonus = IsReplay() && game.starTimer ? game.starTimer->easierOnReplayTimeBonus : 0.f;
        starTimerPanel->UpdateModel(game.starTimer, CurrentLevelConfig()->starTime2 + bonus,
                                    CurrentLevelConfig()->starTime3 + bonus);
        starTimerPanel->StartCountDown();
    }

    // 16. Done.
    IngameEvents::InitializeLevel(CurrentLevelConfig(), rootConfig->island);
}

// Puts the final shots into the inventory copy and gives the same list to the panel. While the
// faster-shot timer counts as started, each shot is replaced by a working copy with a scaled
// cooldown: 4 at a multiplier of 0.5 becomes 2. FireShotAt later finds the authored shot behind
// such a copy, so the player's level still applies.
void GameController::GetShots(IngameInventoryConfig& inventory) {
    PlayerSaveData* saveData = rootConfig->playerSaveData.get();
    std::vector<engine::Ref<ShotConfig>> shots = inventory.shots;
    if (saveData && saveData->fasterShotsSaveData.IsTimerStarted() && rootConfig->fasterShotTimer) {
        for (auto& shot : shots) {
            if (!shot) continue;
            auto copy = ConfigAssetExtensions::CreateWorkingCopy(shot);
            copy->cooldown *= rootConfig->fasterShotTimer->shotCooldownMultiplier;
            shot = copy;
        }
    }
    inventory.shots = shots;
    if (shotsPanel) shotsPanel->UpdateModel(saveData ? saveData->cheats : CheatsSaveData{}, shots);
}

HeroController& GameController::SpawnHero() {
    GameConfig& game = *rootConfig->game;
    if (!game.hero) throw engine::GameError("The game has no hero config");
    if (!heroSpawn) throw engine::GameError("The ingame scene has no hero spawn point");
    HeroSaveData heroSave = rootConfig->playerSaveData ? rootConfig->playerSaveData->hero : HeroSaveData{};
    // Without save data a default HeroSaveData is patched in. The authored config goes to Spawn
    // next to the patched one, so the unit can still be traced to it.
    engine::Ref<HeroUnitConfig> patched = game.hero->PatchInLevelUpgrades(heroSave);

    UnitController* spawned = heroSpawn->Spawn(patched, game.hero);
    auto* hero = spawned ? dynamic_cast<HeroController*>(spawned) : nullptr;
    if (!hero) {
        std::string templateName = game.hero->template_.IsEmpty() ? game.hero->name : game.hero->template_.path;
        // The object that lacks the component is switched off before the throw, so it does not
        // stay active in the scene.
        if (spawned) spawned->gameObject().SetActive(false);
        throw engine::GameError("The hero template " + templateName + " has no HeroController component");
    }
    heroController = hero;
    // The touch panel and the respawn position are set before JoinGame, so the hero has both by
    // the time it enters the battle.
    hero->touchPanel = touchPanel;
    if (heroRespawn) hero->respawnPosition = heroRespawn->transform().position();
    hero->JoinGame(*this, true);
    return *hero;
}

void GameController::Update() {
    // Without a script no further Neanders come from the gates: it is reset when the final gate
    // falls, when the level ends and by StopSpawning.
    if (spawnScript) spawnScript->Update(*this);
    CheckUnitsInView();
    if (appleTreeController) appleTreeController->Update(appleTreePanel, buyDinosPanel);
}

void GameController::CheckUnitsInView() {
    if (!ingameCamera) return;
    float left = ingameCamera->Left();
    float right = ingameCamera->Right();
    const engine::Vector2 center{(left + right) * 0.5f, 0.f};
    const float radius = (right - left) * 0.5f;
    // Only a Neander not seen yet can come into view: while none of those is in view, the walk
    // over every unit in view (with a crowd on screen, the whole side read from memory in
    // every frame) would mark nothing. When one is, the walk marks them all in list order.
    std::erase_if(unseenNeanders, [](const UnitController* unit) { return unit->WasInView(); });
    const bool anyComes = std::any_of(unseenNeanders.begin(), unseenNeanders.end(),
                                      [&](const UnitController* unit) { return unit->OverlapsWithArea(center, radius); });
    std::vector<UnitController*> inView;
    if (anyComes) {
        inView = FindAllUnitsInArea(Faction::Neander, center, radius);
        for (UnitController* unit : inView) {
            if (unit->WasInView()) continue;
            unit->MarkAsWasInView();
            SoundPlayback::Play(unit->unitConfig->appearSound);
        }
    }
    if (!tutorialController || !tutorialController->IsTutorialRunning()) return;
    engine::Ref<UnitConfig> awaited = tutorialController->WaitingForUnitInView();
    if (!awaited) return;
    if (!anyComes) inView = FindAllUnitsInArea(Faction::Neander, center, radius);
    for (UnitController* unit : inView) {
        if (unit->originalUnitConfig != awaited || !IsUnitInViewForTutorialTrigger(*unit)) continue;
        if (auto neander = std::dynamic_pointer_cast<NeanderUnitConfig>(awaited))
            tutorialController->HandleNeanderInTrigger(neander);
        else if (auto building = std::dynamic_pointer_cast<BuildingConfig>(awaited))
            tutorialController->HandleBuildingInViewTrigger(building);
    }
}

// ---- gates ----

void GameController::ActivateGate(int gateIndex) {
    // Opens the gate with this index: it spawns the building, or a cage on the final gate, moves
    // it to its place and starts its spawn list. An index equal to the number of gates has no gate
    // to open and ends the spawning. A gate without a building, a missing spawn point or a
    // building without a GateController throws a GameError.
    currentGateIndex = gateIndex;
    SimpleLevelConfig* level = CurrentSimpleLevel();
    if (!level || level->gates.empty()) return;
    const auto& gates = level->gates;
    int gateCount = static_cast<int>(gates.size());

    // The cave is placed once, with the first gate, 500 beyond the last one: gate distances of
    // 800, 700 and 900 put it at 2900.
    if (gateIndex == 0 && theCave) {
        float total = 0.f;
        for (const auto& gate : gates) total += static_cast<float>(gate.distance);
        engine::Vector3 cave = theCave->transform().position();
        cave.x = total + 500.f;
        theCave->transform().SetPosition(cave);
    }
    if (gateIndex >= gateCount) {
        spawnScript.reset();
        return;
    }
    const SimpleGateConfig& gateConfig = gates[static_cast<std::size_t>(gateIndex)];
    bool isFinal = gateIndex == gateCount - 1;

    // Only the final gate can become a cage, and only while the level has no saved stars;
    // otherwise the building from the gate config is used.
    engine::Ref<DinoUnitConfig> cagedDino = isFinal ? FindFirstDinoUnlockOfThisLevel() : nullptr;
    engine::Ref<BuildingConfig> authored = gateConfig.gate;
    bool isCage = false;
    if (cagedDino && cagedDino->cageBuilding) {
        authored = cagedDino->cageBuilding;
        isCage = true;
    }
    if (!authored) throw engine::GameError("Gate " + std::to_string(gateIndex) + " of level " + level->name +
                                           " has no building");
    engine::Ref<UnitConfig> building = authored;
    if (gateConfig.healthOverride > 0) {
        // The override is written to a working copy, so the shared config keeps its own health.
        // The authored building still goes to the spawn as the original.
        auto copy = ConfigAssetExtensions::CreateWorkingCopy(authored);
        copy->health.maxHealth = gateConfig.healthOverride;
        building = copy;
    }
    if (!gateSpawn) throw engine::GameError("The ingame scene has no gate spawn point");
    UnitController* spawned =
        isCage ? gateSpawn->SpawnAtWith(BattleTemplates::ForCage(*authored), building, authored,
                                        gateSpawn->transform().position())
               : gateSpawn->Spawn(building, authored);
    auto* gate = dynamic_cast<GateController*>(spawned);
    if (!gate) throw engine::GameError("The building " + authored->name + " has no GateController component");
    gate->JoinGame(*this, true);

    if (auto* cage = dynamic_cast<CageController*>(gate); cage && cagedDino) {
        // The caged dino cannot be hurt; it is set free when the cage falls.
        auto invincible = ConfigAssetExtensions::CreateWorkingCopy(cagedDino);
        invincible->health.isInvincible = true;
        cage->cagedDinoConfig = invincible;
    }
    gate->InitializeGate(gateIndex, isFinal);

    float x = 0.f;
    // Distances count from the previous gate, so the position is their running sum: with 800, 700
    // and 900, gate 1 stands at 1500.
    for (int i = 0; i <= gateIndex; ++i) x += static_cast<float>(gates[static_cast<std::size_t>(i)].distance);
    engine::Vector3 at = gate->transform().position();
    at.x = x;
    gate->transform().SetPosition(at);

    // This replaces the previous gate's script together with whatever it still had left to spawn.
    spawnScript = std::make_unique<SimpleNeanderSpawnScriptInstance>(gateConfig.spawnList);
}

engine::Ref<DinoUnitConfig> GameController::FindFirstDinoUnlockOfThisLevel() const {
    std::optional<LevelId> id = CurrentLevelId();
    if (!id) return nullptr;
    if (rootConfig->playerSaveData && rootConfig->playerSaveData->worldMap.GetAquiredStarsForLevel(*id) > 0)
        return nullptr;
    const IslandLevelConfig& islandLevel = rootConfig->world->GetLevelById(*id);
    // Other kinds of unlockable are passed over, and the first dino unlock ends the search, so the
    // order in the island level decides which dino is caged.
    for (const auto& unlockable : islandLevel.unlockables)
        if (auto dinoUnlock = std::dynamic_pointer_cast<DinoUnlockConfig>(unlockable)) return dinoUnlock->dino;
    return nullptr;
}

void GameController::GateDestroyed(GateController& gate) {
    // The next gate already stands when the tree upgrade and the tutorial trigger run: the fall of
    // gate 0 opens gate 1 first.
    ActivateGate(gate.gateIndex + 1);
    if (appleTreeController && rootConfig->game->appleTree && rootConfig->game->appleTree->isGateMode)
        appleTreeController->GateDestroyedUpgrade(gate, appleTreePanel);
    TriggerTutorial(TutorialTrigger::GateDestroyed);
    ++destroyedGates;
}

void GameController::FinalGateDestroyed() {
    // The flag must be set before CheckForLevelWon, which refuses a win without it. If Neanders
    // are still in the list the check fails here, and it is made again as they die.
    isFinalGateDestroyed = true;
    ++destroyedGates;
    TriggerTutorial(TutorialTrigger::GateDestroyed);
    spawnScript.reset();
    CheckForLevelWon();
    // The star timer is stopped at the fall of the final gate and does not wait for the remaining
    // Neanders.
    if (starTimerPanel) starTimerPanel->StopCountDown();
}

void GameController::StopSpawning() { spawnScript.reset(); }

// ---- events ----

void GameController::HandleEvent(IngameEvent& ingameEvent) {
    if (auto* buy = dynamic_cast<BuyDinoAction*>(&ingameEvent)) {
        if (dinoDeckController && appleTreeController)
            dinoDeckController->DinoBought(buy->dino, appleTreeController->CurrentLevel().appleLimit);
        IngameEvents::SpawnDino(buy->dino);
        TriggerTutorial(TutorialTrigger::DinoBought);
    } else if (auto* spawnDino = dynamic_cast<SpawnDinoEvent*>(&ingameEvent)) {
        if (!spawnDino->dino) return;
        PayForDino(*spawnDino->dino);
        SpawnDino(spawnDino->dino);
    } else if (auto* spawnNeander = dynamic_cast<SpawnNeanderEvent*>(&ingameEvent)) {
        SpawnNeander(spawnNeander->neander);
    } else if (auto* fire = dynamic_cast<FireShotAction*>(&ingameEvent)) {
        FireShotAt(fire->shotConfig, fire->target);
        TriggerTutorial(TutorialTrigger::ShotFired);
    } else if (auto* upgrade = dynamic_cast<UpgradeAppleTreeEvent*>(&ingameEvent)) {
        if (appleTreeController) appleTreeController->UpgradeTree(upgrade->isFreeUpgrade);
        TriggerTutorial(TutorialTrigger::AppleTreeUpgraded);
    } else if (auto* gate = dynamic_cast<GateDestroyedEvent*>(&ingameEvent)) {
        if (gate->gate) GateDestroyed(*gate->gate);
    } else if (dynamic_cast<FinalGateDestroyedEvent*>(&ingameEvent)) {
        FinalGateDestroyed();
    } else if (auto* died = dynamic_cast<NeanderDiedEvent*>(&ingameEvent)) {
        engine::Vector2 location = died->location;
        if (neanderSpawn) location = neanderSpawn->ClampPointToLane(MovementConfig::Lane::Low, location);
        if (died->neanderUnitConfig) ConsultDropTable(died->neanderUnitConfig, location);
        TriggerTutorial(TutorialTrigger::NeanderDied);
        // A Neander that turns into other units does not end the level; they do when they die.
        if (!died->neanderUnitConfig || died->neanderUnitConfig->unitSpawns.empty()) CheckForLevelWon();
    } else if (auto* building = dynamic_cast<BuildingDestroyedEvent*>(&ingameEvent)) {
        if (building->buildingConfig) ConsultDropTable(building->buildingConfig, building->location);
    } else if (auto* pickup = dynamic_cast<PickupEvent*>(&ingameEvent)) {
        if (!pickup->pickupController) return;
        PickupController& picked = *pickup->pickupController;
        if (appleTreeController) appleTreeController->Pickup(picked, appleTreePanel);
        const PickupConfig* config = picked.pickupConfig.get();
        if (dynamic_cast<const ApplePickupConfig*>(config))
            TriggerTutorial(TutorialTrigger::ApplePickedUp);
        else if (dynamic_cast<const SpellPickupConfig*>(config))
            TriggerTutorial(TutorialTrigger::SpellPickedUp);
        else if (dynamic_cast<const CoinPickupConfig*>(config))
            AnimatedCoinPickup(picked);
    } else if (dynamic_cast<RestartLevelAction*>(&ingameEvent)) {
        // A fresh scene replaces this one; the run state in the root config stays as it is.
        engine::SceneManager& scenes = engine::SceneManager::Instance();
        std::string current = gameObject().scene().name();
        scenes.LoadSceneAsync(SceneNames::Ingame, true);
        scenes.UnloadSceneAsync(current);
    } else if (dynamic_cast<LevelWonEvent*>(&ingameEvent)) {
        CompleteLevel(true);
        spawnScript.reset();
        StopAllUnits();
    } else if (dynamic_cast<LevelLostEvent*>(&ingameEvent)) {
        CompleteLevel(false);
        spawnScript.reset();
        StopAllUnits();
    }
    // PauseGameAction and every other event: nothing.
}

void GameController::TriggerTutorial(TutorialTrigger trigger) {
    if (tutorialController && tutorialController->IsTutorialRunning()) IngameEvents::TutorialTrigger(trigger);
}

void GameController::AnimatedCoinPickup(PickupController& pickup) {
    if (appleTreePanel) pickup.PickupAnimated(appleTreePanel->appleIcon, nullptr);
}

// ---- win, loss, completion ----

bool GameController::CheckForLevelWon() {
    // A win needs the final gate down, no Neander left in the list and no earlier result. The
    // check is made both at the fall of the final gate and at Neander deaths, so whichever comes
    // last raises the event.
    if (!isFinalGateDestroyed || !neanderUnits.empty() || isLevelCompleted) return false;
    IngameEvents::LevelWon();
    return true;
}

void GameController::CompleteLevel(bool isWon) {
    // The debug pause screen can send a second result; the level ends once.
    if (isLevelCompleted) return;
    isLevelCompleted = true;
    // A win without a star timer is worth 3 stars, and a loss is worth 0.
    int newStars = isWon ? (starTimerPanel ? starTimerPanel->StarsRemaining() : 3) : 0;

    std::optional<LevelId> levelId = CurrentLevelId();
    if (!levelId) {
        engine::Log::Warning((CurrentLevelConfig() ? CurrentLevelConfig()->name : std::string("level")) +
                             " was completed but is not an official level");
        return;
    }
    const IslandLevelConfig& islandLevel = rootConfig->world->GetLevelById(*levelId);
    int oldStars =
        rootConfig->playerSaveData ? rootConfig->playerSaveData->worldMap.GetAquiredStarsForLevel(*levelId) : 0;

    std::vector<StarChestConfig> chests;
    if (isWon) {
        // A chest is added for each star count reached for the first time: going from 1 star to 3
        // gives chests 2 and 3, from 0 to 2 gives chests 1 and 2. Equal or fewer stars than before
        // give none.
        if (newStars > oldStars) {
            if (oldStars <= 0 && newStars >= 1) chests.push_back(islandLevel.chest1);
            if (oldStars < 2 && newStars >= 2) chests.push_back(islandLevel.chest2);
            if (oldStars < 3 && newStars >= 3) chests.push_back(islandLevel.chest3);
        }
        if (musicService) musicService->StartLevelWonMusic();
    }
    int completionTime = starTimerPanel ? starTimerPanel->CompletionTime() : 0;
    // The gate bonus does not depend on winning: 2 fallen gates at 50 coins each report 100 coins
    // even on a loss.
    MetagameEvents::LevelCompleted(isWon, *levelId, islandLevel.levelConfig, oldStars, newStars, std::move(chests),
                                   destroyedGates * islandLevel.gateCoinBonus, destroyedGates, completionTime);
}

void GameController::StopAllUnits() {
    // Stopping units removes them from the lists: walk snapshots, Neanders first.
    std::vector<UnitController*> neanders = neanderUnits;
    for (UnitController* unit : neanders) unit->Stop();
    std::vector<UnitController*> dinos = dinoUnits;
    for (UnitController* unit : dinos) unit->Stop();
}

void GameController::KillAllNeanders() {
    // Kill can take a unit out of neanderUnits, hence the copy. Obstacles are spared here;
    // DestroyNextGate deals with those.
    std::vector<UnitController*> neanders = neanderUnits;
    for (UnitController* unit : neanders)
        if (!unit->unitConfig->movement.isObstacle) unit->Kill();
}

void GameController::DestroyNextGate() {
    // The live list can be walked because the loop returns right after the kill. Going on after it
    // would use an iterator that the kill may have invalidated.
    for (UnitController* unit : neanderUnits) {
        if (unit->unitConfig->movement.isObstacle) {
            unit->Kill();
            return;
        }
    }
}

// ---- unit bookkeeping ----

void GameController::RegisterUnit(UnitController& unit) {
    auto& list = unit.IsNeander() ? neanderUnits : dinoUnits;
    if (std::find(list.begin(), list.end(), &unit) == list.end()) {
        list.push_back(&unit);
        LineFor(list).ListChanged();
    }
    // Joining clears "was in view", also for a unit that never left the list.
    if (&list == &neanderUnits && !unit.WasInView()) unseenNeanders.push_back(&unit);
}

void GameController::ReleaseUnit(UnitController& unit) {
    std::erase(unseenNeanders, &unit);
    // Look in both lists: a unit's config (and so its side) may have changed while it was in.
    if (std::erase(neanderUnits, &unit)) neanderLine.ListChanged();
    if (std::erase(dinoUnits, &unit)) dinoLine.ListChanged();
}

bool GameController::HasLeftGameArea(const UnitController& unit) const {
    float x = unit.transform().position().x;
    // The area reaches from 500 left of the dino spawn to 1000 past the cave: with the cave at
    // 2900, x 3900 is still inside and 3901 has left. Without a dino spawn there is no limit on
    // the left.
    if (x > CaveX() + 1000.f) return true;
    return dinoSpawn && x < dinoSpawn->Left() - 500.f;
}

bool GameController::IsUnitInViewForTutorialTrigger(const UnitController& unit) const {
    if (!ingameCamera) return false;
    auto [left, right] = Extent(unit);
    // This asks for more than being in view: the whole unit must be on screen, with its right edge
    // more than 100 inside the camera's right edge.
    return left > ingameCamera->Left() && right < ingameCamera->Right() - 100.f;
}

// ---- spawning ----

void GameController::PayForDino(const DinoUnitConfig& dinoConfig) {
    bool cheap = rootConfig->playerSaveData && rootConfig->playerSaveData->cheats.cheapDinoAppleCost;
    if (appleTreeController) appleTreeController->PayApples(cheap ? 1 : dinoConfig.appleCost);
    if (!dinoConfig.buySound.IsEmpty()) AudioEventService::PlayAudioClip(dinoConfig.buySound);
}

// Spawns a dino with the player's progress applied. The save record is looked up by
// transferLevelAndItemFrom when it is given, so a unit that replaces another can take over that
// one's level and item. Without save data a fresh record is used. A spawnLocation gives the place;
// without one the spawn area chooses it. The result is null without a config or if the area yields
// no unit.
UnitController* GameController::SpawnDino(const engine::Ref<DinoUnitConfig>& dinoConfig,
                                          std::optional<engine::Vector2> spawnLocation,
                                          std::optional<int> initialDamage,
                                          const engine::Ref<DinoUnitConfig>& transferLevelAndItemFrom) {
    if (!dinoConfig) return nullptr;
    engine::Log::Info("Spawning " + dinoConfig->name + " with values transfered from unit " +
                      (transferLevelAndItemFrom ? transferLevelAndItemFrom->name : std::string("same")));
    const DinoUnitConfig& recordOf = transferLevelAndItemFrom ? *transferLevelAndItemFrom : *dinoConfig;
    DinoSaveData record = rootConfig->playerSaveData ? rootConfig->playerSaveData->dinos.GetDino(recordOf)
                                                     : DinoSaveData(recordOf.name);
    engine::Ref<DinoUnitConfig> config = dinoConfig;
    // The skin replaces the config before patching, so the upgrades are applied to the skin's own
    // config. The record was already looked up by the plain dino and stays in use.
    if (config->premiumSkin && record.isPremiumSkinUnlocked) config = config->premiumSkin;
    engine::Ref<DinoUnitConfig> patched = config->PatchInLevelUpgrades(record);

    if (!dinoSpawn) throw engine::GameError("The ingame scene has no dino spawn area");
    UnitController* unit = spawnLocation ? dinoSpawn->SpawnAt(patched, config, engine::Vector3(*spawnLocation))
                                         : dinoSpawn->Spawn(patched, config);
    if (!unit) return nullptr;
    // The armor shows the level without training, while the patched config was built from the
    // whole record.
    unit->SetArmorLevel(record.LevelWithoutTraining());
    unit->SetItemLevel(record.equippedItemLevel);
    return JoinSpawned(unit, patched, initialDamage);
}

UnitController* GameController::JoinSpawned(UnitController* unit, const engine::Ref<UnitConfig>& patchedUnit,
                                            std::optional<int> initialDamage) {
    unit->JoinGame(*this, true);
    // Damage is taken from the patched maximum: 500 with an initial damage of 120 starts at 380.
    // At 500 or more the hit points are set to 0 and the unit dies at once through its normal Die.
    if (initialDamage) {
        unit->SetHealthBar(patchedUnit->health.maxHealth - *initialDamage);
        if (unit->hitPoints <= 0) {
            unit->hitPoints = 0;
            unit->Die();
        }
    }
    return unit;
}

UnitController* GameController::SpawnNeander(const engine::Ref<NeanderUnitConfig>& neanderConfig) {
    if (!neanderConfig) return nullptr;
    // At the first gate the spawn area stays where the scene put it until the script has run for
    // more than 0.1 seconds. After that, and at later gates, it is moved ahead of the camera
    // before each spawn.
    if (spawnScript && (spawnScript->TotalTime() > 0.1f || currentGateIndex > 0)) UpdateNeanderSpawnPosition();
    if (!neanderSpawn) throw engine::GameError("The ingame scene has no Neander spawn area");
    UnitController* unit = neanderSpawn->Spawn(neanderConfig, neanderConfig);
    if (!unit) return nullptr;
    unit->JoinGame(*this, true);
    return unit;
}

UnitController* GameController::SpawnUnitAt(const engine::Ref<UnitConfig>& unitConfig, engine::Vector2 spawnPosition,
                                            std::optional<int> initialDamage,
                                            const engine::Ref<DinoUnitConfig>& transferLevelAndItemFrom) {
    // Dinos take the path that applies the saved level and item; other units are spawned from
    // their config as it is.
    if (auto dino = std::dynamic_pointer_cast<DinoUnitConfig>(unitConfig))
        return SpawnDino(dino, spawnPosition, initialDamage, transferLevelAndItemFrom);
    return SpawnAt(unitConfig, unitConfig, spawnPosition, initialDamage);
}

BaseSpawnArea& GameController::SpawnAreaFor(const UnitConfig& config) const {
    BaseSpawnArea* area = nullptr;
    // Whatever is not a Neander config, buildings included, is spawned through the dino area.
    if (dynamic_cast<const NeanderUnitConfig*>(&config))
        area = neanderSpawn;
    else
        area = dinoSpawn;
    if (!area) throw engine::GameError("The ingame scene has no spawn area for " + config.name);
    return *area;
}

UnitController* GameController::SpawnAt(const engine::Ref<UnitConfig>& patchedUnit,
                                        const engine::Ref<UnitConfig>& originalUnit, engine::Vector2 position,
                                        std::optional<int> initialDamage) {
    // No upgrades are applied here: patchedUnit must already hold its final values, also because
    // JoinSpawned subtracts the damage from its maximum health.
    if (!patchedUnit) return nullptr;
    UnitController* unit = SpawnAreaFor(*patchedUnit).SpawnAt(patchedUnit, originalUnit, engine::Vector3(position));
    if (!unit) return nullptr;
    return JoinSpawned(unit, patchedUnit, initialDamage);
}

UnitController* GameController::SpawnUnitInRange(const engine::Ref<UnitConfig>& patchedUnit,
                                                 const engine::Ref<UnitConfig>& originalUnit, float centerX,
                                                 float width) {
    if (!patchedUnit) return nullptr;
    UnitController* unit = SpawnAreaFor(*patchedUnit).SpawnInRange(patchedUnit, originalUnit, centerX, width);
    // A unit handed back to the caller has already joined the battle and must not be registered
    // again; null means that nothing was spawned.
    if (unit) unit->JoinGame(*this, true);
    return unit;
}

UnitController* GameController::SpawnUnitInArea(const engine::Ref<UnitConfig>& patchedUnit,
                                                const engine::Ref<UnitConfig>& originalUnit, engine::Vector2 center,
                                                engine::Vector2 size) {
    if (!patchedUnit) return nullptr;
    UnitController* unit = SpawnAreaFor(*patchedUnit).SpawnInArea(patchedUnit, originalUnit, center, size);
    if (unit) unit->JoinGame(*this, true);
    return unit;
}

void GameController::UpdateNeanderSpawnPosition() {
    if (!neanderSpawn) return;
    float left = neanderSpawn->Left();
    if (ingameCamera) {
        float beyondView = ingameCamera->Right() + 200.f;
        // A left edge already beyond the view stays put. Otherwise it moves to 200 past the
        // camera's right edge, but at most 50 past the cave: with the view ending at 2800 and the
        // cave at 2900, the smaller of 3000 and 2950 is taken.
        if (left < beyondView) left = std::min(CaveX() + 50.f, beyondView);
    }
    UnitController* front = FindFrontMostUnit(
        Faction::Dinos, [](const UnitController& u) { return !u.unitConfig->movement.isFlying; });
    // This comes after the cave limit and may exceed it, so that Neanders do not appear behind a
    // dino that is far ahead: a right edge at 3000 moves the spawn to at least 3050. Flying dinos
    // are left out.
    if (front) left = std::max(left, front->Right().x + 50.f);
    neanderSpawn->SetLeft(left);
}

// ---- shots ----

void GameController::FireShotAt(const engine::Ref<ShotConfig>& shotConfig, std::optional<engine::Vector2> target) {
    if (!shotConfig) return;
    // The record belongs to the authored shot, so a faster-shots copy keeps the player's level.
    engine::Ref<ShotConfig> authored = ConfigAssetExtensions::GetOriginal(shotConfig);
    int level = 1;
    if (rootConfig->playerSaveData)
        if (const ShotSaveData* record = rootConfig->playerSaveData->shots.FindShotByName(authored->name))
            level = record->level;
    engine::Ref<ShotConfig> patched = shotConfig->PatchInLevelUpgrades(level);

    // Without a given target, a shot that spawns units lands 200 left of the hero. Others aim at
    // the nearest enemy within 1200 that is no obstacle, then at the nearest obstacle, and last at
    // a point 800 to the right of the hero's feet. Without a hero there is nothing to aim from and
    // no shot is fired.
    if (!target) {
        if (!heroController) return;
        UnitController& hero = *heroController;
        if (patched->attack.isSpawningUnitsOnAttack) {
            target = engine::Vector2{hero.Center().x - 200.f, hero.Center().y};
        } else {
            UnitController* aim = FindClosestEnemy(
                hero, 1200, [](const UnitController& u) { return !u.unitConfig->movement.isObstacle; });
            if (!aim) aim = FindClosestObstacle(hero, 1200);
            if (aim) {
                engine::Vector2 point = aim->Center();
                // A cluster shot is aimed 100 short of the enemy: a centre at 900 gives the target
                // 800. The other shots aim at the centre itself.
                if (patched->attack.isClusterShot) point.x -= 100.f;
                target = point;
            } else {
                target = engine::Vector2{hero.Feet().x + 800.f, hero.Feet().y};
            }
        }
    }
    if (!shotGun) {
        engine::Log::Error("The ingame scene has no shot launcher");
        return;
    }
    // One launcher serves all shots, so it is moved for each: 600 above the target and shifted
    // sideways by the shot's offset. A target at x 900 with an offset of -300 starts the
    // projectile at x 600.
    shotGun->transform().SetPosition({target->x + patched->startPositionOffset, target->y + 600.f, 0.f});
    shotGun->projectileTemplate = patched->template_;
    shotGun->FireAt(*this, *target, patched->attack, 120.f);
}

// ---- drops ----

void GameController::SetupDropTable(const engine::Ref<DropTableConfig>& dropTable) {
    // A choosing table settles on one of its tables here, once, so the whole level draws from the
    // same pick.
    engine::Ref<DropTableConfig> chosen = dropTable;
    if (auto choosing = std::dynamic_pointer_cast<ChoosingDropTableConfig>(dropTable))
        chosen = TollekListExtensions::RandomPick(choosing->dropTables);
    // A copy keeps its own counters for this level; the asset stays as authored.
    currentDropTable = engine::DeepCopy(chosen);
    if (currentDropTable) currentDropTable->name = chosen->name;
}

void GameController::ConsultDropTable(const engine::Ref<UnitConfig>& victim, engine::Vector2 location) {
    if (!victim || victim->faction == Faction::Dinos) return;
    // Buildings drop only through their own table.
    if (!dynamic_cast<const NeanderUnitConfig*>(victim.get()) && !victim->dropOverride) return;
    // The victim's own table comes before the level's. With neither of them the victim drops
    // nothing.
    engine::Ref<DropTableConfig> table = victim->dropOverride ? victim->dropOverride : currentDropTable;
    if (!table) return;
    std::vector<engine::Ref<PickupConfig>> drops = table->GenerateDrops(victim.get());
    engine::Log::Info(table->name + " from " + victim->name);
    StartRoutine(SpawnDrops(location, std::move(drops)));
}

// Location and drops are taken by value because the coroutine outlives the call that started it;
// references would dangle after the first wait.
engine::Task GameController::SpawnDrops(engine::Vector2 location, std::vector<engine::Ref<PickupConfig>> drops) {
    // The pickups are spread over time: up to 0.1 seconds pass before the first and 0.05 to 0.2
    // after each one. An empty entry is skipped without a wait.
    co_await TollekTaskExtensions::SecondsScaled(engine::Random::Range(0.f, 0.1f));
    for (const auto& drop : drops) {
        if (!drop) continue;
        engine::GameObject* dropped =
            BattleTemplates::Instantiate(gameObject().scene(), drop->template_, {location.x, location.y, 0.f});
        // The dropped config says what the pickup gives (templates may be shared by configs).
        if (auto* pickup = dropped ? dropped->GetComponent<PickupController>() : nullptr) pickup->pickupConfig = drop;
        if (dynamic_cast<const SpellPickupConfig*>(drop.get()))
            TriggerTutorial(TutorialTrigger::SpellDropped);
        else if (dynamic_cast<const ApplePickupConfig*>(drop.get()))
            TriggerTutorial(TutorialTrigger::AppleDropped);
        co_await TollekTaskExtensions::SecondsScaled(engine::Random::Range(0.05f, 0.2f));
    }
}

// ---- targeting and area queries ----

float GameController::EnemyDistance(const UnitController& unit, const UnitController& target) const {
    // EnemyMeasure::EnemyDistance holds the same rule for scans over many enemies. A change here
    // must be made there too, or single checks and the queries would disagree about who is in
    // range.
    if (unit.GetFaction() == target.GetFaction()) return kLargestFloat;
    float delta = unit.Delta(target);
    bool ahead = unit.IsNeander() ? delta <= 0.f : delta >= 0.f;
    return ahead ? std::abs(delta) : kLargestFloat;
}

bool GameController::IsEnemyInRange(const UnitController& unit, const UnitController& target, int range) const {
    // A friend or a unit behind has the largest float as its distance, so it fails for any range
    // an int can hold.
    return EnemyDistance(unit, target) <= static_cast<float>(range);
}

bool GameController::IsEnemyInRangeForAttack(const UnitController& unit, const UnitController& target,
                                             const AttackConfig& attack) const {
    return IsEnemyInRange(unit, target, attack.range);
}

bool GameController::IsEnemyValidTargetForAttack(const UnitController& unit, const UnitController& target,
                                                 const AttackConfig& attack) const {
    float distance = kLargestFloat;
    return IsValidTarget(EnemyMeasure(unit), target, attack, distance);
}

const std::vector<UnitController*>& GameController::GetAllEnemies(const UnitController& unit) const {
    return GetAllUnitsByFaction(GetEnemyFaction(unit.GetFaction()));
}

const std::vector<UnitController*>& GameController::GetAllUnitsByFaction(Faction faction) const {
    // This hands out the live list, not a copy. A caller that may kill or spawn units while
    // walking it must copy it first, as StopAllUnits does.
    return faction == Faction::Neander ? neanderUnits : dinoUnits;
}

Faction GameController::GetEnemyFaction(Faction faction) {
    return faction == Faction::Neander ? Faction::Dinos : Faction::Neander;
}

// The queries run for every unit every frame. Each asks the side's line index for the enemies
// whose extent may lie within range ahead and tests only those, exactly as a scan over the
// whole list would. The index hands them back nearest first as far as it can tell (with a
// lower bound of the distance of every enemy still to come), so a search for the closest stops
// as soon as no later enemy can be closer; ties go to the lower list index: the first of
// equally close enemies in list order wins, as a stable sort or a scan in list order would
// have it.

UnitLineIndex& GameController::LineFor(const std::vector<UnitController*>& units) const {
    // The side is told by the address of the list, so callers must pass on the reference they got
    // from GetAllEnemies or GetAllUnitsByFaction. A copied list would be taken for the dinos.
    return &units == &neanderUnits ? neanderLine : dinoLine;
}

namespace {

/// Calls visit(enemy, listIndex, bound, left, right) for the enemies that may lie within `range` ahead of
/// the measured unit: a dino looks right of its right edge, a Neander left of its left edge (an
/// enemy overlapping the unit counts too). `bound` is at most the enemy distance of this enemy
/// and of every enemy visited after it; left and right are its edges (UnitLineIndex::ForEachNear). A
/// visit returning false ends the walk.
template <class Visit>
void ForEachEnemyAhead(UnitLineIndex& line, const std::vector<UnitController*>& enemies, const EnemyMeasure& measure,
                       int range, Visit&& visit) {
    const float reach = static_cast<float>(range);
    if (measure.isNeander) {
        // Walked by falling left edge: a later enemy's right edge lies at most the widest unit
        // right of this left edge (the margin covers rounding).
        line.ForEachNear(enemies, measure.left - reach, measure.left, true,
                         [&](UnitController* enemy, std::uint32_t index, float left, float right) {
                             const float widest = line.Widest();
                             const float margin = 1.f + 1e-4f * (std::abs(measure.left) + std::abs(left) + widest);
                             return visit(enemy, index, std::max(0.f, measure.left - (left + widest) - margin), left, right);
                         });
    } else {
        // Walked by rising left edge: the distance of an enemy ahead is its left edge minus the
        // unit's right edge (0 when they overlap).
        line.ForEachNear(enemies, measure.right, measure.right + reach, false,
                         [&](UnitController* enemy, std::uint32_t index, float left, float right) {
                             return visit(enemy, index, std::max(0.f, left - measure.right), left, right);
                         });
    }
}

/// Keyed units in key order, ties in list order.
struct KeyedUnit {
    float key;
    std::uint32_t listIndex;
    UnitController* unit;
};

std::vector<UnitController*> InKeyOrder(std::vector<KeyedUnit>& keyed) {
    // No two entries share a list index, so the order is complete and a plain sort gives the same
    // result in whatever order the line index visited the units.
    std::sort(keyed.begin(), keyed.end(), [](const KeyedUnit& a, const KeyedUnit& b) {
        if (a.key != b.key) return a.key < b.key;
        return a.listIndex < b.listIndex;
    });
    std::vector<UnitController*> units;
    units.reserve(keyed.size());
    for (const auto& entry : keyed) units.push_back(entry.unit);
    return units;
}

/// The running minimum of a scan: a candidate wins with a smaller key, or an equal key and a
/// lower list index (what a scan in list order keeping the first minimum gives).
struct Closest {
    UnitController* unit = nullptr;
    float key = kLargestFloat;
    std::uint32_t listIndex = 0;

    bool Beats(float candidateKey, std::uint32_t candidateIndex) const {
        return !unit || candidateKey < key || (candidateKey == key && candidateIndex < listIndex);
    }
    void Take(UnitController* candidate, float candidateKey, std::uint32_t candidateIndex) {
        unit = candidate;
        key = candidateKey;
        listIndex = candidateIndex;
    }
    /// No enemy whose distance is at least `bound` can win any more.
    bool IsBeyond(float bound) const { return unit && bound > key; }
};

/// The closest enemy ahead within `range` that passes `passes(enemy, left, right, distance)`
/// (which sets the enemy distance it measured), ties in list order. The index is told how
/// close any enemy of a run of extents can be: for a Neander looking left, no closer than its
/// left edge minus the run's rightmost edge, and none at all when the whole run lies right of
/// that edge (behind it); for a dino the mirror image.
template <class Passes>
UnitController* ClosestAhead(UnitLineIndex& line, const std::vector<UnitController*>& enemies,
                             const EnemyMeasure& measure, int range, Passes&& passes) {
    constexpr float kNone = std::numeric_limits<float>::infinity();
    const float reach = static_cast<float>(range);
    auto keyOf = [&](UnitController* enemy, std::uint32_t, float left, float right, float& key) {
        float distance = kLargestFloat;
        if (!passes(*enemy, left, right, distance)) return false;
        key = distance;
        return true;
    };
    if (measure.isNeander) {
        const float front = measure.left;
        return line.Lowest(enemies, [&](float lo, float hi) {
            if (lo > front) return kNone;
            float bound = std::max(0.f, front - hi);
            return bound > reach ? kNone : bound;
        }, keyOf);
    }
    const float front = measure.right;
    return line.Lowest(enemies, [&](float lo, float hi) {
        if (hi < front) return kNone;
        float bound = std::max(0.f, lo - front);
        return bound > reach ? kNone : bound;
    }, keyOf);
}

} // namespace

std::vector<UnitController*> GameController::FindAllEnemiesInRange(const UnitController& unit, int range) const {
    std::vector<KeyedUnit> keyed;
    EnemyMeasure measure(unit);
    const auto& enemies = GetAllEnemies(unit);
    ForEachEnemyAhead(LineFor(enemies), enemies, measure, range, [&](UnitController* enemy, std::uint32_t index, float, float left, float right) {
        if (!enemy->IsAlive()) return true;
        float distance = measure.EnemyDistance(*enemy, left, right);
        if (distance <= static_cast<float>(range)) keyed.push_back({distance, index, enemy});
        return true;
    });
    return InKeyOrder(keyed);
}

std::vector<UnitController*> GameController::FindAllEnemiesForAttack(const UnitController& unit,
                                                                     const AttackConfig& attack) const {
    std::vector<KeyedUnit> keyed;
    EnemyMeasure measure(unit);
    const auto& enemies = GetAllEnemies(unit);
    ForEachEnemyAhead(LineFor(enemies), enemies, measure, attack.range,
                      [&](UnitController* enemy, std::uint32_t index, float, float left, float right) {
                          float distance = kLargestFloat;
                          if (IsValidTarget(measure, *enemy, left, right, attack, distance)) keyed.push_back({distance, index, enemy});
                          return true;
                      });
    return InKeyOrder(keyed);
}

UnitController* GameController::FindClosestEnemyForAtack(const UnitController& unit, const AttackConfig& attack) const {
    EnemyMeasure measure(unit);
    const auto& enemies = GetAllEnemies(unit);
    return ClosestAhead(LineFor(enemies), enemies, measure, attack.range,
                        [&](const UnitController& enemy, float left, float right, float& distance) {
                            return IsValidTarget(measure, enemy, left, right, attack, distance);
                        });
}

UnitController* GameController::FindClosestDinoForNeanderAtack(const UnitController& unit,
                                                               const AttackConfig& attack) const {
    // A shielded hero taunts: it comes before everyone else in range (its key, -1000, is below
    // every distance), the first in list order among several.
    EnemyMeasure measure(unit);
    const auto& enemies = GetAllEnemies(unit);
    UnitLineIndex& line = LineFor(enemies);
    UnitController* taunting = nullptr;
    line.ForEachHero(enemies, [&](UnitController* hero, std::uint32_t) {
        float distance = kLargestFloat;
        if (!taunting && hero->HasShield() && IsValidTarget(measure, *hero, attack, distance)) taunting = hero;
    });
    if (taunting) return taunting;
    return ClosestAhead(line, enemies, measure, attack.range,
                        [&](const UnitController& enemy, float left, float right, float& distance) {
                            return IsValidTarget(measure, enemy, left, right, attack, distance);
                        });
}

UnitController* GameController::FindWeakestEnemyForAtack(const UnitController& unit, const AttackConfig& attack) const {
    std::vector<UnitController*> found = FindAllEnemiesForAttack(unit, attack);
    // Weakest means the fewest hits to kill, not the fewest hit points: 300 at 100 damage gives 3,
    // 200 at 40 damage gives 5, so the first is chosen. The list arrives nearest first and the
    // sort is stable, so the nearer enemy wins a tie.
    StableSortBy(found, [&](const UnitController& e) {
        int damage = e.CalculateDamage(attack).scaledDamage;
        // An enemy that this attack cannot hurt goes to the end, which also avoids dividing by
        // zero. It is still returned if there is no other.
        if (damage <= 0) return kLargestFloat;
        return static_cast<float>(e.hitPoints) / static_cast<float>(damage);
    });
    return found.empty() ? nullptr : found.front();
}

UnitController* GameController::FindClosestEnemy(const UnitController& unit, int inRange,
                                                 const UnitFilter& filter) const {
    EnemyMeasure measure(unit);
    const auto& enemies = GetAllEnemies(unit);
    UnitLineIndex& line = LineFor(enemies);
    if (!filter) {
        return ClosestAhead(line, enemies, measure, inRange,
                            [&](const UnitController& enemy, float left, float right, float& distance) {
                                if (!enemy.IsAlive()) return false;
                                distance = measure.EnemyDistance(enemy, left, right);
                                return distance <= static_cast<float>(inRange);
                            });
    }
    // The filter is the caller's and may ask questions itself: it runs after the index walk,
    // over the enemies in range by distance (ties in list order), until one passes.
    std::vector<KeyedUnit> keyed;
    ForEachEnemyAhead(line, enemies, measure, inRange, [&](UnitController* enemy, std::uint32_t index, float, float left, float right) {
        if (!enemy->IsAlive()) return true;
        float distance = measure.EnemyDistance(*enemy, left, right);
        if (distance <= static_cast<float>(inRange)) keyed.push_back({distance, index, enemy});
        return true;
    });
    for (UnitController* enemy : InKeyOrder(keyed))
        if (filter(*enemy)) return enemy;
    return nullptr;
}

bool GameController::HasEnemyInRange(const UnitController& unit, int inRange) const {
    bool found = false;
    EnemyMeasure measure(unit);
    const auto& enemies = GetAllEnemies(unit);
    ForEachEnemyAhead(LineFor(enemies), enemies, measure, inRange, [&](UnitController* enemy, std::uint32_t, float, float left, float right) {
        found = enemy->IsAlive() && measure.EnemyDistance(*enemy, left, right) <= static_cast<float>(inRange);
        return !found;
    });
    return found;
}

UnitController* GameController::FindClosestObstacle(const UnitController& unit, int inRange) const {
    // Obstacles are looked for among the unit's enemies, ahead of it and within range, just as
    // FindClosestEnemy measures them.
    return FindClosestEnemy(unit, inRange, [](const UnitController& u) { return u.unitConfig->movement.isObstacle; });
}

std::vector<UnitController*> GameController::FindAllUnitsInArea(Faction faction, engine::Vector2 areaCenter,
                                                                float areaRadius) const {
    // The index narrows the strip; the result keeps list order.
    const auto& units = GetAllUnitsByFaction(faction);
    std::vector<std::pair<std::uint32_t, UnitController*>> inArea;
    LineFor(units).ForEachNear(units, areaCenter.x - areaRadius, areaCenter.x + areaRadius, false,
                               [&](UnitController* unit, std::uint32_t index, float, float) {
                                   if (unit->OverlapsWithArea(areaCenter, areaRadius)) inArea.emplace_back(index, unit);
                               });
    std::sort(inArea.begin(), inArea.end());
    std::vector<UnitController*> found;
    found.reserve(inArea.size());
    for (const auto& entry : inArea) found.push_back(entry.second);
    return found;
}

std::vector<UnitController*> GameController::FindAllEnemiesInArea(Faction faction, engine::Vector2 areaCenter,
                                                                  float areaRadius) const {
    return FindAllUnitsInArea(GetEnemyFaction(faction), areaCenter, areaRadius);
}

std::vector<UnitController*> GameController::FindAllFriendsInArea(Faction faction, engine::Vector2 areaCenter,
                                                                  float areaRadius) const {
    return FindAllUnitsInArea(faction, areaCenter, areaRadius);
}

UnitController* GameController::FindFrontMostUnit(Faction faction, const UnitFilter& filter) const {
    // Neanders: the smallest x, the earliest on ties; dinos: the largest x, the latest on ties.
    // The index walks the side from that end to the first living unit that passes (the
    // filters of the game's callers ask no targeting question).
    const auto& units = GetAllUnitsByFaction(faction);
    UnitController* found = nullptr;
    bool ordered = LineFor(units).ForEachByPosition(units, faction != Faction::Neander, [&](UnitController* unit) {
        if (!unit->IsAlive() || (filter && !filter(*unit))) return true;
        found = unit;
        return false;
    });
    if (ordered) return found;
    // Some x is no number: the scan in list order, as it always decided.
    UnitController* front = nullptr;
    float frontX = 0.f;
    for (UnitController* unit : units) {
        if (!unit->IsAlive() || (filter && !filter(*unit))) continue;
        float x = unit->transform().position().x;
        bool better = !front || (faction == Faction::Neander ? x < frontX : x >= frontX);
        if (better) {
            front = unit;
            frontX = x;
        }
    }
    return front;
}

UnitController* GameController::FindFrontMostEnemy(Faction faction, const UnitFilter& filter) const {
    return FindFrontMostUnit(GetEnemyFaction(faction), filter);
}

std::vector<UnitController*> GameController::DealAreaDamage(Faction shootersFaction, engine::Vector2 areaCenter,
                                                            const AttackConfig& attack, UnitController* attacker) {
    // The offset moves the centre along world x for either side: a centre at 400 with offset 50
    // hits around 450. Units spawned by the attack are placed around the moved centre too.
    areaCenter.x += attack.areaOffset;
    float radius = static_cast<float>(attack.areaRadius);
    std::vector<UnitController*> hit = FindAllEnemiesInArea(shootersFaction, areaCenter, radius);
    // Each exemption needs its flag on the attack. Exempt units are removed before any damage is
    // dealt, so the returned list holds just the units that received the attack.
    std::erase_if(hit, [&](const UnitController* u) {
        const MovementConfig& m = u->unitConfig->movement;
        return (attack.doesIgnoreStructures && m.isStatic) || (attack.doesAreaDamageIgnoreFlying && m.isFlying);
    });
    // Receiving an attack can kill and so change the lists: the list above is a snapshot.
    for (UnitController* unit : hit) unit->ReceiveAttack(attack, attacker);

    if (attack.isSpawningUnitsOnAttack) {
        for (const auto& spawned : attack.unitSpawnsOnAttack) {
            if (!spawned) continue;
            if (auto dino = std::dynamic_pointer_cast<DinoUnitConfig>(spawned)) {
                // A dino spawned by an attack takes its level from the attack and shows no item;
                // the player's save record, which SpawnDino would use, plays no part.
                engine::Ref<DinoUnitConfig> patched = dino->PatchInLevelUpgrades(attack.unitSpawnLevel, 0);
                UnitController* unit = SpawnUnitInRange(patched, dino, areaCenter.x, radius);
                if (unit) {
                    unit->SetArmorLevel(attack.unitSpawnLevel);
                    unit->SetItemLevel(0);
                }
                if (!dino->buySound.IsEmpty()) AudioEventService::PlayAudioClip(dino->buySound);
            } else {
                SpawnUnitInRange(spawned, spawned, areaCenter.x, radius);
            }
        }
    }
    // The list can hold units that this very attack has killed, so a caller must check them before
    // treating them as living targets.
    return hit;
}

} // namespace fern
