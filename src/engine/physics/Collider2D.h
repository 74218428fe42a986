#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/assets/ComponentFields.h"
#include "engine/core/Bounds.h"
#include "engine/core/Component.h"
#include "engine/core/Vector.h"
#include "engine/physics/Shape2D.h"

namespace fern::engine {

class Rigidbody2D;

/// Base of 2D colliders. While it is active and enabled it takes part in the physics step:
/// pairs of touching colliders of which at least one is a trigger and at least one moves with a
/// Rigidbody2D (on its object or a parent) report OnTriggerEnter2D,
/// OnTriggerStay2D and OnTriggerExit2D to the components of both objects (see PhysicsSystem).
/// Its shape follows the object's transform (position, rotation, scale, mirroring).
class Collider2D : public Component {
public:
    /// A trigger reports contacts; two colliders that are both no trigger do not (there is no
    /// collision response).
    bool isTrigger = false;
    /// The shape's centre in the object's local space.
    Vector2 offset;
    /// The collision layer (0 to 31; any other number counts as 0). Two colliders on layers
    /// that Physics2D::IgnoreLayerCollision set apart never touch: no contact, no callback.
    int layer = 0;
    FERN_COMPONENT(Collider2D, Component, isTrigger, offset, layer)

    ~Collider2D() override;

    /// The tag of the collider's object ("Hero", "floor").
    const std::string& tag() const;
    bool CompareTag(std::string_view value) const;

    /// The world-space axis-aligned box around the shape, computed from the transform now (also
    /// while the collider is disabled). z is the object's world z, with no depth.
    Bounds bounds() const;
    /// The shape in world space, computed from the transform now.
    virtual Shape2D WorldShape() const = 0;
    /// Whether the world point lies inside the shape (or on its edge).
    bool OverlapPoint(Vector2 worldPoint) const;
    /// Whether `other` touched this collider at the last physics step (and still takes part).
    bool IsTouching(const Collider2D& other) const;

    /// The body the collider moves with: a Rigidbody2D on its object or the nearest parent
    /// (active and enabled), or nullptr.
    Rigidbody2D* attachedRigidbody() const;

    /// Identity in the physics world: contacts are reported in the order of these ids, so a
    /// battle built the same way reports them the same way.
    std::uint32_t colliderId() const { return id; }

    void OnEnable() final;
    /// Stopping to take part ends its contacts at once: both sides get OnTriggerExit2D here
    /// (components that are still active and enabled), also when it is being destroyed.
    void OnDisable() final;

protected:
    Collider2D();

private:
    friend class PhysicsWorld;
    std::uint32_t id;
    int worldSlot = -1;
    std::uint32_t sweepRank = 0xFFFFFFFFu;  // its place in the last physics step's sweep order, if any
};

} // namespace fern::engine
