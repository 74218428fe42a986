// The battle frame step with N units alive on each side (the benchmark's argument: 50, 125,
// 250, 500, 1000), fighting in the real "IngameScene" of level 1-1: targeting, attacks,
// behaviours, animation, triggers, the driver's per-frame step. Units get a very large health
// so the armies stay at full strength; the measured step is one engine frame. One run reports
// every size, so the growth with the army shows (target: 1000 per side below 4 ms, and at most
// 4.6 times the 250 figure, i.e. close to linear). BM_BattleFrameSpread keeps the density of 250
// per side by widening the armies' bands (see RunBattleFrame).
//
//   cmake --preset release && cmake --build build/release --target battle_frame_bench
//   build/release/battle_frame_bench            # all sizes
//   build/release/battle_frame_bench --benchmark_filter=/1000
#include <benchmark/benchmark.h>

#include <algorithm>
#include <limits>
#include <memory>
#include <string>

#include "app/GameAssets.h"
#include "app/GameScenes.h"
#include "battle/EggController.h"
#include "battle/GameController.h"
#include "battle/UnitController.h"
#include "config/DinoUnitConfig.h"
#include "config/IslandConfig.h"
#include "config/PatchableConfig.h"
#include "config/UnitConfig.h"
#include "config/RootConfig.h"
#include "config/WorldConfig.h"
#include "engine/animation/AnimationSystem.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/core/Engine.h"
#include "engine/core/GameError.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/PhysicsWorld.h"

