#pragma once
#include "engine/tasks/Routine.h"
#include "engine/tasks/Task.h"

namespace fern::engine {

/// Routines that belong to no component (services, the save loop): they run on the engine's
/// scheduler until they complete or are stopped through their handle, whatever scene is loaded.
/// A component should use Component::StartRoutine instead, so its routines end with it.
class Routines {
public:
    /// Starts a routine on the running engine's scheduler (it runs at once up to its first
    /// wait). Throws GameError when no engine is running.
    static RoutineHandle Start(Task task);
};

} // namespace fern::engine
