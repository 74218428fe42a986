/*
 * Drives Engine frame by frame and checks the order of its steps, headless and windowed runs, and
 * the limits of one engine at a time and no frame inside a frame. RecordingSystem and FrameProbe
 * write to one Events list, so the order between systems, components and routines can be read from
 * a single sequence. Systems are local objects of the tests, which remove them before the engine
 * is destroyed.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/EngineSystem.h"
#include "engine/core/GameError.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/tasks/Awaitables.h"

namespace fern::engine {
namespace {

using Events = std::vector<std::string>;

// Keeps a reference to the list, which must outlive the system.
struct RecordingSystem : EngineSystem {
    explicit RecordingSystem(Events& e) : events(e) {}
    void Input() override { events.push_back("Input"); }
    void PhysicsStep() override { events.push_back("PhysicsStep"); }
    void Animate() override { events.push_back("Animate"); }
    void Render() override { events.push_back("Render"); }
    Events& events;
};

// Start launches a routine that waits once for the next frame and once for the end of that frame,
// then destroys its own object. Its entries show where the engine resumes routines.
struct FrameProbe : Component {
    explicit FrameProbe(Events& e) : events(e) {}
    void Start() override {
        events.push_back("Start");
        StartRoutine(Loop());
    }
    void Update() override { events.push_back("Update"); }
    void LateUpdate() override { events.push_back("LateUpdate"); }
    void OnDestroy() override { events.push_back("OnDestroy"); }
    Task Loop() {
        co_await NextFrame();
        events.push_back("NextFrame");
        co_await EndOfFrame();
        events.push_back("EndOfFrame");
        Object::Destroy(gameObject());
    }
    Events& events;
};

TEST(EngineTest, OneFrameRunsTheStepsInOrder) {
    Events events;
    Engine engine;
    RecordingSystem system(events);
    engine.AddSystem(system);
    engine.Scenes().CreateScene("Test").CreateGameObject("A").AddComponent<FrameProbe>(events);

    engine.Step(1.0f / 60);
    EXPECT_EQ(events, (Events{"Input", "PhysicsStep", "Start", "Update", "Animate", "LateUpdate", "Render"}));
    events.clear();
    engine.Step(1.0f / 60);
    // Start does not repeat. The routine resumes after Update and before Animate, then again after
    // Render, and the destruction it asks for is carried out within the same frame.
    EXPECT_EQ(events, (Events{"Input", "PhysicsStep", "Update", "NextFrame", "Animate", "LateUpdate", "Render",
                              "EndOfFrame", "OnDestroy"}));

    // With the probe destroyed and the system removed, nothing is left that could write an event.
    engine.RemoveSystem(system);
    events.clear();
    engine.Step(1.0f / 60);
    EXPECT_TRUE(events.empty());
}

TEST(EngineTest, HeadlessRunAdvancesTimeByTheFixedStep) {
    Engine engine;
    // 30 frames of 0.5 s make 15 s of game time, however long the run really takes.
    engine.RunHeadless(30, 0.5f);
    EXPECT_EQ(Time::frameCount(), 30);
    EXPECT_FLOAT_EQ(Time::time(), 15.0f);
    EXPECT_TRUE(engine.headless());

    struct Quitter : EngineSystem {
        Engine& engine;
        explicit Quitter(Engine& e) : engine(e) {}
        void Input() override {
            // The frame count carries on from 30, so this quits in the third frame of the second
            // run, far below its limit of 100.
            if (Time::frameCount() == 33) engine.Quit();
        }
    } quitter{engine};
    engine.AddSystem(quitter);
    engine.RunHeadless(100);
    EXPECT_EQ(Time::frameCount(), 33);
    engine.RemoveSystem(quitter);
}

TEST(EngineTest, WindowedRunStopsOnQuit) {
    Engine engine;
    Time::SetTargetFrameRate(0);  // unpaced, so the test does not sleep
    struct Quitter : EngineSystem {
        Engine& engine;
        explicit Quitter(Engine& e) : engine(e) {}
        void Render() override {
            EXPECT_FALSE(engine.headless());
            // Even without pacing, each rendered frame here must report some elapsed time.
            EXPECT_GT(Time::unscaledDeltaTime(), 0.0f);
            if (Time::frameCount() == 3) engine.Quit();
        }
    } quitter{engine};
    engine.AddSystem(quitter);
    // Run has no frame limit here, so it returns only because the system calls Quit.
    engine.Run();
    EXPECT_EQ(Time::frameCount(), 3);
    engine.RemoveSystem(quitter);
}

TEST(EngineTest, OnlyOneEngineAndNoNestedFrames) {
    Engine engine;
    EXPECT_THROW(Engine second, GameError);
    EXPECT_EQ(Engine::Current(), &engine);

    struct Nester : EngineSystem {
        Engine& engine;
        bool threw = false;
        explicit Nester(Engine& e) : engine(e) {}
        void Animate() override {
            // Caught inside the callback so that the test sees the exception itself, whatever the
            // engine does with one that escapes.
            try {
                engine.Step(0.1f);
            } catch (const GameError&) {
                threw = true;
            }
        }
    } nester{engine};
    engine.AddSystem(nester);
    engine.Step(0.1f);
    EXPECT_TRUE(nester.threw);
    engine.RemoveSystem(nester);
}

TEST(EngineTest, NoEngineNoCurrent) {
    // Also shows that destroying an engine clears the current one, when other tests have run
    // before in this process.
    EXPECT_EQ(Engine::Current(), nullptr);
    EXPECT_THROW(Engine::Require(), GameError);
}

} // namespace
} // namespace fern::engine
