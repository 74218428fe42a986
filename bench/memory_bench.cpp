// Resident memory of the game after ten minutes of play: the real "IngameScene" played level
// after level by the built-in bot, headless with fixed 1/60 s frames (fast-forwarded: no
// sleeping), every frame drawn by the software renderer at 1280x720, the result screen shown
// after each level, then the next level (or the same after a loss). Reports the peak resident
// set (VmHWM) and the resident set at the start and the end, and what held the memory at the
// busiest moment seen (sampled twice a second): sprite pixels by folder, text pixels, sound PCM
// and the heap's in-use, free-but-kept and mapped bytes. Target: peak under 64 MB.
//
//   cmake --preset release && cmake --build --preset release --target memory_bench
//   build/release/memory_bench [--benchmark_counters_tabular=true]
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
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
#include "engine/render/FontLibrary.h"
#include "engine/render/SdlRenderer.h"
#include "engine/render/SpriteCache.h"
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

constexpr double kMB = 1024. * 1024.;
/// Pictures listed one by one at the busiest moment.
constexpr std::size_t kLargestShown = 12;

/// The resident set split into the heap's and other anonymous memory, and file pages (code and
/// libraries, in MB): what no cache of ours can give back is in the file pages.
std::string ResidentByKind() {
    char text[160];
    std::snprintf(text, sizeof text, "anonymous %.1f MB, file %.1f MB, shared %.1f MB", StatusMegabytes("RssAnon"),
                  StatusMegabytes("RssFile"), StatusMegabytes("RssShmem"));
    return text;
}

/// Named holders, one a line, with their megabytes.
void PrintLargest(const std::vector<std::pair<std::string, std::size_t>>& holders) {
    for (const auto& [name, bytes] : holders) {
        std::string shown = name.substr(0, 60);
        for (char& c : shown)
            if (static_cast<unsigned char>(c) < ' ') c = ' ';
        std::printf("      %-60s %5.2f\n", shown.c_str(), static_cast<double>(bytes) / kMB);
    }
}

/// What holds the memory at one moment.
struct Holdings {
    double rss = 0;
    std::vector<std::pair<std::string, std::size_t>> spriteFolders;
    std::vector<engine::SpriteCache::PixelHolder> largestPictures;
    std::string mappings;
    std::size_t textBytes = 0;
    std::vector<std::pair<std::string, std::size_t>> largestTexts;
    std::vector<std::pair<std::string, std::size_t>> largestSounds;
    std::size_t soundBytes = 0;
    int fontFaces = 0;
    struct mallinfo2 heap{};

    static Holdings Now(engine::SdlRenderer& renderer, engine::AudioSystem& audio) {
        Holdings h;
        h.rss = StatusMegabytes("VmRSS");
        h.spriteFolders = renderer.sprites().PixelBytesByFolder();
        h.largestPictures = renderer.sprites().PixelHolders();
        if (h.largestPictures.size() > kLargestShown) h.largestPictures.resize(kLargestShown);
        h.mappings = ResidentByKind();
        h.textBytes = renderer.texts().pixelBytes();
        h.soundBytes = audio.Clips().pcmBytes();
        h.largestTexts = renderer.texts().PixelBytesByText();
        if (h.largestTexts.size() > kLargestShown) h.largestTexts.resize(kLargestShown);
        h.largestSounds = audio.Clips().PcmBytesByPath();
        if (h.largestSounds.size() > kLargestShown) h.largestSounds.resize(kLargestShown);
        h.fontFaces = renderer.fonts().openCount();
        h.heap = mallinfo2();
        return h;
    }
    void Print(const char* when) const {
        std::printf("%s: resident %.1f MB\n", when, rss);
        std::size_t sprites = 0;
        for (const auto& [folder, bytes] : spriteFolders) sprites += bytes;
        std::printf("  sprite pixels     %6.1f MB", static_cast<double>(sprites) / kMB);
        for (const auto& [folder, bytes] : spriteFolders)
            if (bytes * 100 >= sprites) std::printf("\n    %s %.2f", folder.c_str(), static_cast<double>(bytes) / kMB);
        for (const auto& p : largestPictures)
            std::printf("\n      %-44s %4dx%-4d %s%5.2f", p.path.c_str(), p.w, p.h,
                        !p.variant ? "       " : p.mirror ? "mirror " : "scaled ", static_cast<double>(p.bytes) / kMB);
        std::printf("\n  text pixels       %6.1f MB\n", static_cast<double>(textBytes) / kMB);
        PrintLargest(largestTexts);
        std::printf("  sound PCM         %6.1f MB\n", static_cast<double>(soundBytes) / kMB);
        PrintLargest(largestSounds);
        std::printf("  font faces open   %6d\n", fontFaces);
        std::printf("  heap in use       %6.1f MB (of which mapped blocks %.1f MB)\n",
                    static_cast<double>(heap.uordblks + heap.hblkhd) / kMB, static_cast<double>(heap.hblkhd) / kMB);
        std::printf("  resident by kind  %s\n", mappings.c_str());
        std::printf("  heap free         %6.1f MB (in the allocator's lists; trimmed pages are not resident)\n",
                    static_cast<double>(heap.fordblks) / kMB);
    }
};

/// A hash of the drawn screen (FNV-1a over the 8-bit colour channels): two builds that draw
/// the same pixels print the same hashes.
std::uint64_t ScreenHash(engine::SdlRenderer& renderer) {
    std::uint64_t hash = 1469598103934665603ull;
    auto add = [&](float channel) {
        hash ^= static_cast<std::uint64_t>(std::lround(channel * 255.f));
        hash *= 1099511628211ull;
    };
    for (int y = 0; y < renderer.height(); ++y)
        for (int x = 0; x < renderer.width(); ++x) {
            engine::Color c = renderer.PixelAt(x, y);
            add(c.r);
            add(c.g);
            add(c.b);
        }
    return hash;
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
            Holdings busiest;
            for (int frame = 0; frame < kTenMinutes; ++frame) {
                engine.Step(kFrame);
                if (frame % 30 == 0) {
                    double rss = StatusMegabytes("VmRSS");
                    if (rss > busiest.rss) busiest = Holdings::Now(screen->display().sdlRenderer(), *audio);
                }
                if (frame == 600) startRss = StatusMegabytes("VmRSS");
                // Every two minutes: a steady climb would be a leak, a plateau the caches. The
                // screen's hash shows that a change to the caches left the pictures alone.
                if (frame > 0 && frame % (60 * 120) == 0) {
                    state.counters["rss_at_" + std::to_string(frame / 3600) + "min_MB"] = StatusMegabytes("VmRSS");
                    std::printf("screen at %d min: %016llx\n", frame / 3600,
                                static_cast<unsigned long long>(ScreenHash(screen->display().sdlRenderer())));
                }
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
            busiest.Print("Busiest moment sampled");
            Holdings::Now(screen->display().sdlRenderer(), *audio).Print("After ten minutes");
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
