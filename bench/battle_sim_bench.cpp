// A whole bot-played level headless, the way `fernmoor --headless --autoplay --level I-L` runs
// it: engine start, "App Scene", "IngameScene", the bot's game to the result. Reports simulated
// game seconds per wall second (target: at least 500 on one core) and the frames per level.
//
//   cmake --preset release && cmake --build build/release --target battle_sim_bench
//   build/release/battle_sim_bench
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

#include "app/GameAssets.h"
#include "app/autoplay/AutoplayRunner.h"
#include "engine/core/GameError.h"
#include "engine/core/Log.h"

namespace {

using namespace fern;

GameAssets& Assets() {
    static std::unique_ptr<GameAssets> assets = [] {
        auto loaded = std::make_unique<GameAssets>(GameAssets::Load(engine::AssetDatabase::DefaultAssetsRoot()));
        if (!loaded->problems.empty()) throw engine::GameError(loaded->problems.front());
        return loaded;
    }();
    return *assets;
}

void BM_BotPlaysLevel(benchmark::State& state) {
    engine::Log::SetPrintLevel(engine::Log::Level::Error);
    AutoplayOptions options;
    options.level = LevelId::Humanized(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    AutoplayRunner runner(Assets());
    // The first run of a level in a process also synthesizes the sounds and tunes it meets for
    // the first time (cached for the rest of the process). That one-off cost is start-up, not
    // simulation: it is reported on its own and kept out of the timed runs.
    const auto coldStart = std::chrono::steady_clock::now();
    runner.Run(options);
    const double coldSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - coldStart).count();
    double simulatedSeconds = 0.0;
    int frames = 0;
    bool isWon = true;
    for (auto _ : state) {
        AutoplayResult result = runner.Run(options);
        frames = result.frames;
        isWon = isWon && result.isWon;
        simulatedSeconds += result.frames / 60.0;
    }
    state.counters["simSecondsPerWallSecond"] = benchmark::Counter(simulatedSeconds, benchmark::Counter::kIsRate);
    state.counters["framesPerLevel"] = frames;
    state.counters["won"] = isWon ? 1 : 0;
    state.counters["firstRunSeconds"] = coldSeconds;
}

} // namespace

// Every level of island 1: the target holds for each of them (1-8 plays longest).
BENCHMARK(BM_BotPlaysLevel)->ArgsProduct({{1}, {1, 2, 3, 4, 5, 6, 7, 8}})->Unit(benchmark::kMillisecond)->UseRealTime();

BENCHMARK_MAIN();
