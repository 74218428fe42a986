#pragma once
// The engine of one run, set up the same way for every way of running the game: the plain
// headless and windowed runs, the one-level bot, the campaign and the tests that launch the
// real scenes.
//
//     GameRuntime runtime(assets, {.seed = 1, .services = &services});
//     runtime.StepIntoAppScene("campaign");   // "App Scene" has loaded
//     runtime.Step(600);
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "app/GameWindow.h"
#include "engine/assets/Asset.h"
#include "engine/animation/AnimationSystem.h"
#include "engine/physics/PhysicsSystem.h"

namespace fern::engine {
class AudioSystem;
class Engine;
class Scene;
class SceneManager;
} // namespace fern::engine

namespace fern {

struct GameAssets;
struct PlatformServices;
class IslandConfig;
class LevelConfig;
class PlayerSaveData;
class RootConfig;
class SpellConfig;

/// How a run's engine starts.
struct GameRuntimeOptions {
    /// The game-wide random generator starts from this seed.
    int seed = 0;
    /// Silent speakers (the null audio device) when set.
    bool isHeadless = true;
    /// The services "App Scene" starts, for the game's whole scene flow (start screen, intro,
    /// world map, battle). None: only "App Scene" and "IngameScene", for a battle started
    /// directly. They must outlive the runtime.
    PlatformServices* services = nullptr;
    /// Opens the screen (a window, or the headless software screen) once the scenes are queued.
    std::optional<GameScreenOptions> screen = std::nullopt;
};

/// Owns the engine of one run with its physics and animation systems, the game's audio and,
/// when asked for, the screen; registers the game's scenes and queues "App Scene". Tears down
/// in the reverse order: the screen and the audio first, then the two systems leave the engine,
/// the engine goes (unloading the scenes), and the systems themselves last, since the scenes'
/// components still reach them while they are destroyed.
class GameRuntime {
public:
    /// Fixed frame time of every run that does not follow the wall clock.
    static constexpr float kFrameTime = 1.f / 60.f;

    /// `assets` must be loaded without problems and outlive the runtime. Throws GameError when
    /// the screen cannot be opened.
    GameRuntime(GameAssets& assets, const GameRuntimeOptions& options = {});
    ~GameRuntime();
    GameRuntime(const GameRuntime&) = delete;
    GameRuntime& operator=(const GameRuntime&) = delete;

    engine::Engine& Engine() { return *engine; }
    engine::SceneManager& Scenes();

    /// Opens the screen (replacing an open one). Throws GameError when no window can be made.
    GameScreen& OpenScreen(const GameScreenOptions& options);
    /// The open screen; nullptr when none is open.
    GameScreen* Screen() { return screen.get(); }
    void CloseScreen() { screen.reset(); }

    /// Plays `frames` frames of kFrameTime.
    void Step(int frames = 1);
    /// Plays the first frame, in which "App Scene" loads, and returns it. Throws GameError
    /// ("<runName>: App Scene did not load") when it did not.
    engine::Scene& StepIntoAppScene(std::string_view runName);
    /// The engine's own loop (paced to the frame rate; drawn into the window unless headless)
    /// until the engine quits: the window closes, or SIGINT or SIGTERM arrives.
    void RunUntilQuit(bool headless);

private:
    engine::PhysicsSystem physics;
    engine::AnimationSystem animation;
    std::unique_ptr<engine::Engine> engine;
    std::unique_ptr<engine::AudioSystem> audio;
    std::unique_ptr<GameScreen> screen;
};

/// Puts the root config's save record and run state (island, level, boosters) back when a run
/// that plays on its own record ends, however it ends. A record the run put in its place is
/// taken off the metagame bus first, so it hears no event of a later run.
class RootStateRestorer {
public:
    explicit RootStateRestorer(RootConfig& root);
    ~RootStateRestorer();
    RootStateRestorer(const RootStateRestorer&) = delete;
    RootStateRestorer& operator=(const RootStateRestorer&) = delete;

private:
    RootConfig& root;
    engine::Ref<PlayerSaveData> saveData;
    engine::Ref<IslandConfig> island;
    engine::Ref<LevelConfig> level;
    std::vector<engine::Ref<SpellConfig>> boosters;
};

} // namespace fern
