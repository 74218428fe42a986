#include "app/GameWindow.h"

#include <ostream>

#include "app/CommandLine.h"
#include "app/FlowPhotographer.h"
#include "app/GameAssets.h"
#include "app/GameRuntime.h"
#include "app/SaveFailureNotice.h"
#include "app/startup/PlayerSession.h"
#include "common/events/MetagameEventService.h"
#include "common/scenes/SceneNames.h"
#include "config/IslandConfig.h"
#include "config/RootConfig.h"
#include "config/WorldConfig.h"
#include "engine/core/Engine.h"
#include "engine/core/EngineSystem.h"
#include "engine/core/GameError.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/platform/ScriptedKeys.h"
#include "engine/render/Display.h"
#include "engine/tween/Tweener.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UiRenderPass.h"
#include "save/PlayerSaveData.h"

namespace fern {

namespace {

// Null for a missing world or island, an index out of range, or an entry without a level config,
// so callers may follow the same path unchecked after a non-null result. Negative indices are
// refused before the casts to an unsigned type. The pointer leads into the island's own list.
const IslandLevelConfig* FindLevel(const RootConfig& root, const LevelId& level) {
    if (!root.world || level.islandIdx < 0 || level.levelIdx < 0) return nullptr;
    const auto& islands = root.world->islands;
    if (static_cast<std::size_t>(level.islandIdx) >= islands.size()) return nullptr;
    const auto& island = islands[static_cast<std::size_t>(level.islandIdx)];
    if (!island || static_cast<std::size_t>(level.levelIdx) >= island->levels.size()) return nullptr;
    const IslandLevelConfig& entry = island->levels[static_cast<std::size_t>(level.levelIdx)];
    return entry.levelConfig ? &entry : nullptr;
}

/// --frames N in a window: quits once frame N has been drawn.
class FrameLimit : public engine::EngineSystem {
public:
    FrameLimit(engine::Engine& engine, int frames) : engine(engine), frames(frames) {}
    void Render() override {
        if (engine::Time::frameCount() >= frames) engine.Quit();
    }

private:
    engine::Engine& engine;
    int frames;
};

/// Adds a system for as long as it lives.
class ScopedSystem {
public:
    ScopedSystem(engine::Engine& engine, engine::EngineSystem& system) : engine(engine), system(system) {
        engine.AddSystem(system);
    }
    ~ScopedSystem() {
        if (engine::Engine::Current() == &engine) engine.RemoveSystem(system);
    }
    ScopedSystem(const ScopedSystem&) = delete;
    ScopedSystem& operator=(const ScopedSystem&) = delete;

private:
    engine::Engine& engine;
    engine::EngineSystem& system;
};

} // namespace

GameScreenOptions GameScreen::OptionsFor(const CommandLine& line) {
    GameScreenOptions options;
    options.isHeadless = line.isHeadless;
    // Without a size on the command line the defaults of GameScreenOptions stay.
    if (line.size) {
        options.width = line.size->first;
        options.height = line.size->second;
    }
    return options;
}

std::unique_ptr<GameScreen> GameScreen::Open(engine::Engine& engine, const GameScreenOptions& options) {
    std::unique_ptr<GameScreen> screen(new GameScreen());
    // Set before any system is added, so that if a later step throws, the destructor can take the
    // added ones off again.
    screen->engine = &engine;
    engine::DisplayOptions display;
    display.headless = options.isHeadless;
    display.window.width = options.width;
    display.window.height = options.height;
    // The display first: the event system reads the input it gathers in the same step.
    screen->screen = engine::Display::Open(engine, display);
    // An event system that is already current is used as it is. `events` then stays null, and that
    // tells the destructor there is nothing of ours to remove; the tweener below works the same
    // way.
    if (!engine::EventSystem::Current()) {
        screen->events = std::make_unique<engine::EventSystem>();
        engine.AddSystem(*screen->events);
    }
    screen->ui = std::make_unique<engine::UiRenderPass>(screen->screen->renderSystem());
    if (!engine::Tweener::Current()) {
        screen->tweener = std::make_unique<engine::Tweener>();
        engine.AddSystem(*screen->tweener);
    }
    return screen;
}

GameScreen::~GameScreen() {
    // The engine is touched only while it is still the current one. The parts go in the reverse
    // order of Open, with the display last because the UI pass was built on its render system.
    bool running = engine && engine::Engine::Current() == engine;
    if (tweener && running) engine->RemoveSystem(*tweener);
    tweener.reset();
    ui.reset();
    if (events && running) engine->RemoveSystem(*events);
    events.reset();
    screen.reset();
}

void GameScreen::RequestScreenshot(std::string path, int frame) { screen->RequestScreenshotAtFrame(frame, std::move(path)); }

bool GameScreen::FinishScreenshot() { return screen->FinishScreenshot(); }

// From {0, 2} on an island of three levels, {0, 3} is not found and {1, 0} is tried next. If that
// is not found either, the result is {0, 2}. An entry without a level config counts as not found.
LevelId NextLevel(const RootConfig& root, const LevelId& level) {
    LevelId next{level.islandIdx, level.levelIdx + 1};
    if (FindLevel(root, next)) return next;
    next = LevelId{level.islandIdx + 1, 0};
    if (FindLevel(root, next)) return next;
    return level;
}

bool StartLevel(engine::Engine& engine, RootConfig& root, const LevelId& level) {
    // Checked before the first write, so a refused level leaves the root config as it was and the
    // lookups below cannot miss.
    if (!FindLevel(root, level)) return false;
    root.island = root.world->islands[static_cast<std::size_t>(level.islandIdx)];
    root.level = root.island->levels[static_cast<std::size_t>(level.levelIdx)].levelConfig;
    root.chosenBoosters.clear();
    engine::SceneManager& scenes = engine.Scenes();
    if (scenes.GetScene(SceneNames::Ingame)) scenes.UnloadSceneAsync(SceneNames::Ingame);
    scenes.LoadSceneAsync(SceneNames::Ingame, true);
    return true;
}

int RunGameWindow(GameAssets& assets, const CommandLine& line, std::ostream& out, std::ostream& err) {
    std::unique_ptr<PlayerSession> session;
    try {
        session = std::make_unique<PlayerSession>(
            assets, line.dataDir ? std::optional<std::filesystem::path>(*line.dataDir) : std::nullopt);
    } catch (const std::exception& error) {
        err << "fernmoor: cannot start: " << error.what() << "\n";
        return 1;
    }
    session->services.UseDesktopLinks();

    GameRuntime runtime(assets, {.seed = line.seed.value_or(0), .isHeadless = false, .services = &session->services});
    GameScreen* screen = nullptr;
    try {
        screen = &runtime.OpenScreen(GameScreen::OptionsFor(line));
    } catch (const engine::GameError& error) {
        err << "fernmoor: " << error.what() << "\n";
        return 1;
    }
    engine::Engine& engine = runtime.Engine();
    session->services.window = screen->display().window();
    const PlayerSaveData& save = *session->root().playerSaveData;
    SaveFailureNotice saveNotice(screen->display().renderSystem(), save);
    if (line.screenshot) screen->RequestScreenshot(*line.screenshot, line.frames.value_or(INT_MAX));
    std::unique_ptr<engine::ScriptedKeys> keys;
    std::unique_ptr<ScopedSystem> keysAdded;
    if (line.keys) {
        try {
            keys = engine::ScriptedKeys::Parse(*line.keys);
        } catch (const engine::GameError& error) {
            err << "fernmoor: --keys: " << error.what() << "\n";
            return 2;
        }
        keysAdded = std::make_unique<ScopedSystem>(engine, *keys);
    }
    std::unique_ptr<FrameLimit> limit;
    std::unique_ptr<ScopedSystem> limitAdded;
    if (line.frames) {
        limit = std::make_unique<FrameLimit>(engine, *line.frames);
        limitAdded = std::make_unique<ScopedSystem>(engine, *limit);
    }
    std::unique_ptr<FlowPhotographer> photographer;
    std::unique_ptr<ScopedSystem> photographerAdded;
    if (line.screenshots) {
        photographer = std::make_unique<FlowPhotographer>(screen->display().renderSystem(), *line.screenshots);
        photographerAdded = std::make_unique<ScopedSystem>(engine, *photographer);
    }
    out << "fernmoor: the player's data is in " << session->folder().string() << " (close the window to quit)\n";
    out.flush();

    runtime.RunUntilQuit(false);
    // A change announced in the last frame waits for the end of the next one: write it now.
    if (MetagameEventService::wasSaveDataUpdated) MetagameEventService::DispatchOncePerFrameEvents();

    bool ok = true;
    if (!screen->FinishScreenshot()) {
        err << "fernmoor: could not write the screenshot " << *line.screenshot << "\n";
        ok = false;
    }
    if (photographer && !photographer->Succeeded()) {
        err << "fernmoor: could not write the screenshots into " << *line.screenshots << "\n";
        ok = false;
    }
    if (save.GetSaveStatus().failedSaves > 0) {
        err << "fernmoor: " << save.GetSaveStatus().failedSaves << " saves could not be written"
            << (save.GetSaveStatus().isFailing ? ", the last one included: " : "; the last failure: ")
            << save.GetSaveStatus().lastProblem << "\n";
        ok = false;
    }
    out << "fernmoor: stopped\n";
    return ok ? 0 : 1;
}

} // namespace fern
