/*
 * Forwards the engine's physics step to the shared PhysicsWorld with this system's gravity.
 */
#include "engine/physics/PhysicsSystem.h"

#include "engine/core/Time.h"
#include "engine/physics/PhysicsWorld.h"

namespace fern::engine {

void PhysicsSystem::PhysicsStep() { PhysicsWorld::Instance().Step(Time::deltaTime(), gravity); }

} // namespace fern::engine
