// Time to draw one frame of the world map of the real game with the software renderer at
// 1280x720: "WorldMapScene" of a player half-way through island 1 (sea, island, eight level
// dots with stars and items, the resource bar and the main buttons). Between two measured
// frames the map plays one frame on (not measured): the camera drifts, counters count, the
// current dot glows. Argument 0: the map alone; 1: with the deck selection open over it.
// Target: under 4 ms per frame.
//
//   cmake --preset release -DFERN_BUILD_BENCH=ON && cmake --build --preset release --target worldmap_frame_bench
//   build/release/worldmap_frame_bench
#include <benchmark/benchmark.h>

#include <memory>
#include <stdexcept>

#include "app/GameAssets.h"
#include "app/GameRuntime.h"
#include "app/GameWindow.h"
#include "app/startup/PlatformServices.h"
#include "app/startup/StartScreenController.h"
#include "common/scenes/SceneNames.h"
#include "config/RootConfig.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/assets/FieldCopy.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Display.h"
#include "engine/render/RenderSystem.h"
#include "engine/storage/MemoryPreferenceStore.h"
#include "metagame/MetagameEvents.h"
#include "save/PlayerSaveData.h"
#include "worldmap/WorldMapCameraController.h"
#include "worldmap/WorldMapWindowsManager.h"

namespace {

using namespace fern;

struct MapRun {
    GameAssets assets = GameAssets::Load(engine::AssetDatabase::DefaultAssetsRoot());
    RootConfig& root = *assets.database->All<RootConfig>().front();
    PlatformServices services;
    std::unique_ptr<GameRuntime> runtime;

    explicit MapRun(bool withWindow) {
        if (!assets.problems.empty()) throw std::runtime_error("the assets have problems: " + assets.problems.front());
        engine::Log::SetPrintLevel(engine::Log::Level::Error);
        root.playerSaveData = engine::DeepCopy(root.playerSaveData);
        PlayerSaveData& save = *root.playerSaveData;
        for (int level = 0; level < 4; ++level) save.worldMap.MarkLevelAsCompleted({0, level}, 3 - level % 3);
        save.worldMap.MarkStarsAsClaimed(0);
        save.UsePreferenceStore(std::make_shared<engine::MemoryPreferenceStore>());
        save.Save();
        save.Enable();
        runtime = std::make_unique<GameRuntime>(assets, GameRuntimeOptions{.services = &services,
                                                                          .screen = GameScreenOptions{true, 1280, 720}});
        runtime->Step(3);
        if (auto* start = runtime->Scenes().FindObjectOfType<StartScreenController>()) start->StartGame();
        runtime->Step(240);
        if (!runtime->Scenes().IsLoaded(SceneNames::WorldMap)) throw std::runtime_error("the world map did not load");
        if (withWindow) {
            MetagameEvents::ChooseLevel({0, 4});
            runtime->Step(60);
            auto* windows = runtime->Scenes().FindObjectOfType<WorldMapWindowsManager>();
            if (!windows || !windows->HasWindow()) throw std::runtime_error("the deck selection did not open");
        }
    }
    ~MapRun() { runtime.reset(); }
};

void BM_DrawWorldMapFrame(benchmark::State& state) {
    MapRun run(state.range(0) != 0);
    engine::RenderSystem& render = run.runtime->Screen()->display().renderSystem();
    auto* camera = run.runtime->Scenes().FindObjectOfType<WorldMapCameraController>();
    int frame = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // The map drifts back and forth a little, as under a resting finger.
        if (camera && frame % 120 == 0) camera->SetVelocity(frame % 240 == 0 ? 6.f : -6.f);
        run.runtime->Step(1);
        ++frame;
        state.ResumeTiming();
        render.DrawFrame();
    }
    state.counters["drawn"] = render.stats().renderersDrawn;
}
BENCHMARK(BM_DrawWorldMapFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(600);

} // namespace

BENCHMARK_MAIN();
