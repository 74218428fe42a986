/*
 * Runs coroutines by keeping one Routine per started task in a list and resuming it when its wait
 * is satisfied. Start takes the task's frame and resumes it at once; the awaitables then call a
 * Wait method, which records the condition and the handle to continue from. ResumeFrame and
 * ResumeEndOfFrame scan the list and pass ready entries to Resume. Finish destroys a frame but
 * leaves its entry behind, and Compact erases such entries only when `iterating` is back to zero,
 * so indexes stay valid while routines start or stop one another.
 */
#include "engine/tasks/RoutineScheduler.h"

#include <algorithm>
#include <exception>

#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace fern::engine {

namespace {

// The real-time clock advances by float steps; a deadline reached up to rounding counts.
constexpr double kDeadlineSlack = 1e-9;

// Rethrowing is how the type behind an exception_ptr is recovered. `error` must not be null.
std::string Describe(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "unknown exception";
    }
}

} // namespace

// ---- Routine ----

Routine::Routine(RoutineScheduler& scheduler_, Task::Handle top_, const void* owner_, std::string ownerName_)
    : scheduler(scheduler_), top(top_), resumeAt(top_), owner(owner_), ownerName(std::move(ownerName_)) {}

// Only a routine that never went through Finish still has a frame here.
Routine::~Routine() {
    if (top) top.destroy();
}

void Routine::WaitNextFrame(std::coroutine_handle<> at) {
    resumeAt = at;
    wait = Wait::NextFrame;
    waitFrame = Time::frameCount();
}

void Routine::WaitEndOfFrame(std::coroutine_handle<> at) {
    resumeAt = at;
    wait = Wait::EndOfFrame;
    // Remembers the current pass number. A wait begun during pass 5 stores 5 and is skipped by
    // that pass (5 < 5 is false), then resumes in pass 6.
    waitPass = scheduler.endOfFramePass;
}

void Routine::WaitUntil(std::coroutine_handle<> at, const std::function<bool()>* condition) {
    resumeAt = at;
    wait = Wait::Until;
    // The condition is first tested in a later frame, even if it is already true now.
    waitFrame = Time::frameCount();
    predicate = condition;
}

void Routine::WaitUnscaledUntil(std::coroutine_handle<> at, double unscaledDeadline) {
    resumeAt = at;
    wait = Wait::UnscaledDeadline;
    deadline = unscaledDeadline;
}

// ---- RoutineHandle ----

bool RoutineHandle::IsRunning() const {
    auto r = routine.lock();
    return r && !r->finished() && !r->stopRequested;
}

void RoutineHandle::Stop() {
    // The locked pointer keeps the Routine alive through the call, even if compacting drops it
    // from the list.
    if (auto r = routine.lock()) r->scheduler.Stop(*r);
}

// ---- RoutineScheduler ----

RoutineScheduler::~RoutineScheduler() {
    ++iterating;
    // The size is read again each time, because destructors of locals in a frame may start further
    // routines.
    for (std::size_t i = 0; i < routines.size(); ++i) {
        if (!routines[i]->finished()) Finish(*routines[i]);
    }
    routines.clear();
}

RoutineHandle RoutineScheduler::Start(Task task, const void* owner, std::string ownerName) {
    Task::Handle top = task.Release();
    if (!top) return {};
    top.promise().routine = nullptr;
    auto routine = std::make_shared<Routine>(*this, top, owner, std::move(ownerName));
    // Must be set before the first resume: RoutineOf throws without it, and awaited tasks copy it
    // from their awaiter.
    top.promise().routine = routine.get();
    routines.push_back(routine);
    RoutineHandle handle{std::weak_ptr<Routine>(routine)};

    ++iterating;
    Resume(*routine);
    --iterating;
    // The routine may already have finished in its first run. A Start nested in another pass
    // leaves the cleanup to the outermost one.
    if (iterating == 0 && needsCompact) Compact();
    return handle;
}

void RoutineScheduler::Stop(Routine& routine) {
    if (routine.finished()) return;
    if (routine.running) {
        // A routine cannot destroy its own frame while it executes: end it when it suspends.
        routine.stopRequested = true;
        return;
    }
    Finish(routine);
    if (iterating == 0 && needsCompact) Compact();
}

