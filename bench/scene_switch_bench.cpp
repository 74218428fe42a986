// The switch from the world map to a battle, as the player waits for it: from the level start
// (what deck selection's play sends once its start animation has played) to the battle's first
// frame drawn, in the real game flow (the player's save in a data folder, the metagame, the
// loading screen), with the software renderer drawing every frame at 1280x720 as a window
// would. Each iteration goes back to the map (not measured) and starts level 1-2 again.
// Target: under 300 ms.
//
//   cmake --preset release && cmake --build --preset release --target scene_switch_bench
//   build/release/scene_switch_bench
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <unistd.h>

#include "app/ContentScene.h"
#include "app/GameAssets.h"
#include "app/GameRuntime.h"
#include "app/campaign/CampaignRunner.h"
#include "app/startup/PlayerSession.h"
#include "app/startup/StartScreenController.h"
#include "battle/GameController.h"
#include "common/scenes/SceneNames.h"
#include "config/RootConfig.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "metagame/MetagameEvents.h"
#include "save/PlayerSaveData.h"

using namespace fern;

namespace {

namespace fs = std::filesystem;

bool Showing(std::string_view name) {
    const engine::Scene* scene = ContentScene();
    return scene && scene->name() == name;
}

void StepUntil(GameRuntime& runtime, std::string_view scene, int limit = 600) {
    for (int i = 0; i < limit; ++i) {
        if (Showing(scene)) return;
        runtime.Step();
    }
    throw std::runtime_error("the game did not reach " + std::string(scene));
}

void MapToBattle(benchmark::State& state) {
    engine::Log::SetPrintLevel(engine::Log::Level::Error);
    GameAssets assets = GameAssets::Load(engine::AssetDatabase::DefaultAssetsRoot());
    if (!assets.problems.empty()) {
        state.SkipWithError("the config assets have problems");
        return;
    }
    const fs::path folder = fs::temp_directory_path() / ("fern-scene-switch-bench-" + std::to_string(::getpid()));
    fs::remove_all(folder);
    {
        // A player who has won level 1-1 and goes to the map from the start screen.
        CampaignRunner runner(assets);
        CampaignOptions options;
        options.dataFolder = folder;
        runner.Run(options);
    }
    {
        PlayerSession session(assets, folder);
        GameRuntime runtime(assets, {.seed = 1, .services = &session.services, .screen = GameScreenOptions{}});
        runtime.Engine().SetHeadless(false);  // draw every frame, as a window does
        StepUntil(runtime, SceneNames::Start);
        runtime.Step(2);
        engine::SceneManager::Instance().FindObjectOfType<StartScreenController>()->StartGame();
        StepUntil(runtime, SceneNames::WorldMap);
        runtime.Step(30);

        int frames = 0;
        double backToMap = 0;
        for (auto _ : state) {
            session.root().playerSaveData->currency.energy = 5;
            const auto begin = std::chrono::steady_clock::now();
            MetagameEvents::LevelStart(LevelId(0, 1), {});
            frames = 0;
            // The battle's first frame: the frame in which its scene has run its first update.
            while (!engine::SceneManager::Instance().FindObjectOfType<GameController>() || !Showing(SceneNames::Ingame)) {
                runtime.Step();
                ++frames;
            }
            runtime.Step();
            ++frames;
            const auto end = std::chrono::steady_clock::now();
            state.SetIterationTime(std::chrono::duration<double>(end - begin).count());

            const auto back = std::chrono::steady_clock::now();
            MetagameEvents::GotoWorldMap();
            StepUntil(runtime, SceneNames::WorldMap);
            runtime.Step();
            backToMap += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - back).count();
            runtime.Step(10);
        }
        state.counters["frames_to_battle"] = frames;
        // The way back (the result screen's continue), for comparison; not the target.
        state.counters["back_to_map_ms"] = backToMap / static_cast<double>(state.iterations());
    }
    fs::remove_all(folder);
}

} // namespace

BENCHMARK(MapToBattle)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

BENCHMARK_MAIN();
