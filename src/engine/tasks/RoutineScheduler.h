#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/tasks/Routine.h"
#include "engine/tasks/Task.h"

namespace fern::engine {

/// Runs routines: starts them, resumes them at the frame's resume points and stops them.
///
/// The engine owns one and calls ResumeFrame at step 4 of the frame order (routines waiting for
/// the next frame, a condition or an elapsed real-time delay) and ResumeEndOfFrame at step 8.
/// Routines resume in the order they were started. An exception that escapes a routine is
/// logged as an error and ends only that routine. Main thread only.
class RoutineScheduler {
public:
    RoutineScheduler() = default;
    /// Destroys the frames of every routine still running.
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    /// Starts a routine: it runs at once up to its first wait, like a function call.
    /// `owner` groups routines for StopAll(owner); `ownerName` appears in error messages.
    /// An empty task gives an empty handle.
    RoutineHandle Start(Task task, const void* owner = nullptr, std::string ownerName = {});

    /// Stops every routine started with this owner.
    void StopAll(const void* owner);
    /// Stops every routine.
    void StopAll();

    /// Step 4: resumes routines waiting for the next frame, a true condition or a deadline.
    void ResumeFrame();
    /// Step 8: resumes routines waiting for the end of the frame. A routine that waits for the
    /// end of the frame again from here resumes at the end of the next frame.
    void ResumeEndOfFrame();

    /// Routines that have neither completed nor been stopped.
    int Count() const;

private:
    friend class Routine;
    friend class RoutineHandle;

    void Stop(Routine& routine);
    void Resume(Routine& routine);
    void Finish(Routine& routine);
    void Compact();

    std::vector<std::shared_ptr<Routine>> routines;
    int iterating = 0;
    bool needsCompact = false;
    unsigned long long endOfFramePass = 0;
};

} // namespace fern::engine
