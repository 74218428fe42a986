/*
 * Sends the box's centre and two half-edge vectors through the world matrix, so rotation and
 * uneven scale reach the shape.
 */
#include "engine/physics/BoxCollider2D.h"

#include "engine/assets/ComponentFieldIO.h"
#include "engine/core/Transform.h"

namespace fern::engine {

FERN_COMPONENT_IMPL(BoxCollider2D)

Shape2D BoxCollider2D::WorldShape() const {
    Affine2 m = transform().LocalToWorld();
    return Shape2D::Box(m.Apply(offset), m.ApplyVector({size.x * 0.5f, 0.f}), m.ApplyVector({0.f, size.y * 0.5f}));
}

} // namespace fern::engine
