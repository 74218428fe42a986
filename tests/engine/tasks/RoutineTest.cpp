/*
 * Tests coroutine routines by stepping a real engine frame by frame. Routines are started on a
 * component, or free-standing, and record events, counters or flags that the test compares after a
 * known number of frames. The tests cover the point in a frame at which waits resume, nested
 * tasks, exceptions, and the ways a routine can end. Counters living inside the coroutines show
 * whether their frames were destroyed.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/EngineSystem.h"
#include "engine/core/GameError.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/tasks/Awaitables.h"
#include "engine/tasks/RoutineScheduler.h"
#include "engine/tasks/Routines.h"
#include "engine/tasks/Task.h"

namespace fern::engine {
namespace {

using Events = std::vector<std::string>;

/// Counts live coroutine frames: one lives in every routine under test, so a frame that is
/// never destroyed shows up as a count that stays above zero.
struct FrameCounter {
    // Works as a local of a coroutine, whose destructor runs when the body ends or when a
    // suspended frame is destroyed. The counter is held by reference and must outlive those
    // frames.
    explicit FrameCounter(int& n) : live(n) { ++live; }
    ~FrameCounter() { --live; }
    int& live;
};

// The component that owns the routines. Its LateUpdate entry marks a point in the frame against
// which resumptions can be ordered.
struct Host : Component {
    explicit Host(Events& e) : events(e) {}
    void LateUpdate() override { events.push_back("LateUpdate"); }
    Events& events;
};

// Marks the render step in the same event list, so that a resumption after rendering can be told
// from one before it.
struct RenderMark : EngineSystem {
    explicit RenderMark(Events& e) : events(e) {}
    void Render() override { events.push_back("Render"); }
    Events& events;
};

// Each member's initialiser uses the one above it, from engine to scene to object to host, so
// their order matters.
class RoutineTest : public ::testing::Test {
protected:
    // Declared before the engine, which still runs callbacks and destroys frames at shutdown.
    Events events;
    int liveFrames = 0;
    Engine engine;
    Scene& scene = engine.Scenes().CreateScene("Test");
    GameObject& object = scene.CreateGameObject("Host");
    Host& host = object.AddComponent<Host>(events);

    void Frame(float dt = 1.0f / 60) { engine.Step(dt); }
};

TEST_F(RoutineTest, NextFrameResumesAfterUpdateAndEndOfFrameAfterRender) {
    RenderMark render(events);
    engine.AddSystem(render);
    // A coroutine lambda reaches its captures through the closure object and does not copy them
    // into its frame. `routine` must therefore stay alive as long as the task can resume.
    auto routine = [&]() -> Task {
        events.push_back("started");
        co_await NextFrame();
        events.push_back("next frame " + std::to_string(Time::frameCount()));
        co_await EndOfFrame();
        events.push_back("end of frame " + std::to_string(Time::frameCount()));
        co_await EndOfFrame();
        events.push_back("end of frame " + std::to_string(Time::frameCount()));
    };
    host.StartRoutine(routine());
    EXPECT_EQ(events, (Events{"started"})) << "runs at once up to its first wait";
    Frame();
    Frame();
    // The first EndOfFrame is awaited before rendering and resumes in the same frame. The second
    // is awaited after rendering, so it has to wait for the end of frame 2.
    EXPECT_EQ(events, (Events{"started", "next frame 1", "LateUpdate", "Render", "end of frame 1", "LateUpdate",
                              "Render", "end of frame 2"}));
    // `render` is a local and ends before the engine does, so the engine must let go of it first.
    engine.RemoveSystem(render);
}

TEST_F(RoutineTest, ScaledDelayFreezesAtTimeScaleZeroWhileUnscaledRuns) {
    bool scaledDone = false, unscaledDone = false;
    auto scaled = [&]() -> Task {
        co_await SecondsScaled(1.0f);
        scaledDone = true;
    };
    auto unscaled = [&]() -> Task {
        co_await SecondsUnscaled(1.0f);
        unscaledDone = true;
    };
    // At scale zero game time stands still, so only the unscaled delay can run out.
    Time::SetTimeScale(0.0f);
    host.StartRoutine(scaled());
    host.StartRoutine(unscaled());
    for (int i = 0; i < 59; ++i) Frame();
    EXPECT_FALSE(unscaledDone) << "59 frames of 1/60 s are short of a second";
    Frame();
    EXPECT_TRUE(unscaledDone);
    // More than three seconds of unscaled time pass here, enough to expose a scaled delay that
    // used the wrong clock.
    for (int i = 0; i < 200; ++i) Frame();
    EXPECT_FALSE(scaledDone);

    Time::SetTimeScale(2.0f);
    // At scale 2 each frame adds 1/30 s, so 29 frames give about 0.97 s. The three further frames
    // leave room for rounding.
    for (int i = 0; i < 29; ++i) Frame();
    EXPECT_FALSE(scaledDone);
    for (int i = 0; i < 3; ++i) Frame();
    EXPECT_TRUE(scaledDone) << "about 30 frames of 1/30 s game time";
}

TEST_F(RoutineTest, DelaysOfNothingDoNotWait) {
    int steps = 0;
    auto routine = [&]() -> Task {
        co_await SecondsScaled(0.0f);
        co_await SecondsUnscaled(0.0009f);  // below a millisecond: truncated to nothing
        co_await WaitUntil([] { return true; });
        ++steps;
    };
    host.StartRoutine(routine());
    // No frame is stepped in this test, so reaching the increment proves that all three waits
    // finished inside StartRoutine.
    EXPECT_EQ(steps, 1);
}

TEST_F(RoutineTest, WaitUntilChecksOncePerFrame) {
    int checks = 0;
    bool open = false, passed = false;
    auto routine = [&]() -> Task {
        co_await WaitUntil([&] {
            ++checks;
            return open;
        });
        passed = true;
    };
    host.StartRoutine(routine());
    Frame();
    Frame();
    EXPECT_EQ(checks, 3) << "once when awaited, then once per frame";
    open = true;
    Frame();
    EXPECT_TRUE(passed);
    // The check in the third frame was the fourth and let the routine pass. This extra frame shows
    // that a finished wait is no longer polled.
    Frame();
    EXPECT_EQ(checks, 4);
}

// Suspends once, so each call costs its awaiter one frame.
TaskOf<int> Twice(int value) {
    co_await NextFrame();
    co_return value * 2;
}

// The two calls run one after the other: 1 gives 2, 2 gives 4, and the sum is 6 after two frames.
TaskOf<int> Nested(int& liveFrames) {
    FrameCounter alive(liveFrames);
    int a = co_await Twice(1);
    int b = co_await Twice(a);
    co_return a + b;
}

TEST_F(RoutineTest, NestedTasksResumeTheirAwaiterWithTheResult) {
    int result = 0;
    auto routine = [&]() -> Task { result = co_await Nested(liveFrames); };
    host.StartRoutine(routine());
    Frame();
    // After one frame only the first call has finished and the second is waiting, so the outer
    // routine has no result yet.
    EXPECT_EQ(result, 0);
    Frame();
    EXPECT_EQ(result, 6);
    EXPECT_EQ(liveFrames, 0);
}

TEST_F(RoutineTest, ExceptionsAreLoggedAndCatchableByTheAwaiter) {
    auto failing = []() -> TaskOf<int> {
        // Waiting first makes the exception appear during a later frame, not inside StartRoutine.
        co_await NextFrame();
        throw GameError("inner failure");
    };
    bool caught = false;
    auto catching = [&]() -> Task {
        try {
            co_await failing();
        } catch (const GameError&) {
            caught = true;
        }
    };
    auto escaping = [&]() -> Task {
        co_await failing();
    };
    LogCapture log;
    host.StartRoutine(catching());
    // Nothing in this routine catches the error, so it leaves the outermost task and is logged
    // under the object's name. Frame itself must not throw.
    host.StartRoutine(escaping());
    Frame();
    EXPECT_TRUE(caught);
    EXPECT_TRUE(log.Contains(Log::Level::Error, "Exception in routine of 'Host': inner failure"));
    // A routine ended by an exception has to leave the scheduler just like one that finished.
    EXPECT_EQ(engine.Scheduler().Count(), 0);
}

TEST_F(RoutineTest, RoutinesStopWithTheirComponentAndFreeTheirFrames) {
    auto forever = [&]() -> Task {
        FrameCounter alive(liveFrames);
        while (true) co_await Nested(liveFrames);  // suspended deep inside a nested task
    };
    RoutineHandle a = host.StartRoutine(forever());
    Frame();
    EXPECT_TRUE(a.IsRunning());
    // One count belongs to `forever` and one to Nested. The frame of Twice, where the routine is
    // suspended, has no counter.
    EXPECT_EQ(liveFrames, 2);

    host.SetEnabled(false);
    EXPECT_FALSE(a.IsRunning());
    EXPECT_EQ(liveFrames, 0) << "disabling stops the routine and destroys its frames";

    host.SetEnabled(true);
    RoutineHandle b = host.StartRoutine(forever());
    // Deactivating the object must stop the routine as well, although the component itself stays
    // enabled.
    object.SetActive(false);
    EXPECT_FALSE(b.IsRunning());

    object.SetActive(true);
    RoutineHandle c = host.StartRoutine(forever());
    Object::Destroy(object);
    Frame();
    EXPECT_FALSE(c.IsRunning());
    // This also covers the frames of `b`, which were not counted after it stopped.
    EXPECT_EQ(liveFrames, 0);
}

TEST_F(RoutineTest, RoutineThatStopsItselfEndsAtItsNextWait) {
    RoutineHandle self;
    bool afterStop = false, afterWait = false;
    auto routine = [&]() -> Task {
        FrameCounter alive(liveFrames);
        // `self` is assigned only when StartRoutine returns. Waiting a frame first makes sure that
        // Stop acts on this routine and not on an empty handle.
        co_await NextFrame();
        self.Stop();
        // Stop is called from inside the running body, which goes on to its next co_await. The
        // handle reports the routine as stopped, but the code after that wait is not reached.
        afterStop = true;
        co_await NextFrame();
        afterWait = true;
    };
    self = host.StartRoutine(routine());
    Frame();
    EXPECT_TRUE(afterStop);
    EXPECT_FALSE(self.IsRunning());
    Frame();
    EXPECT_FALSE(afterWait);
    EXPECT_EQ(liveFrames, 0);
}

TEST_F(RoutineTest, StartingOnAnInactiveComponentFails) {
    host.SetEnabled(false);
    LogCapture log;
    bool ran = false;
    auto routine = [&]() -> Task {
        FrameCounter alive(liveFrames);
        ran = true;
        co_return;
    };
    // Calling routine() creates the task without running its body. The refused start must discard
    // it that way, so `ran` stays false.
    RoutineHandle h = host.StartRoutine(routine());
    EXPECT_FALSE(h.IsRunning());
    EXPECT_FALSE(ran);
    EXPECT_EQ(liveFrames, 0);
    EXPECT_TRUE(log.Contains(Log::Level::Error, "Cannot start a routine on 'Host'"));
}

TEST_F(RoutineTest, FreeStandingRoutinesOutliveScenes) {
    // Another scene stays loaded when "Test" is unloaded.
    engine.Scenes().CreateScene("Other");
    int ticks = 0;
    auto routine = [&]() -> Task {
        FrameCounter alive(liveFrames);
        while (true) {
            co_await EndOfFrame();
            ++ticks;
        }
    };
    // Started without a component, so unloading the scene has no owner to take the routine down
    // with.
    RoutineHandle h = Routines::Start(routine());
    engine.Scenes().UnloadSceneAsync("Test");
    Frame();
    Frame();
    EXPECT_EQ(ticks, 2);
    // The routine is suspended in its endless loop here. Stopping it must prevent a third tick and
    // destroy the frame.
    h.Stop();
    Frame();
    EXPECT_EQ(ticks, 2);
    EXPECT_EQ(liveFrames, 0);
}

TEST(RoutineShutdownTest, EngineShutdownFreesEveryFrame) {
    // Declared outside the engine's block because the frame destroyed at shutdown still decrements
    // it.
    int liveFrames = 0;
    {
        Engine engine;
        auto routine = [&]() -> Task {
            FrameCounter alive(liveFrames);
            // The condition is never met, so nothing but the engine's destruction can end this
            // routine.
            co_await WaitUntil([] { return false; });
        };
        Routines::Start(routine());
        engine.Step(0.1f);
        EXPECT_EQ(liveFrames, 1);
    }
    EXPECT_EQ(liveFrames, 0);
    EXPECT_THROW(Routines::Start(Task{}), GameError);
}

} // namespace
} // namespace fern::engine
