/*
 * Builds the world capsule from the two ends of its core segment and one radius, derived from the
 * local size.
 */
#include "engine/physics/CapsuleCollider2D.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/ComponentFieldIO.h"
#include "engine/core/Transform.h"

namespace fern::engine {

FERN_COMPONENT_IMPL(CapsuleCollider2D)

Shape2D CapsuleCollider2D::WorldShape() const {
    Affine2 m = transform().LocalToWorld();
    bool vertical = direction == Direction::Vertical;
    float radius = std::fabs(vertical ? size.x : size.y) * 0.5f;
    // Vertical size (1, 3) gives radius 0.5 and half 1. Size (2, 1) would give -0.5, so the clamp
    // makes both ends meet in a circle.
    float half = std::max(std::fabs(vertical ? size.y : size.x) * 0.5f - radius, 0.f);
    Vector2 along = vertical ? Vector2{0.f, half} : Vector2{half, 0.f};
    // The radius scales with the transform across the capsule's axis.
    Vector2 across = m.ApplyVector(vertical ? Vector2{1.f, 0.f} : Vector2{0.f, 1.f});
    return Shape2D::Capsule(m.Apply(offset - along), m.Apply(offset + along), radius * across.Magnitude());
}

} // namespace fern::engine
