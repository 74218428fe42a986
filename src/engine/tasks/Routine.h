#pragma once
#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <string>

#include "engine/tasks/Task.h"

namespace fern::engine {

class RoutineScheduler;

/// The scheduler's record of one running routine: its coroutine frame and what it waits for.
/// Owned by the RoutineScheduler; game code holds a RoutineHandle instead. The Wait* methods are
/// called by the awaitables when the routine suspends.
class Routine {
public:
    enum class Wait { None, NextFrame, EndOfFrame, Until, UnscaledDeadline };

    Routine(RoutineScheduler& scheduler, Task::Handle top, const void* owner, std::string ownerName);
    ~Routine();
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;

    void WaitNextFrame(std::coroutine_handle<> resumeAt);
    void WaitEndOfFrame(std::coroutine_handle<> resumeAt);
    /// `predicate` must outlive the wait (it lives in the awaiter, inside the coroutine frame).
    void WaitUntil(std::coroutine_handle<> resumeAt, const std::function<bool()>* predicate);
    void WaitUnscaledUntil(std::coroutine_handle<> resumeAt, double unscaledDeadline);

    /// The exception a wait condition threw; the awaiter rethrows it inside the coroutine.
    std::exception_ptr TakeWaitException() { return std::exchange(waitException, nullptr); }

    bool finished() const { return !top; }

private:
    friend class RoutineScheduler;
    friend class RoutineHandle;

    RoutineScheduler& scheduler;
    Task::Handle top;                 // owned; empty once finished
    std::coroutine_handle<> resumeAt; // the innermost suspended coroutine
    const void* owner;
    std::string ownerName;

    Wait wait = Wait::None;
    int waitFrame = 0;
    unsigned long long waitPass = 0;
    double deadline = 0.0;
    const std::function<bool()>* predicate = nullptr;
    std::exception_ptr waitException;

    bool running = false;
    bool stopRequested = false;
};

/// A weak handle to a started routine. Stop() ends it (its coroutine frames are destroyed at
/// once, or as soon as it suspends when it stops itself). Empty handles are harmless.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::weak_ptr<Routine> routine) : routine(std::move(routine)) {}

    /// True while the routine has neither completed nor been stopped.
    bool IsRunning() const;
    /// Stops the routine; nothing happens when it already ended.
    void Stop();

    bool operator==(const RoutineHandle& other) const {
        return !routine.owner_before(other.routine) && !other.routine.owner_before(routine);
    }

private:
    std::weak_ptr<Routine> routine;
};

} // namespace fern::engine
