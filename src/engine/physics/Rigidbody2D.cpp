/*
 * Registers the body with the PhysicsWorld while it is enabled. The destructor removes it too,
 * which does nothing after OnDisable because the slot is then negative.
 */
#include "engine/physics/Rigidbody2D.h"

#include "engine/assets/ComponentFieldIO.h"
#include "engine/core/Transform.h"
#include "engine/physics/PhysicsWorld.h"

namespace fern::engine {

FERN_COMPONENT_IMPL(Rigidbody2D)

Rigidbody2D::~Rigidbody2D() { PhysicsWorld::Instance().Remove(*this); }

Vector2 Rigidbody2D::position() const { return transform().position().xy(); }

void Rigidbody2D::OnEnable() { PhysicsWorld::Instance().Add(*this); }

void Rigidbody2D::OnDisable() { PhysicsWorld::Instance().Remove(*this); }

} // namespace fern::engine
