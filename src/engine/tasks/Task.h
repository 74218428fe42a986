#pragma once
// Coroutine tasks: frame-stepped routines on the main thread.
//
// Usage:
//     Task Blink(SpriteRenderer& sprite) {
//         while (true) {
//             sprite.visible = !sprite.visible;
//             co_await SecondsScaled(0.5f);   // game time: freezes while paused
//         }
//     }
//     RoutineHandle blink = component.StartRoutine(Blink(sprite));  // stops on disable/destroy
//     Routines::Start(SaveLoop());            // free-standing, for code that is no component
//
// Write routines as member or free functions: their parameters (and `this`) are copied into the
// coroutine frame. A capturing lambda that is itself the coroutine keeps its captures in the
// lambda object, which is usually gone before the routine resumes:
//     StartRoutine([this]() -> Task { ... }());   // WRONG: the closure dies at the `;`
//
// A task does nothing until it is started as a routine or awaited by a running task; awaiting a
// task runs it inside the awaiting routine and resumes the awaiter when it completes (with its
// result for a TaskOf<T>). The awaitables are in engine/tasks/Awaitables.h.
#include <coroutine>
#include <exception>
#include <optional>
#include <utility>

#include "engine/core/GameError.h"

namespace fern::engine {

class Routine;

template <class T>
class BasicTask;

namespace detail {

/// What every task promise carries: the routine it runs in, who awaits it, and its failure.
struct PromiseBase {
    Routine* routine = nullptr;
    std::coroutine_handle<> continuation;
    std::exception_ptr exception;

    std::suspend_always initial_suspend() noexcept { return {}; }

    struct FinalAwaiter {
        bool await_ready() noexcept { return false; }
        template <class P>
        std::coroutine_handle<> await_suspend(std::coroutine_handle<P> self) noexcept {
            auto next = self.promise().continuation;
            return next ? next : std::noop_coroutine();
        }
        void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }

    void unhandled_exception() noexcept { exception = std::current_exception(); }
};

template <class T>
struct Promise : PromiseBase {
    std::optional<T> result;
    BasicTask<T> get_return_object();
    template <class U>
    void return_value(U&& value) { result.emplace(std::forward<U>(value)); }
};

template <>
struct Promise<void> : PromiseBase {
    BasicTask<void> get_return_object();
    void return_void() noexcept {}
};

/// The routine a suspended coroutine runs in; throws when the task was never started as one.
template <class P>
Routine& RoutineOf(std::coroutine_handle<P> handle) {
    Routine* routine = static_cast<PromiseBase&>(handle.promise()).routine;
    if (!routine) throw GameError("A task can only wait inside a started routine");
    return *routine;
}

} // namespace detail

/// A lazily started coroutine, optionally with a result. Move-only; destroying a task that has
/// not been handed to a scheduler destroys its coroutine frame.
/// Use `Task` (no result) or `TaskOf<T>`.
template <class T>
class [[nodiscard]] BasicTask {
public:
    using promise_type = detail::Promise<T>;
    using Handle = std::coroutine_handle<promise_type>;

    BasicTask() = default;
    explicit BasicTask(Handle h) : handle(h) {}
    BasicTask(BasicTask&& other) noexcept : handle(std::exchange(other.handle, {})) {}
    BasicTask& operator=(BasicTask&& other) noexcept {
        if (this != &other) {
            if (handle) handle.destroy();
            handle = std::exchange(other.handle, {});
        }
        return *this;
    }
    BasicTask(const BasicTask&) = delete;
    BasicTask& operator=(const BasicTask&) = delete;
    ~BasicTask() {
        if (handle) handle.destroy();
    }

    /// False for a default-constructed or moved-from task.
    bool valid() const { return static_cast<bool>(handle); }
    /// True once the coroutine has run to its end (returned or thrown).
    bool done() const { return handle && handle.done(); }

    /// Gives up ownership of the coroutine frame (the scheduler takes it).
    Handle Release() { return std::exchange(handle, {}); }

    struct Awaiter {
        Handle inner;
        bool await_ready() const noexcept { return !inner || inner.done(); }
        template <class P>
        std::coroutine_handle<> await_suspend(std::coroutine_handle<P> outer) noexcept {
            auto& promise = inner.promise();
            promise.routine = static_cast<detail::PromiseBase&>(outer.promise()).routine;
            promise.continuation = outer;
            return inner;
        }
        T await_resume() {
            if (!inner) throw GameError("Awaited an empty task");
            auto& promise = inner.promise();
            if (promise.exception) std::rethrow_exception(promise.exception);
            if constexpr (!std::is_void_v<T>) return std::move(*promise.result);
        }
    };

    /// Runs the task inside the awaiting routine; the awaiter resumes when it completes and gets
    /// its result, or its exception rethrown.
    Awaiter operator co_await() const& noexcept { return Awaiter{handle}; }

private:
    Handle handle;
};

/// A task without a result: the type of every routine.
using Task = BasicTask<void>;
/// A task with a result of type T, for awaiting from another task.
template <class T>
using TaskOf = BasicTask<T>;

namespace detail {
template <class T>
BasicTask<T> Promise<T>::get_return_object() {
    return BasicTask<T>(std::coroutine_handle<Promise<T>>::from_promise(*this));
}
inline BasicTask<void> Promise<void>::get_return_object() {
    return BasicTask<void>(std::coroutine_handle<Promise<void>>::from_promise(*this));
}
} // namespace detail

} // namespace fern::engine
