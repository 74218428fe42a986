#include "battle/PhysicsLayers.h"

#include "engine/physics/Physics2D.h"

namespace fern {

void PhysicsLayers::SetUpCollisionMatrix() {
    using engine::Physics2D;
    // A shot acts on enemy units and the floor only; a charging unit on enemy units only.
    Physics2D::IgnoreLayerCollision(Dinos, Dinos);
    Physics2D::IgnoreLayerCollision(Neanders, Neanders);
    Physics2D::IgnoreLayerCollision(DinoShots, Dinos);
    Physics2D::IgnoreLayerCollision(NeanderShots, Neanders);
    Physics2D::IgnoreLayerCollision(DinoShots, DinoShots);
    Physics2D::IgnoreLayerCollision(NeanderShots, NeanderShots);
    Physics2D::IgnoreLayerCollision(DinoShots, NeanderShots);
}

} // namespace fern
