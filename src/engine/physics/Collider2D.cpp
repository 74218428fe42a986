/*
 * Ties a collider's lifetime to the physics world: enabling adds it, disabling or destruction
 * removes it. Bounds and point tests are computed afresh from the WorldShape of the concrete
 * collider, while touching is answered by the physics world.
 */
#include "engine/physics/Collider2D.h"

#include "engine/assets/ComponentFieldIO.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"

namespace fern::engine {

FERN_ABSTRACT_COMPONENT_IMPL(Collider2D)

namespace {
std::uint32_t nextColliderId = 1;
} // namespace

Collider2D::Collider2D() : id(nextColliderId++) {}

Collider2D::~Collider2D() {
    // Normally OnDisable has taken it out already; this covers an owner torn down without
    // callbacks. No exits are delivered then: the objects around may be half gone.
    PhysicsWorld::Instance().Remove(*this, false);
}

const std::string& Collider2D::tag() const { return gameObject().tag; }

bool Collider2D::CompareTag(std::string_view value) const { return gameObject().CompareTag(value); }

Bounds Collider2D::bounds() const {
    Shape2D shape = WorldShape();
    Vector2 center = (shape.min + shape.max) * 0.5f;
    // A shape from (0, 0) to (4, 2) has centre (2, 1) and extents (2, 1), which are half sizes.
    Vector2 extents = (shape.max - shape.min) * 0.5f;
    return {Vector3(center.x, center.y, transform().position().z), Vector3(extents.x, extents.y, 0.f)};
}

bool Collider2D::OverlapPoint(Vector2 worldPoint) const { return WorldShape().Contains(worldPoint); }

bool Collider2D::IsTouching(const Collider2D& other) const { return PhysicsWorld::Instance().AreTouching(*this, other); }

// Searches from this object up to the root and takes the nearest active and enabled body; a
// disabled one is passed over in favour of one higher up.
Rigidbody2D* Collider2D::attachedRigidbody() const {
    for (const Transform* t = &transform(); t; t = t->parent()) {
        auto* body = t->gameObject().GetComponent<Rigidbody2D>();
        if (body && body->IsActiveAndEnabled()) return body;
    }
    return nullptr;
}

void Collider2D::OnEnable() { PhysicsWorld::Instance().Add(*this); }

// Passes true, unlike the destructor, so exits are delivered here.
void Collider2D::OnDisable() { PhysicsWorld::Instance().Remove(*this, true); }

} // namespace fern::engine
