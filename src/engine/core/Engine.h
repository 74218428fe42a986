#pragma once
// The engine: owner of scenes, the component lists and the routine scheduler, and the frame loop.
//
// Usage:
//     Engine engine;                                   // one per process at a time
//     engine.Scenes().RegisterScene("App Scene", BuildAppScene);
//     engine.Scenes().LoadSceneAsync("App Scene", true);
//     engine.AddSystem(physics);                       // hooks for steps 1, 2, 5, 7
//     engine.RunHeadless(600);                         // 600 frames of 1/60 s, no sleeping
//
// One frame (Step), in this order:
//   1. input                    EngineSystem::Input
//   2. physics, trigger contacts EngineSystem::PhysicsStep
//   3. Start for components enabled since the last frame, then Update of every active component
//   4. routines waiting for the next frame, a condition or an elapsed real-time delay
//   5. animation                EngineSystem::Animate
//   6. LateUpdate
//   7. render                   EngineSystem::Render
//   8. routines waiting for the end of the frame; deferred destruction (OnDisable, OnDestroy);
//      queued scene loads and unloads
//   9. pacing to Time::targetFrameRate() (Run only; headless never sleeps)
// An object destroyed during the frame still gets its LateUpdate in that frame.
#include <memory>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Object.h"

namespace fern::engine {

class ComponentRegistry;
class EngineSystem;
class RoutineScheduler;
class SceneManager;

/// The frame loop and the owner of everything that lives in scenes.
/// Constructing it resets Time and makes it Engine::Current(); destroying it unloads every
/// scene (with OnDisable/OnDestroy) and stops every routine. Main thread only.
class Engine {
public:
    /// Throws GameError when another engine is running.
    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    /// The running engine, or nullptr.
    static Engine* Current();
    /// The running engine; throws GameError when there is none.
    static Engine& Require();

    SceneManager& Scenes() { return *scenes; }
    RoutineScheduler& Scheduler() { return *scheduler; }
    ComponentRegistry& Components() { return *components; }

    /// Adds a system whose hooks run every frame (not owned; remove it before it dies).
    void AddSystem(EngineSystem& system);
    /// Removes a system; safe from inside a hook.
    void RemoveSystem(EngineSystem& system);

    /// Runs one frame lasting `unscaledDt` real seconds. Throws GameError when called from
    /// inside a frame or with a negative or non-finite duration.
    void Step(float unscaledDt);
    /// Runs `frames` frames of `fixedDt` each without sleeping (headless); stops early after
    /// Quit().
    void RunHeadless(int frames, float fixedDt = 1.0f / 60.0f);
    /// Runs frames measured on the real clock, paced to Time::targetFrameRate(), until Quit().
    /// A frame that took longer than a quarter second counts as a quarter second, so a stall
    /// (a dragged window, a debugger) does not jump the game forward.
    void Run();
    /// Ends Run/RunHeadless after the current frame.
    void Quit() { quitRequested = true; }
    bool isQuitRequested() const { return quitRequested; }

    /// Whether the engine runs without a window: true until Run() starts (RunHeadless sets it
    /// again); start-up code may set it before the first frame.
    bool headless() const { return isHeadless; }
    void SetHeadless(bool value) { isHeadless = value; }

    /// Destroyed objects waiting for the end of the frame.
    int pendingDestroyCount() const { return static_cast<int>(destroyQueue.size()); }

private:
    friend class Object;

    void QueueDestroy(Object& object);
    void FlushDestroyed();
    template <class Hook>
    void ForEachSystem(Hook hook);

    std::unique_ptr<ComponentRegistry> components;
    std::unique_ptr<RoutineScheduler> scheduler;
    std::unique_ptr<SceneManager> scenes;
    std::vector<EngineSystem*> systems;
    bool systemsChanged = false;
    std::vector<Handle<Object>> destroyQueue;
    std::vector<Handle<Object>> destroying;
    bool inFrame = false;
    int framesSinceFreedMemory = 0;
    bool quitRequested = false;
    bool isHeadless = true;
};

} // namespace fern::engine
