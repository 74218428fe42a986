/*
 * Puts one run together and takes it apart. The constructor seeds the random generator, builds the
 * engine with its systems and audio, then registers the scenes and queues the first, which loads
 * once a frame is played. Frames come from Step at a fixed length or from RunUntilQuit, which
 * hands control to the engine's loop. RootStateRestorer stands apart: it saves run state when
 * built and writes it back when destroyed.
 */
#include "app/GameRuntime.h"

#include <csignal>
#include <string>

#include "app/GameAssets.h"
#include "app/GameScenes.h"
#include "config/RootConfig.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/GameError.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "save/PlayerSaveData.h"
#include "services/audio/GameAudio.h"

namespace fern {

namespace {

// Set only while RunUntilQuit runs: a signal handler gets just the signal number, so it has to
// find the engine through a global.
engine::Engine* quittingEngine = nullptr;

extern "C" void QuitOnSignal(int) {
    if (quittingEngine) quittingEngine->Quit();
}

} // namespace

GameRuntime::GameRuntime(GameAssets& assets, const GameRuntimeOptions& options) {
    engine::Random::InitState(options.seed);
    engine = std::make_unique<engine::Engine>();
    engine->AddSystem(physics);
    engine->AddSystem(animation);
    audio = GameAudio::Start(*engine, options.isHeadless, engine::AssetDatabase::DefaultAssetsRoot());
    if (options.services)
        RegisterGameScenes(engine->Scenes(), assets, *options.services);
    else
        RegisterGameScenes(engine->Scenes(), assets);
    engine->Scenes().LoadSceneAsync(SceneNames::App, true);
    if (options.screen) OpenScreen(*options.screen);
}

GameRuntime::~GameRuntime() {
    // The screen's destructor takes its own systems off the engine, so the engine must still exist
    // here.
    screen.reset();
    audio.reset();
    engine->RemoveSystem(animation);
    engine->RemoveSystem(physics);
    engine.reset();
}

engine::SceneManager& GameRuntime::Scenes() { return engine->Scenes(); }

GameScreen& GameRuntime::OpenScreen(const GameScreenOptions& options) {
    // Closed before Open runs, because Open makes an event system and a tweener only when none is
    // current; beside a living old screen the new one would get neither. If Open throws, no screen
    // is left.
    screen.reset();
    screen = GameScreen::Open(*engine, options);
    return *screen;
}

void GameRuntime::Step(int frames) {
    for (int i = 0; i < frames; ++i) engine->Step(kFrameTime);
}

engine::Scene& GameRuntime::StepIntoAppScene(std::string_view runName) {
    Step();
    engine::Scene* appScene = Scenes().GetScene(SceneNames::App);
    if (!appScene) throw engine::GameError(std::string(runName) + ": App Scene did not load");
    return *appScene;
}

void GameRuntime::RunUntilQuit(bool headless) {
    quittingEngine = engine.get();
    auto previousInt = std::signal(SIGINT, QuitOnSignal);
    auto previousTerm = std::signal(SIGTERM, QuitOnSignal);
    engine->SetHeadless(headless);
    engine->Run();
    std::signal(SIGINT, previousInt);
    std::signal(SIGTERM, previousTerm);
    quittingEngine = nullptr;
}

RootStateRestorer::RootStateRestorer(RootConfig& root)
    : root(root), saveData(root.playerSaveData), island(root.island), level(root.level), boosters(root.chosenBoosters) {}

RootStateRestorer::~RootStateRestorer() {
    // A run that kept the saved record must not disable it, as that record stays in the root
    // config.
    if (root.playerSaveData && root.playerSaveData != saveData) root.playerSaveData->Disable();
    root.playerSaveData = saveData;
    root.island = island;
    root.level = level;
    root.chosenBoosters = boosters;
}

} // namespace fern
