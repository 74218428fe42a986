#include "engine/core/Engine.h"

#include "engine/core/FreedMemory.h"

#include <algorithm>
#include <chrono>
#include <thread>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/EngineSystem.h"
#include "engine/core/GameError.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/tasks/RoutineScheduler.h"

namespace fern::engine {

namespace {
Engine* current = nullptr;
constexpr float kLongestFrame = 0.25f;
} // namespace

Engine::Engine() {
    if (current) throw GameError("An engine is already running; only one may exist at a time");
    current = this;
    Time::Reset();
    components = std::make_unique<ComponentRegistry>();
    scheduler = std::make_unique<RoutineScheduler>();
    scenes = std::make_unique<SceneManager>();
    destroyQueue.reserve(64);
    destroying.reserve(64);
}

Engine::~Engine() {
    // Callbacks still run here and may use the engine, so it stays current until the end.
    scenes->UnloadAllNow();
    scheduler->StopAll();
    destroyQueue.clear();
    scenes.reset();
    scheduler.reset();
    components.reset();
    current = nullptr;
}

Engine* Engine::Current() { return current; }

Engine& Engine::Require() {
    if (!current) throw GameError("No engine is running");
    return *current;
}

void Engine::AddSystem(EngineSystem& system) { systems.push_back(&system); }

void Engine::RemoveSystem(EngineSystem& system) {
    // Nulling keeps the other indices in place for a ForEachSystem that may be running; a system
    // added twice loses both entries.
    for (auto& s : systems) {
        if (s == &system) {
            s = nullptr;
            systemsChanged = true;
        }
    }
    if (!inFrame) {
        std::erase(systems, nullptr);
        systemsChanged = false;
    }
}

template <class Hook>
void Engine::ForEachSystem(Hook hook) {
    // The size is read anew on each turn, so a system added by a hook is reached in the same pass.
    for (std::size_t i = 0; i < systems.size(); ++i)
        if (EngineSystem* s = systems[i]) hook(*s);
}

void Engine::QueueDestroy(Object& object) { destroyQueue.emplace_back(&object); }

void Engine::FlushDestroyed() {
    // OnDisable/OnDestroy may destroy more objects: keep going until nothing is queued.
    while (!destroyQueue.empty()) {
        // destroying is empty here, so the swap leaves destroyQueue empty to collect what
        // callbacks queue, and the vector being iterated does not grow.
        destroying.swap(destroyQueue);
        for (const Handle<Object>& handle : destroying) {
            // Empty when it already went with a destroyed parent or an unloaded scene.
            if (Object* object = handle.Get()) object->DestroyImmediately();
        }
        destroying.clear();
    }
}

void Engine::Step(float unscaledDt) {
    if (inFrame) throw GameError("Engine::Step cannot be called from inside a frame");
    Time::AdvanceFrame(unscaledDt);
    inFrame = true;
    struct FrameEnd {
        Engine& e;
        ~FrameEnd() { e.inFrame = false; }
    } frameEnd{*this};

    ForEachSystem([](EngineSystem& s) { s.Input(); });
    ForEachSystem([](EngineSystem& s) { s.PhysicsStep(); });
    components->RunStart();
    components->RunUpdate();
    scheduler->ResumeFrame();
    ForEachSystem([](EngineSystem& s) { s.Animate(); });
    components->RunLateUpdate();
    ForEachSystem([](EngineSystem& s) { s.Render(); });
    ForEachSystem([](EngineSystem& s) { s.AfterRender(); });
    scheduler->ResumeEndOfFrame();
    FlushDestroyed();
    scenes->ProcessOperations();
    FlushDestroyed();
    components->Compact();
    if (systemsChanged) {
        std::erase(systems, nullptr);
        systemsChanged = false;
    }
    // Every two seconds the heap's free pages go back: what the frames freed among blocks that
    // stay (pictures, texts and scenes come and go) would otherwise stay resident.
    if (++framesSinceFreedMemory >= 120) {
        framesSinceFreedMemory = 0;
        ReturnFreedMemory();
    }
}

void Engine::RunHeadless(int frames, float fixedDt) {
    isHeadless = true;
    quitRequested = false;
    for (int i = 0; i < frames && !quitRequested; ++i) Step(fixedDt);
}

void Engine::Run() {
    using Clock = std::chrono::steady_clock;
    isHeadless = false;
    quitRequested = false;
    auto previous = Clock::now();
    bool first = true;
    while (!quitRequested) {
        auto frameStart = Clock::now();
        int rate = Time::targetFrameRate();
        // The first frame has no earlier start to measure from, so it takes the nominal length:
        // 1/30 s at rate 30, 1/60 s when the rate is zero or negative.
        float dt = first ? 1.0f / static_cast<float>(rate > 0 ? rate : 60)
                         : std::chrono::duration<float>(frameStart - previous).count();
        first = false;
        previous = frameStart;
        Step(std::min(dt, kLongestFrame));
        rate = Time::targetFrameRate();
        if (rate > 0) {
            // The deadline counts from the frame's start: at rate 50, a 5 ms step sleeps about 15
            // ms, and a 30 ms step does not sleep.
            auto frameEnd = frameStart + std::chrono::duration_cast<Clock::duration>(
                                             std::chrono::duration<double>(1.0 / rate));
            std::this_thread::sleep_until(frameEnd);
        }
    }
}

} // namespace fern::engine
