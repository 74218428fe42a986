#pragma once
// A battle in the real "IngameScene": a small world built in memory (one island, levels of
// gates, a hero, an apple tree, an inventory), the run state written into the root config as the
// metagame writes it, and a headless engine that steps frames of 1/60 s.
//
//     BattleFixture battle;
//     auto level = battle.world.AddLevel({BattleWorld::Gate(BattleWorld::Building("Gate", 100), 2000)});
//     battle.Play(level);            // loads the scene and runs its first frame (level start)
//     battle.Step(60);
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "common/events/MetagameEventService.h"
#include "battle/GameController.h"
#include "config/LevelId.h"
#include "config/SimpleLevelConfig.h"
#include "engine/animation/AnimationSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/physics/PhysicsSystem.h"
#include "metagame/MetagameEvents.h"

namespace fern {
class LocalLocalizationService;

class AppleTreeConfig;
class BuildingConfig;
class DinoUnitConfig;
class GameConfig;
class HeroUnitConfig;
class IngameInventoryConfig;
class IslandConfig;
class NeanderUnitConfig;
class SfxConfig;
class PlayerSaveData;
class RootConfig;
class SpellConfig;
class StarTimerConfig;
class UnitConfig;
class WorldConfig;
struct IslandLevelConfig;

namespace testing_battle {

/// The configs of a small world, built in code.
struct BattleWorld {
    engine::Ref<RootConfig> root;
    engine::Ref<GameConfig> game;
    engine::Ref<WorldConfig> world;
    engine::Ref<IslandConfig> island;
    engine::Ref<PlayerSaveData> save;
    engine::Ref<HeroUnitConfig> hero;
    engine::Ref<AppleTreeConfig> appleTree;
    engine::Ref<IngameInventoryConfig> inventory;
    engine::Ref<StarTimerConfig> starTimer;
    /// The sound the scene's buttons are given (none: silent buttons).
    engine::Ref<SfxConfig> buttonClickSound;
    /// The languages of the pause screen's settings menu (none: no settings menu).
    LocalLocalizationService* localization = nullptr;

    BattleWorld();

    static engine::Ref<BuildingConfig> Building(const std::string& name, int maxHealth);
    static engine::Ref<NeanderUnitConfig> Neander(const std::string& name, int maxHealth);
    static engine::Ref<DinoUnitConfig> Dino(const std::string& name, int appleCost, int maxHealth);
    static engine::Ref<SpellConfig> Spell(const std::string& name, int spellsPerBooster);
    static SimpleGateConfig Gate(const engine::Ref<BuildingConfig>& building, int distance,
                                 std::vector<SimpleNeanderSpawnStep> spawnList = {});

    /// Appends a level with these gates to the island (it gets the next level index).
    engine::Ref<SimpleLevelConfig> AddLevel(std::vector<SimpleGateConfig> gates, float starTime2 = 60.f,
                                            float starTime3 = 30.f);
    IslandLevelConfig& IslandLevel(int levelIdx);
};

/// Records what the battle sends to the metagame.
class MetagameRecorder : public MetagameEventListener {
public:
    MetagameRecorder();
    ~MetagameRecorder() override;
    void HandleEvent(MetagameEvent& metagameEvent) override;

    std::vector<LevelCompletedEvent> completed;
    std::vector<engine::Ref<SpellConfig>> spentBoosters;
};

/// The engine running "IngameScene" for the world.
class BattleFixture {
public:
    BattleWorld world;

    explicit BattleFixture(int seed = 7);
    ~BattleFixture();

    /// Writes the run state (island 0, this level, the boosters) and loads the scene; returns
    /// after the level start (the scene's first frame).
    void Play(const engine::Ref<LevelConfig>& level, std::vector<engine::Ref<SpellConfig>> boosters = {});
    void Step(int frames = 1);
    /// Steps until the condition holds (at most maxFrames); true when it did.
    bool StepUntil(const std::function<bool()>& condition, int maxFrames = 6000);

    GameController& Driver();
    engine::Scene& Scene();
    MetagameRecorder& Metagame() { return *metagame; }
    /// Everything logged since the fixture was made.
    engine::LogCapture& Log() { return *log; }
    /// The logged errors, one per line (empty when there were none).
    std::string Errors() const;
    engine::Engine& Engine() { return *engine; }

    /// Neander-side units that are not buildings.
    std::vector<UnitController*> Neanders();
    /// The standing gate (the first structure of the Neander side), or nullptr.
    UnitController* ActiveGate();

private:
    void Load();

    std::unique_ptr<engine::LogCapture> log;
    std::unique_ptr<engine::Engine> engine;
    engine::PhysicsSystem physics;
    engine::AnimationSystem animation;
    std::unique_ptr<MetagameRecorder> metagame;
};

} // namespace testing_battle
} // namespace fern
