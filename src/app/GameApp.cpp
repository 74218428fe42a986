#include "app/GameApp.h"

#include <csignal>
#include <ostream>

#include "app/GameAssets.h"
#include "app/GameScenes.h"
#include "engine/audio/AudioSystem.h"
#include "engine/animation/AnimationSystem.h"
#include "engine/core/Engine.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "services/audio/GameAudio.h"

namespace fern {

namespace {

engine::Engine* runningEngine = nullptr;

extern "C" void StopOnSignal(int) {
    if (runningEngine) runningEngine->Quit();
}

} // namespace

int RunGame(const CommandLine& line, std::ostream& out, std::ostream& err) {
    GameAssets assets = GameAssets::Load(engine::AssetDatabase::DefaultAssetsRoot());
    if (!assets.problems.empty()) {
        for (const auto& problem : assets.problems) err << problem << "\n";
        err << "fernmoor: cannot start: the config assets have problems (see above)\n";
        return 1;
    }

    engine::Random::InitState(line.seed.value_or(0));
    // Systems outlive the engine that calls them.
    engine::PhysicsSystem physics;
    engine::AnimationSystem animation;
    engine::Engine engine;
    engine.AddSystem(physics);
    engine.AddSystem(animation);
    // Declared after the engine, so it goes first at the end of the run.
    auto audio = GameAudio::Start(engine, line.isHeadless, engine::AssetDatabase::DefaultAssetsRoot());
    RegisterGameScenes(engine.Scenes(), assets);
    engine.Scenes().LoadSceneAsync(SceneNames::App, true);

    if (line.isHeadless && line.frames) {
        engine.RunHeadless(*line.frames);
        out << "fernmoor: ran " << *line.frames << " frames headless\n";
        return 0;
    }

    // There is no game window yet: run the same loop headless, paced to the frame rate, until
    // interrupted.
    out << "fernmoor: no game window yet; running the headless game loop (Ctrl+C to stop)\n";
    out.flush();
    runningEngine = &engine;
    std::signal(SIGINT, StopOnSignal);
    std::signal(SIGTERM, StopOnSignal);
    engine.SetHeadless(true);
    engine.Run();
    runningEngine = nullptr;
    out << "fernmoor: stopped\n";
    return 0;
}

} // namespace fern