namespace {

using namespace fern;

constexpr float kFrameTime = 1.f / 60.f;
constexpr int kToughness = 100000000;

// Loaded on the first call and shared by all later runs in the process, because the benchmark
// library may call BM_BattleFrame several times while it settles on an iteration count. Changes
// made to these assets therefore carry over to the next run.
GameAssets& Assets() {
    static std::unique_ptr<GameAssets> assets = [] {
        auto loaded = std::make_unique<GameAssets>(GameAssets::Load(engine::AssetDatabase::DefaultAssetsRoot()));
        if (!loaded->problems.empty()) throw engine::GameError(loaded->problems.front());
        return loaded;
    }();
    return *assets;
}

/// A copy of a unit that takes a very long time to kill.
template <class Config>
engine::Ref<Config> Tough(const engine::Ref<Config>& config) {
    // Health is changed on a working copy, so the shared asset keeps its authored value.
    auto copy = ConfigAssetExtensions::CreateWorkingCopy(config);
    copy->health.maxHealth = kToughness;
    return copy;
}

int CountInCooldown(const std::vector<UnitController*>& units) {
    int count = 0;
    for (UnitController* unit : units)
        if (unit->IsAlive() && !unit->IsStructure() && !unit->IsHero() && unit->IsInCooldown()) ++count;
    return count;
}

// Counts only living, ordinary units. A hero, a structure or a dead unit still in the list must
// not fill one of the 250 places that topUp keeps occupied.
int CountFighters(const std::vector<UnitController*>& units) {
    int count = 0;
    for (UnitController* unit : units)
        if (unit->IsAlive() && !unit->IsStructure() && !unit->IsHero()) ++count;
    return count;
}

/// `spread`: the armies' bands grow with them (one place per five units, 20 apart), so the
/// density stays that of 250 per side; otherwise every size stands in the same 50 places and a
/// larger army is a denser one (four times the units touching each shot and standing at the
/// same distance at 1000 as at 250: the real overlaps grow as the square of the army).
void RunBattleFrame(benchmark::State& state, bool spread) {
    const int unitsPerSide = static_cast<int>(state.range(0));
    const int places = spread ? std::max(50, unitsPerSide / 5) : 50;
    engine::Log::SetPrintLevel(engine::Log::Level::Error);
    GameAssets& assets = Assets();
    RootConfig& root = *assets.database->All<RootConfig>().front();
    auto saved = root.playerSaveData;
    // Level 1-1 opens with the battle tutorial, which holds time still until its bubbles are
    // read; the measured battle is the plain fight, so the tutorial stays out of it.
    auto savedTutorial = root.tutorial;
    root.tutorial = nullptr;

    engine::Random::InitState(1);
    engine::PhysicsSystem physics;
    engine::AnimationSystem animation;
    {
        engine::Engine engine;
        engine.AddSystem(physics);
        engine.AddSystem(animation);
        RegisterGameScenes(engine.Scenes(), assets);
        engine.Scenes().LoadSceneAsync(SceneNames::App, true);
        engine.Step(kFrameTime);
        root.island = root.world->islands.front();
        root.level = root.island->levels.front().levelConfig;
        engine.Scenes().LoadSceneAsync(SceneNames::Ingame, true);
        engine.Step(kFrameTime);
        engine.Step(kFrameTime);
        GameController* driver = engine.Scenes().FindObjectOfType<GameController>();
        if (!driver) throw engine::GameError("no level driver");
        driver->StopSpawning();
        if (driver->theEgg) driver->theEgg->hitPoints = std::numeric_limits<int>::max() / 2;

        engine::Ref<UnitConfig> dinoAsset = assets.database->Get<DinoUnitConfig>("Snappy");
        engine::Ref<UnitConfig> rangedAsset = assets.database->Get<DinoUnitConfig>("Spitty");
        engine::Ref<UnitConfig> neanderAsset = assets.database->Get<NeanderUnitConfig>("Club Neander");
        engine::Ref<UnitConfig> throwerAsset = assets.database->Get<NeanderUnitConfig>("Stone Thrower Neander");
        if (!dinoAsset || !rangedAsset || !neanderAsset || !throwerAsset) throw engine::GameError("units missing");
        engine::Ref<UnitConfig> dino = Tough(dinoAsset), ranged = Tough(rangedAsset);
        engine::Ref<UnitConfig> neander = Tough(neanderAsset), thrower = Tough(throwerAsset);
        int spawned = 0;
        // Two armies meeting in the middle of the first gate's distance; one in five throws.
        auto topUp = [&] {
            while (CountFighters(driver->dinoUnits) < unitsPerSide) {
                ++spawned;
                bool isRanged = spawned % 5 == 0;
                driver->SpawnAt(isRanged ? ranged : dino, isRanged ? rangedAsset : dinoAsset,
                                {-200.f + static_cast<float>(spawned % places) * 20.f, 40.f});
            }
            while (CountFighters(driver->neanderUnits) < unitsPerSide) {
                ++spawned;
                bool isRanged = spawned % 5 == 0;
                driver->SpawnAt(isRanged ? thrower : neander, isRanged ? throwerAsset : neanderAsset,
                                {900.f + static_cast<float>(spawned % places) * 20.f, 40.f});
            }
        };
        topUp();
        // Spread armies reach the gates: they stand as long as the egg.
        for (UnitController* unit : driver->neanderUnits)
            if (unit->IsStructure()) unit->hitPoints = std::numeric_limits<int>::max() / 2;
        for (int i = 0; i < 60; ++i) engine.Step(kFrameTime);  // the armies meet
        double contactSum = 0;
        for (auto _ : state) {
            engine.Step(kFrameTime);
            state.PauseTiming();
            contactSum += engine::PhysicsWorld::Instance().contactCount();
            topUp();
            state.ResumeTiming();
        }
        state.counters["dinos"] = CountFighters(driver->dinoUnits);
        state.counters["neanders"] = CountFighters(driver->neanderUnits);
        state.counters["contacts"] = engine::PhysicsWorld::Instance().contactCount();
        state.counters["contactsAvg"] = contactSum / static_cast<double>(state.iterations());
        state.counters["dinoCd"] = CountInCooldown(driver->dinoUnits);
        state.counters["neanderCd"] = CountInCooldown(driver->neanderUnits);
        state.counters["levelOver"] = driver->IsLevelCompleted() ? 1 : 0;
        engine.RemoveSystem(animation);
        engine.RemoveSystem(physics);
    }
    root.playerSaveData = saved;
    root.tutorial = savedTutorial;
}

void BM_BattleFrame(benchmark::State& state) { RunBattleFrame(state, false); }
void BM_BattleFrameSpread(benchmark::State& state) { RunBattleFrame(state, true); }

} // namespace

// A fixed number of frames: the battle then plays the same way in every run (and in every build
// that plays it the same), so runs and builds compare the same work.
constexpr int kFrames = 300;
BENCHMARK(BM_BattleFrame)->Arg(50)->Arg(125)->Arg(250)->Arg(500)->Arg(1000)->Iterations(kFrames)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_BattleFrameSpread)->Arg(250)->Arg(500)->Arg(1000)->Iterations(kFrames)->Unit(benchmark::kMillisecond)->UseRealTime();

BENCHMARK_MAIN();