void RoutineScheduler::StopAll(const void* owner) {
    ++iterating;
    for (std::size_t i = 0; i < routines.size(); ++i) {
        Routine& r = *routines[i];
        if (r.owner == owner && !r.finished()) Stop(r);
    }
    --iterating;
    if (iterating == 0 && needsCompact) Compact();
}

void RoutineScheduler::StopAll() {
    ++iterating;
    for (std::size_t i = 0; i < routines.size(); ++i) {
        if (!routines[i]->finished()) Stop(*routines[i]);
    }
    --iterating;
    if (iterating == 0 && needsCompact) Compact();
}

void RoutineScheduler::Resume(Routine& r) {
    // Cleared before resuming, since the coroutine records its next wait while it runs; clearing
    // afterwards would lose it.
    r.wait = Routine::Wait::None;
    r.predicate = nullptr;
    r.running = true;
    // Continues the innermost coroutine. When that one completes, control passes to its awaiter,
    // so a single call can climb several tasks before the next wait.
    r.resumeAt.resume();
    r.running = false;
    if (r.top.done()) {
        // A failure in an awaited task is rethrown in its awaiter, so only one that nobody caught
        // arrives here.
        if (auto error = r.top.promise().exception) {
            if (r.ownerName.empty())
                Log::Error("Exception in routine: " + Describe(error));
            else
                Log::Error("Exception in routine of '" + r.ownerName + "': " + Describe(error));
        }
        Finish(r);
    } else if (r.stopRequested) {
        Finish(r);
    }
}

void RoutineScheduler::Finish(Routine& r) {
    // Emptied before the frame is destroyed, so that a Stop from a local's destructor sees a
    // finished routine and does not destroy it twice.
    Task::Handle top = std::exchange(r.top, {});
    r.wait = Routine::Wait::None;
    r.predicate = nullptr;
    needsCompact = true;
    // Destroying the outermost frame destroys the frames of the tasks it awaits with it.
    // Destructors of locals may start or stop routines; the list is only compacted later.
    ++iterating;
    top.destroy();
    --iterating;
}

void RoutineScheduler::ResumeFrame() {
    ++iterating;
    const int frame = Time::frameCount();
    const double now = Time::unscaledTimeAsDouble();
    // Routines started during this pass have already run to their first wait and are left for the
    // next pass.
    const std::size_t count = routines.size();
    for (std::size_t i = 0; i < count; ++i) {
        Routine& r = *routines[i];
        if (r.finished() || r.running) continue;
        switch (r.wait) {
        case Routine::Wait::NextFrame:
            // A wait begun in frame 10 resumes in frame 11 at the earliest.
            if (r.waitFrame < frame) Resume(r);
            break;
        case Routine::Wait::Until:
            if (r.waitFrame < frame) {
                bool ready = false;
                try {
                    ready = (*r.predicate)();
                } catch (...) {
                    // The routine is resumed with the exception stored, so that it surfaces at the
                    // co_await, where the routine can catch it.
                    r.waitException = std::current_exception();
                    ready = true;
                }
                if (ready) Resume(r);
            }
            break;
        case Routine::Wait::UnscaledDeadline:
            if (now + kDeadlineSlack >= r.deadline) Resume(r);
            break;
        case Routine::Wait::EndOfFrame:
        case Routine::Wait::None:
            break;
        }
    }
    --iterating;
    if (iterating == 0 && needsCompact) Compact();
}

void RoutineScheduler::ResumeEndOfFrame() {
    ++iterating;
    const unsigned long long pass = ++endOfFramePass;
    const std::size_t count = routines.size();
    for (std::size_t i = 0; i < count; ++i) {
        Routine& r = *routines[i];
        if (r.finished() || r.running) continue;
        if (r.wait == Routine::Wait::EndOfFrame && r.waitPass < pass) Resume(r);
    }
    --iterating;
    if (iterating == 0 && needsCompact) Compact();
}

int RoutineScheduler::Count() const {
    // Finished entries can linger until the next Compact, so the list size would be too high.
    return static_cast<int>(std::count_if(routines.begin(), routines.end(),
                                          [](const auto& r) { return !r->finished(); }));
}

// Call only while `iterating` is zero. The remaining routines keep their start order.
void RoutineScheduler::Compact() {
    needsCompact = false;
    std::erase_if(routines, [](const auto& r) { return r->finished(); });
}

} // namespace fern::engine
