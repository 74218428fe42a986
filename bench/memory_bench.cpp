// Resident memory of the game after ten minutes of play: the real "IngameScene" played level
// after level by the built-in bot, headless with fixed 1/60 s frames (fast-forwarded: no
// sleeping), every frame drawn by the software renderer at 1280x720, the result screen shown
// after each level, then the next level (or the same after a loss). Reports the peak resident
// set (VmHWM) and the resident set at the start and the end. Target: peak under 200 MB.
//
//   cmake --preset release && cmake --build --preset release --target memory_bench
//   build/release/memory_bench [--benchmark_counters_tabular=true]
#include <benchmark/benchmark.h>

#include <fstream>
#include <malloc.h>
#include <memory>
#include <stdexcept>
#include <string>

#include "app/GameAssets.h"
#include "app/GameScenes.h"
#include "app/GameWindow.h"
#include "app/autoplay/BattleBot.h"
#include "common/events/MetagameEventService.h"
#include "config/RootConfig.h"
#include "engine/animation/AnimationSystem.h"
#include "engine/assets/FieldCopy.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/render/Display.h"
#include "metagame/MetagameEvents.h"
#include "save/PlayerSaveData.h"
#include "services/audio/GameAudio.h"

using namespace fern;

namespace {

constexpr float kFrame = 1.f / 60.f;
constexpr int kTenMinutes = 60 * 60 * 10;
/// Frames the result screen stays before the next level starts.
constexpr int kResultFrames = 60 * 6;

/// A /proc/self/status value in megabytes ("VmRSS", "VmHWM").
double StatusMegabytes(const std::string& key) {
    std::ifstream status("/proc/self/status");
    std::string name;
    while (status >> name) {
        if (name == key + ":") {
            double kilobytes = 0;
            status >> kilobytes;
            return kilobytes / 1024.0;
        }
        status.ignore(1 << 12, '\n');
    }
    return 0;
}

class CompletionWatch : public MetagameEventListener {
public:
    CompletionWatch() { MetagameEventService::Instance().AddListener(*this); }
    ~CompletionWatch() override { MetagameEventService::Instance().RemoveListener(*this); }
    void HandleEvent(MetagameEvent& e) override {
        if (auto* done = dynamic_cast<LevelCompletedEvent*>(&e)) {
            isCompleted = true;
            isWon = done->isWon;
        }
    }
    bool isCompleted = false;
    bool isWon = false;
};

void BM_TenMinutesOfPlay(benchmark::State& state) {
    for (auto _ : state) {
        GameAssets assets = GameAssets::Load(engine::AssetDatabase::DefaultAssetsRoot());
        if (!assets.problems.empty()) throw std::runtime_error("the assets have problems: " + assets.problems.front());
        engine::Log::SetPrintLevel(engine::Log::Level::Error);
        engine::Random::InitState(5);
        RootConfig& root = *assets.database->All<RootConfig>().front();
        // A copy of the shipped record: the bench never touches a player's save.
        root.playerSaveData = engine::DeepCopy(root.playerSaveData);

        engine::PhysicsSystem physics;
        engine::AnimationSystem animation;
        CompletionWatch watch;
        double startRss = 0, endRss = 0;
        int levelsPlayed = 0, levelsWon = 0;
        {
            engine::Engine engine;
            engine.AddSystem(physics);
            engine.AddSystem(animation);
            auto audio = GameAudio::Start(engine, true, engine::AssetDatabase::DefaultAssetsRoot());
            RegisterGameScenes(engine.Scenes(), assets);
            engine.Scenes().LoadSceneAsync(SceneNames::App, true);
            auto screen = GameScreen::Open(engine, {true, 1280, 720});
            engine.SetHeadless(false);  // draw every frame, as a window would
            engine.Step(kFrame);
            engine.Scenes().GetScene(SceneNames::App)->CreateGameObject("Bench Player").AddComponent<BattleBot>();

            LevelId level{0, 0};
            StartLevel(engine, root, level);
            int resultFramesLeft = -1;
            for (int frame = 0; frame < kTenMinutes; ++frame) {
                engine.Step(kFrame);
                if (frame == 600) startRss = StatusMegabytes("VmRSS");
                // Every two minutes: a steady climb would be a leak, a plateau the caches.
                if (frame > 0 && frame % (60 * 120) == 0)
                    state.counters["rss_at_" + std::to_string(frame / 3600) + "min_MB"] = StatusMegabytes("VmRSS");
                if (watch.isCompleted && resultFramesLeft < 0) {
                    resultFramesLeft = kResultFrames;
                    ++levelsPlayed;
                    if (watch.isWon) ++levelsWon;
                }
                if (resultFramesLeft > 0 && --resultFramesLeft == 0) {
                    if (watch.isWon) level = NextLevel(root, level);
                    watch.isCompleted = false;
                    resultFramesLeft = -1;
                    StartLevel(engine, root, level);
                }
            }
            endRss = StatusMegabytes("VmRSS");
            state.counters["sprite_pixels_MB"] =
                static_cast<double>(screen->display().sdlRenderer().sprites().pixelBytes()) / (1024. * 1024.);
            state.counters["heap_in_use_MB"] = static_cast<double>(mallinfo2().uordblks) / (1024. * 1024.);
            state.counters["heap_free_kept_MB"] = static_cast<double>(mallinfo2().fordblks) / (1024. * 1024.);
            state.counters["heap_mmapped_MB"] = static_cast<double>(mallinfo2().hblkhd) / (1024. * 1024.);
            screen.reset();
            engine.RemoveSystem(animation);
            engine.RemoveSystem(physics);
        }
        state.counters["peak_rss_MB"] = StatusMegabytes("VmHWM");
        state.counters["rss_after_10s_MB"] = startRss;
        state.counters["rss_after_10min_MB"] = endRss;
        state.counters["levels_played"] = levelsPlayed;
        state.counters["levels_won"] = levelsWon;
    }
}
BENCHMARK(BM_TenMinutesOfPlay)->Unit(benchmark::kSecond)->Iterations(1);

} // namespace

BENCHMARK_MAIN();
