#pragma once
#include "engine/core/EngineSystem.h"
#include "engine/core/Vector.h"

namespace fern::engine {

/// The physics step (frame step 2): moves the Rigidbody2D bodies by Time::deltaTime(), then
/// finds the colliders that touch and reports the changes:
///   OnTriggerEnter2D(other) in the first step a pair touches,
///   OnTriggerStay2D(other)  in every later step it still does,
///   OnTriggerExit2D(other)  in the first step it does not, or at once when either collider
///                           stops taking part (disabled, deactivated, destroyed).
/// A pair counts when at least one of the two is a trigger and at least one moves with a
/// Rigidbody2D (two colliders without a body never report anything to each other). Both objects'
/// active and enabled components are called (and those of the object of the body a collider
/// moves with), through GuardedCall, pairs in the order of their collider ids. While the game
/// is paused (deltaTime 0) nothing moves and no contact changes. Add one system to the engine.
class PhysicsSystem : public EngineSystem {
public:
    /// World units per second squared. Our world is large (gates lie 2000 units apart), so the
    /// default is -2000 in y.
    Vector2 gravity{0.f, -2000.f};

    void PhysicsStep() override;
};

} // namespace fern::engine
