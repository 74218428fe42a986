#pragma once
// What a routine can wait for. Each of these is used as `co_await X(...)` inside a Task that
// runs as a routine (started by StartRoutine / Routines::Start, or awaited by one).
// Resumption happens in the frame order: next frame, conditions and real-time delays at step 4
// (after Update, before animation and LateUpdate), end of frame at step 8 (after rendering).
#include <cmath>
#include <coroutine>
#include <exception>
#include <functional>
#include <utility>

#include "engine/core/Time.h"
#include "engine/tasks/Routine.h"
#include "engine/tasks/Task.h"

namespace fern::engine {

namespace detail {

struct NextFrameAwaiter {
    bool await_ready() const noexcept { return false; }
    template <class P>
    void await_suspend(std::coroutine_handle<P> h) { RoutineOf(h).WaitNextFrame(h); }
    void await_resume() const noexcept {}
};

struct EndOfFrameAwaiter {
    bool await_ready() const noexcept { return false; }
    template <class P>
    void await_suspend(std::coroutine_handle<P> h) { RoutineOf(h).WaitEndOfFrame(h); }
    void await_resume() const noexcept {}
};

struct UnscaledDelayAwaiter {
    double seconds;
    bool await_ready() const noexcept { return !(seconds > 0.0); }
    template <class P>
    void await_suspend(std::coroutine_handle<P> h) {
        RoutineOf(h).WaitUnscaledUntil(h, Time::unscaledTimeAsDouble() + seconds);
    }
    void await_resume() const noexcept {}
};

struct WaitUntilAwaiter {
    std::function<bool()> condition;
    Routine* routine = nullptr;

    bool await_ready() {
        if (!condition) throw GameError("WaitUntil needs a condition");
        return condition();
    }
    template <class P>
    void await_suspend(std::coroutine_handle<P> h) {
        routine = &RoutineOf(h);
        routine->WaitUntil(h, &condition);
    }
    void await_resume() {
        if (routine) {
            if (auto error = routine->TakeWaitException()) std::rethrow_exception(error);
        }
    }
};

} // namespace detail

/// Resumes at step 4 of the next frame.
inline detail::NextFrameAwaiter NextFrame() { return {}; }

/// Resumes at step 8 of this frame (after LateUpdate and rendering); when awaited during step 8
/// itself, at step 8 of the next frame.
inline detail::EndOfFrameAwaiter EndOfFrame() { return {}; }

/// Waits `seconds` of game time: while seconds > 0, subtract this frame's scaled deltaTime and
/// wait one frame. It stands still while the time scale is 0; 0 or less does not wait at all.
Task SecondsScaled(float seconds);

/// Waits a real-time delay of seconds * 1000 milliseconds (truncated) on the engine's unscaled
/// clock, whatever the time scale; checked at step 4 of each frame. A delay below one
/// millisecond does not wait. Headless, the unscaled clock advances by the fixed step.
inline detail::UnscaledDelayAwaiter SecondsUnscaled(float seconds) {
    float milliseconds = std::trunc(seconds * 1000.0f);
    return {milliseconds > 0.0f ? milliseconds / 1000.0 : 0.0};
}

/// Continues at once when `condition` is already true; otherwise checks it at step 4 of every
/// following frame and resumes on the first true. An exception from the condition is rethrown
/// inside the waiting routine. An empty condition throws GameError.
inline detail::WaitUntilAwaiter WaitUntil(std::function<bool()> condition) {
    return {std::move(condition)};
}

} // namespace fern::engine
