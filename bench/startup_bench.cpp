// Start-up of the game, stage by stage, as the executable does it: loading and checking the
// config assets, the engine with its audio device and scenes, opening the screen, then frames
// until the first one that shows the start screen (what a player sees first) has been
// presented; or, with --battle, the first one that shows the battle of level 1-1 started
// directly (as the bot and the battle tests start). Sprites are rasterised and sounds
// synthesised on first use inside those frames; their share is reported on its own lines
// ("waiting for sounds" is what the frames waited for music made in the background).
//
// One start per process (caches of the process would make a second one look free), so this is
// a plain program, not a Google Benchmark: scripts/startup-bench runs it several times,
// headless and in a window under Xvfb, and prints the medians.
//
//   build/release/startup_bench [--windowed] [--battle]     (windowed needs a display)
#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <fstream>
#include <sstream>
#include <string>

#include <unistd.h>

#include "app/GameAssets.h"
#include "app/GameRuntime.h"
#include "app/GameWindow.h"
#include "common/scenes/SceneNames.h"
#include "config/RootConfig.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/WorkTimer.h"
#include "engine/render/Display.h"
#include "engine/render/RenderSystem.h"
#include "engine/assets/FieldCopy.h"
#include "engine/storage/MemoryPreferenceStore.h"
#include "app/startup/PlatformServices.h"
#include "save/PlayerSaveData.h"
#include "services/localization/GameStrings.h"
#include "services/localization/StringTables.h"

using namespace fern;

namespace {

using Clock = std::chrono::steady_clock;

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

/// Milliseconds from the start of the process (as the kernel recorded it) to now: what the
/// dynamic loader and static constructors took before main.
double MsSinceProcessStart() {
    std::ifstream statFile("/proc/self/stat");
    std::string stat((std::istreambuf_iterator<char>(statFile)), std::istreambuf_iterator<char>());
    std::size_t close = stat.rfind(')');
    if (close == std::string::npos) return -1.;
    std::istringstream rest(stat.substr(close + 2));
    std::string field;
    // Field 22 (starttime, in clock ticks since boot); the text after ')' starts at field 3.
    for (int i = 3; i < 22 && rest >> field;) ++i;
    unsigned long long startTicks = 0;
    if (!(rest >> startTicks)) return -1.;
    timespec boot{};
    clock_gettime(CLOCK_BOOTTIME, &boot);
    double nowMs = static_cast<double>(boot.tv_sec) * 1000. + static_cast<double>(boot.tv_nsec) / 1e6;
    return nowMs - static_cast<double>(startTicks) * 1000. / static_cast<double>(sysconf(_SC_CLK_TCK));
}

} // namespace

int main(int argc, char** argv) {
    const double beforeMain = MsSinceProcessStart();
    const Clock::time_point start = Clock::now();
    bool windowed = false, battle = false;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--windowed") == 0) {
            windowed = true;
        } else if (std::strcmp(argv[i], "--battle") == 0) {
            battle = true;
        } else {
            std::fprintf(stderr, "usage: startup_bench [--windowed] [--battle]\n");
            return 2;
        }
    }
    engine::Log::SetPrintLevel(engine::Log::Level::Error);
    Clock::time_point mark = start;
    auto stage = [&](const char* name) {
        Clock::time_point now = Clock::now();
        std::printf("%-28s %8.1f ms\n", name, Ms(now - mark));
        mark = now;
    };

    GameAssets assets = GameAssets::Load(engine::AssetDatabase::DefaultAssetsRoot());
    if (!assets.problems.empty()) {
        std::fprintf(stderr, "startup_bench: the assets have problems: %s\n", assets.problems.front().c_str());
        return 1;
    }
    stage("assets loaded");
    RootConfig& root = *assets.database->All<RootConfig>().front();
    // The start screen's flow runs on a copy of the shipped record kept in memory, as the
    // headless game without a data folder does: the bench never touches a player's save.
    RootStateRestorer restorer(root);
    PlatformServices services;
    if (!battle) {
        GameStrings::Use(assets.strings.get(), StringTables::kReferenceLanguage);
        root.playerSaveData = engine::DeepCopy(root.playerSaveData);
        root.playerSaveData->UsePreferenceStore(std::make_shared<engine::MemoryPreferenceStore>());
    }
    GameRuntime runtime(assets, {.seed = 0, .isHeadless = !windowed, .services = battle ? nullptr : &services,
                                 .screen = std::nullopt});
    stage("engine, audio, scenes");
    runtime.OpenScreen({.isHeadless = !windowed, .width = 1280, .height = 720});
    stage(windowed ? "window opened" : "screen opened");
    if (battle) StartLevel(runtime.Engine(), root, LevelId{0, 0});
    // Every step draws, headless too (into the software screen, as a window's frame would be
    // drawn), so both count the same frames.
    runtime.Engine().SetHeadless(false);

    const double rasterBefore = engine::WorkTimer::TotalMilliseconds(engine::WorkTimer::Kind::Rasterize);
    const double synthBefore = engine::WorkTimer::TotalMilliseconds(engine::WorkTimer::Kind::Synthesize);
    const double waitBefore = engine::WorkTimer::TotalMilliseconds(engine::WorkTimer::Kind::WaitForSound);
    const std::string_view shown = battle ? SceneNames::Ingame : SceneNames::Start;
    int frames = 0;
    engine::SceneManager& scenes = runtime.Engine().Scenes();
    while (frames < 60 && !scenes.IsLoaded(shown)) {
        runtime.Step();
        ++frames;
        if (frames == 1) stage(windowed ? "first frame presented" : "first frame drawn");
    }
    // The frame after the one that loaded the scene draws it.
    runtime.Step();
    ++frames;
    const double raster = engine::WorkTimer::TotalMilliseconds(engine::WorkTimer::Kind::Rasterize) - rasterBefore;
    const double synth = engine::WorkTimer::TotalMilliseconds(engine::WorkTimer::Kind::Synthesize) - synthBefore;
    const double wait = engine::WorkTimer::TotalMilliseconds(engine::WorkTimer::Kind::WaitForSound) - waitBefore;
    if (battle)
        stage(windowed ? "battle frame presented" : "battle frame drawn");
    else
        stage(windowed ? "start screen presented" : "start screen drawn");
    std::printf("%-28s %8.1f ms\n", "  of which rasterising", raster);
    std::printf("%-28s %8.1f ms\n", "  of which synthesising", synth);
    std::printf("%-28s %8.1f ms\n", "  of which waiting for sounds", wait);
    std::printf("%-28s %8d frames\n", "frames", frames);
    std::printf("%-28s %8ld pictures\n", "rasterised", engine::WorkTimer::Count(engine::WorkTimer::Kind::Rasterize));
    std::printf("%-28s %8ld sounds\n", "synthesised", engine::WorkTimer::Count(engine::WorkTimer::Kind::Synthesize));
    std::printf("%-28s %8.1f ms\n", "before main", beforeMain);
    std::printf("%-28s %8.1f ms\n", "total from process start", beforeMain + Ms(Clock::now() - start));
    return 0;
}
