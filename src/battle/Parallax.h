#pragma once
// One layer of the background moving with the camera: after all per-frame updates its world x
// is (camera x − camera x at the start) × multiplier. 1 keeps the layer fixed on the screen
// (the sky), 0 fixed in the world (the ground), in between it drifts behind, below 0 it passes
// faster than the world (details in front).
#include "engine/assets/ComponentFields.h"
#include "engine/core/Component.h"

namespace fern::engine {
class Transform;
}

namespace fern {

class Parallax : public engine::Component {
public:
    float multiplier = 0.f;
    /// The camera's x when the layer was started on it.
    float cameraOffset = 0.f;
    /// The followed camera; none: the layer stays where it is.
    engine::Transform* cameraTransform = nullptr;

    FERN_COMPONENT(Parallax, engine::Component, multiplier)

    /// Starts following `camera` from where it is now.
    void Init(engine::Transform& camera);
    void LateUpdate() override;
};

} // namespace fern
