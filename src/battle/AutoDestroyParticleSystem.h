#pragma once
// Effects that clean up after themselves: the object is destroyed once its particle system's
// duration has passed, counted in game time from its first frame.
#include "engine/assets/ComponentFields.h"
#include "engine/core/Component.h"

namespace fern::engine {
class ParticleSystem;
}

namespace fern {

class AutoDestroyParticleSystem : public engine::Component {
public:
    /// Seconds of game time since the first frame.
    float elapsed = 0.f;

    FERN_COMPONENT(AutoDestroyParticleSystem, engine::Component)

    void Start() override;
    void Update() override;

private:
    engine::ParticleSystem* particles = nullptr;
};

} // namespace fern
