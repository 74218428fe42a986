#include "scenarios/BattleFixture.h"

#include "battle/BattleTemplates.h"
#include "battle/IngameScene.h"
#include "battle/UnitController.h"
#include "config/AppleTreeConfig.h"
#include "config/DinoUnitConfig.h"
#include "config/GameConfig.h"
#include "config/HeroUnitConfig.h"
#include "config/IngameInventoryConfig.h"
#include "config/IslandConfig.h"
#include "config/RootConfig.h"
#include "config/SpellConfig.h"
#include "config/UnitConfig.h"
#include "config/WorldConfig.h"
#include "common/events/IngameEventService.h"
#include "common/scenes/SceneNames.h"
#include "engine/core/GameError.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "save/PlayerSaveData.h"

namespace fern::testing_battle {

BattleWorld::BattleWorld() {
    root = std::make_shared<RootConfig>();
    root->name = "Root";
    game = std::make_shared<GameConfig>();
    game->name = "Game";
    world = std::make_shared<WorldConfig>();
    world->name = "World";
    island = std::make_shared<IslandConfig>();
    island->name = "Island 1";
    world->islands.push_back(island);
    save = std::make_shared<PlayerSaveData>();
    save->name = PlayerSaveData::kAssetName;

    hero = std::make_shared<HeroUnitConfig>();
    hero->name = "Hero";
    hero->faction = Faction::Dinos;
    hero->health.maxHealth = 500;
    hero->attack.damage = 20;
    hero->attack.range = 50;
    hero->movement.runSpeed = 300.f;

    appleTree = std::make_shared<AppleTreeConfig>();
    appleTree->name = "Apple Tree";
    appleTree->levels.push_back({10, 10, 1.f});
    appleTree->levels.push_back({0, 20, 0.5f});

    inventory = std::make_shared<IngameInventoryConfig>();
    inventory->name = "Default Inventory";
    inventory->dinos.push_back(Dino("Snappy", 3, 100));

    starTimer = std::make_shared<StarTimerConfig>();
    starTimer->name = "Star Timer";

    // The root and the world struct share these objects, so a test can change values through
    // world.hero and the battle sees them. Pointing world.hero at a new config does not change
    // game->hero.
    game->hero = hero;
    game->appleTree = appleTree;
    game->inventory = inventory;
    game->starTimer = starTimer;
    root->game = game;
    root->world = world;
    root->playerSaveData = save;
}

// Sets no attack values or run speed, so those keep the config's defaults.
engine::Ref<BuildingConfig> BattleWorld::Building(const std::string& name, int maxHealth) {
    auto gate = std::make_shared<BuildingConfig>();
    gate->name = name;
    gate->faction = Faction::Neander;
    gate->health.maxHealth = maxHealth;
    gate->movement.isStatic = true;
    gate->movement.isObstacle = true;
    return gate;
}

engine::Ref<NeanderUnitConfig> BattleWorld::Neander(const std::string& name, int maxHealth) {
    auto neander = std::make_shared<NeanderUnitConfig>();
    neander->name = name;
    neander->faction = Faction::Neander;
    neander->health.maxHealth = maxHealth;
    neander->attack.damage = 10;
    neander->attack.range = 40;
    neander->movement.runSpeed = 100.f;
    return neander;
}

// Damage, range and run speed equal those that Neander gives, so fights between the two start out
// even except for health.
engine::Ref<DinoUnitConfig> BattleWorld::Dino(const std::string& name, int appleCost, int maxHealth) {
    auto dino = std::make_shared<DinoUnitConfig>();
    dino->name = name;
    dino->faction = Faction::Dinos;
    dino->appleCost = appleCost;
    dino->health.maxHealth = maxHealth;
    dino->attack.damage = 10;
    dino->attack.range = 40;
    dino->movement.runSpeed = 100.f;
    return dino;
}

// The object is a ShieldSpellConfig, although callers see only the base type.
engine::Ref<SpellConfig> BattleWorld::Spell(const std::string& name, int spellsPerBooster) {
    auto spell = std::make_shared<ShieldSpellConfig>();
    spell->name = name;
    spell->spellsPerBooster = spellsPerBooster;
    return spell;
}

SimpleGateConfig BattleWorld::Gate(const engine::Ref<BuildingConfig>& building, int distance,
                                   std::vector<SimpleNeanderSpawnStep> spawnList) {
    SimpleGateConfig gate;
    gate.gate = building;
    gate.distance = distance;
    gate.spawnList = std::move(spawnList);
    return gate;
}

engine::Ref<SimpleLevelConfig> BattleWorld::AddLevel(std::vector<SimpleGateConfig> gates, float starTime2,
                                                     float starTime3) {
    auto level = std::make_shared<SimpleLevelConfig>();
    // The name counts from one while level indexes count from zero, so the first level added is
    // "Level 1" at index 0. It must be taken before the level is appended.
    level->name = "Level " + std::to_string(island->levels.size() + 1);
    level->gates = std::move(gates);
    level->starTime2 = starTime2;
    level->starTime3 = starTime3;
    island->levels.emplace_back(level);
    return level;
}

// An index out of range throws. A negative one does too, since the cast turns it into a huge
// number.
IslandLevelConfig& BattleWorld::IslandLevel(int levelIdx) { return island->levels.at(static_cast<std::size_t>(levelIdx)); }

MetagameRecorder::MetagameRecorder() { MetagameEventService::Instance().AddListener(*this); }
MetagameRecorder::~MetagameRecorder() { MetagameEventService::Instance().RemoveListener(*this); }

// Completed events are stored as copies, so tests can read them after the dispatch has ended. A
// booster spent twice appears twice.
void MetagameRecorder::HandleEvent(MetagameEvent& metagameEvent) {
    if (auto* done = dynamic_cast<LevelCompletedEvent*>(&metagameEvent)) completed.push_back(*done);
    if (auto* spent = dynamic_cast<SpendSpellBoosterEvent*>(&metagameEvent)) spentBoosters.push_back(spent->spellConfig);
}

BattleFixture::BattleFixture(int seed) {
    log = std::make_unique<engine::LogCapture>();
    engine::Random::InitState(seed);
    engine = std::make_unique<engine::Engine>();
    engine->AddSystem(physics);
    engine->AddSystem(animation);
    metagame = std::make_unique<MetagameRecorder>();
    // The scene that stays loaded for the whole run, so that the battle can be replaced.
    engine->Scenes().CreateScene(std::string(SceneNames::App));
    RegisterIngameScene(engine->Scenes(), [this] {
        IngameSceneContext context{world.root, nullptr};
        context.buttonClickSound = world.buttonClickSound;
        context.localizationService = world.localization;
        return context;
    });
}

// The systems are members declared after the engine pointer, so by default they would be destroyed
// before the engine. They are detached and the engine is ended by hand first. The recorder
// outlives the engine and the log goes last, so both still catch what happens during shutdown.
BattleFixture::~BattleFixture() {
    engine->RemoveSystem(animation);
    engine->RemoveSystem(physics);
    engine.reset();
    metagame.reset();
    BattleTemplates::ClearRegistered();
    log.reset();
}

// Covers the fixture's whole life, so an error from an earlier Play is still included after a
// later one.
std::string BattleFixture::Errors() const {
    std::string errors;
    for (const auto& entry : log->Entries())
        if (entry.level == engine::Log::Level::Error) errors += entry.message + "\n";
    return errors;
}

// Each call replaces the boosters, so leaving them out clears those of the previous run. The save
// and the other configs carry over.
void BattleFixture::Play(const engine::Ref<LevelConfig>& level, std::vector<engine::Ref<SpellConfig>> boosters) {
    world.root->island = world.island;
    world.root->level = level;
    world.root->chosenBoosters = std::move(boosters);
    Load();
}

// The load is only requested by the first call; without the two steps after it, callers could not
// rely on a scene or a started level.
void BattleFixture::Load() {
    engine->Scenes().LoadSceneAsync(SceneNames::Ingame, true);
    engine->Step(1.f / 60.f);  // built and activated at the end of this frame
    engine->Step(1.f / 60.f);  // level start
}

void BattleFixture::Step(int frames) {
    for (int i = 0; i < frames; ++i) engine->Step(1.f / 60.f);
}

// The condition is checked before each frame, so one that already holds costs no step. The last
// check catches a condition met by the final frame. The default limit of 6000 frames is 100
// seconds of game time.
bool BattleFixture::StepUntil(const std::function<bool()>& condition, int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
        if (condition()) return true;
        engine->Step(1.f / 60.f);
    }
    return condition();
}

engine::Scene& BattleFixture::Scene() {
    engine::Scene* scene = engine->Scenes().GetScene(SceneNames::Ingame);
    if (!scene) throw engine::GameError("IngameScene is not loaded");
    return *scene;
}

// Looked up afresh on each call, so a test should ask again after another Play instead of keeping
// the old reference.
GameController& BattleFixture::Driver() {
    GameController* driver = Scene().FindObjectOfType<GameController>();
    if (!driver) throw engine::GameError("IngameScene has no level driver");
    return *driver;
}

// A snapshot of pointers the fixture does not own: units that join the driver's list later are
// missing from it.
std::vector<UnitController*> BattleFixture::Neanders() {
    std::vector<UnitController*> result;
    for (UnitController* unit : Driver().neanderUnits)
        if (!unit->IsStructure()) result.push_back(unit);
    return result;
}

// Takes the first structure in the driver's list, and a null result means that none is left there.
UnitController* BattleFixture::ActiveGate() {
    for (UnitController* unit : Driver().neanderUnits)
        if (unit->IsStructure()) return unit;
    return nullptr;
}

} // namespace fern::testing_battle
