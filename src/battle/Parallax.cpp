/*
 * Computes the layer's x afresh from the camera's travel since Init, so rounding does not add up;
 * y and z stay, and nothing moves without a camera.
 */
#include "battle/Parallax.h"

#include "engine/assets/ComponentFieldIO.h"
#include "engine/core/Transform.h"

namespace fern {

FERN_COMPONENT_IMPL(Parallax)

void Parallax::Init(engine::Transform& camera) {
    cameraTransform = &camera;
    cameraOffset = camera.position().x;
}

void Parallax::LateUpdate() {
    if (!cameraTransform) return;
    engine::Vector3 position = transform().position();
    position.x = (cameraTransform->position().x - cameraOffset) * multiplier;
    transform().SetPosition(position);
}

} // namespace fern
