#include "app/GameWindow.h"

#include <ostream>

#include "app/CommandLine.h"
#include "app/GameAssets.h"
#include "app/GameRuntime.h"
#include "common/scenes/SceneNames.h"
#include "common/events/MetagameEventService.h"
#include "config/IslandConfig.h"
#include "config/RootConfig.h"
#include "config/WorldConfig.h"
#include "engine/core/Engine.h"
#include "engine/core/GameError.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Display.h"
#include "engine/tween/Tweener.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UiRenderPass.h"
#include "metagame/MetagameEvents.h"

namespace fern {

namespace {

const IslandLevelConfig* FindLevel(const RootConfig& root, const LevelId& level) {
    if (!root.world || level.islandIdx < 0 || level.levelIdx < 0) return nullptr;
    const auto& islands = root.world->islands;
    if (static_cast<std::size_t>(level.islandIdx) >= islands.size()) return nullptr;
    const auto& island = islands[static_cast<std::size_t>(level.islandIdx)];
    if (!island || static_cast<std::size_t>(level.levelIdx) >= island->levels.size()) return nullptr;
    const IslandLevelConfig& entry = island->levels[static_cast<std::size_t>(level.levelIdx)];
    return entry.levelConfig ? &entry : nullptr;
}

} // namespace

GameScreenOptions GameScreen::OptionsFor(const CommandLine& line) {
    GameScreenOptions options;
    options.isHeadless = line.isHeadless;
    if (line.size) {
        options.width = line.size->first;
        options.height = line.size->second;
    }
    return options;
}

std::unique_ptr<GameScreen> GameScreen::Open(engine::Engine& engine, const GameScreenOptions& options) {
    std::unique_ptr<GameScreen> screen(new GameScreen());
    screen->engine = &engine;
    engine::DisplayOptions display;
    display.headless = options.isHeadless;
    display.window.width = options.width;
    display.window.height = options.height;
    // The display first: the event system reads the input it gathers in the same step.
    screen->screen = engine::Display::Open(engine, display);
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

WindowedLevelFlow::WindowedLevelFlow(engine::Engine& engine, RootConfig& root, LevelId first)
    : engine(engine), root(root), current(first) {
    MetagameEventService::Instance().AddListener(*this);
}

WindowedLevelFlow::~WindowedLevelFlow() { MetagameEventService::Instance().RemoveListener(*this); }

void WindowedLevelFlow::HandleEvent(MetagameEvent& metagameEvent) {
    if (!dynamic_cast<GotoWorldMapEvent*>(&metagameEvent)) return;
    if (engine.Scenes().IsRegistered(SceneNames::WorldMap)) return;
    current = NextLevel(root, current);
    engine::Log::Info("There is no world map yet: playing level " + current.AsIdString());
    StartLevel(engine, root, current);
}

LevelId NextLevel(const RootConfig& root, const LevelId& level) {
    LevelId next{level.islandIdx, level.levelIdx + 1};
    if (FindLevel(root, next)) return next;
    next = LevelId{level.islandIdx + 1, 0};
    if (FindLevel(root, next)) return next;
    return level;
}

bool StartLevel(engine::Engine& engine, RootConfig& root, const LevelId& level) {
    if (!FindLevel(root, level)) return false;
    root.island = root.world->islands[static_cast<std::size_t>(level.islandIdx)];
    root.level = root.island->levels[static_cast<std::size_t>(level.levelIdx)].levelConfig;
    root.chosenBoosters.clear();
    engine::SceneManager& scenes = engine.Scenes();
    if (scenes.GetScene(SceneNames::Ingame)) scenes.UnloadSceneAsync(SceneNames::Ingame);
    scenes.LoadSceneAsync(SceneNames::Ingame, true);
    return true;
}

int RunGameWindow(GameRuntime& runtime, GameAssets& assets, const CommandLine& line, std::ostream& out,
                  std::ostream& err) {
    auto roots = assets.database->All<RootConfig>();
    if (roots.empty()) {
        err << "fernmoor: cannot start: there is no root config\n";
        return 1;
    }
    RootConfig& root = *roots.front();
    constexpr LevelId kFirstLevel{0, 0};
    if (!FindLevel(root, kFirstLevel)) {
        err << "fernmoor: cannot start: the world has no level 1-1\n";
        return 1;
    }

    GameScreen* screen = nullptr;
    try {
        screen = &runtime.OpenScreen(GameScreen::OptionsFor(line));
    } catch (const engine::GameError& error) {
        err << "fernmoor: " << error.what() << "\n";
        return 1;
    }
    if (line.screenshot) screen->RequestScreenshot(*line.screenshot);

    engine::Engine& engine = runtime.Engine();
    WindowedLevelFlow flow(engine, root, kFirstLevel);
    StartLevel(engine, root, kFirstLevel);
    out << "fernmoor: playing level " << kFirstLevel.AsIdString() << " (close the window to quit)\n";
    out.flush();

    runtime.RunUntilQuit(false);

    bool shotWritten = screen->FinishScreenshot();
    if (!shotWritten) err << "fernmoor: could not write the screenshot " << *line.screenshot << "\n";
    out << "fernmoor: stopped\n";
    return shotWritten ? 0 : 1;
}

} // namespace fern
