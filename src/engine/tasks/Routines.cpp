/*
 * Forwards to the running engine's scheduler with a null owner and no name.
 */
#include "engine/tasks/Routines.h"

#include "engine/core/Engine.h"
#include "engine/tasks/RoutineScheduler.h"

namespace fern::engine {

RoutineHandle Routines::Start(Task task) { return Engine::Require().Scheduler().Start(std::move(task)); }

} // namespace fern::engine
