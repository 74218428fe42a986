#pragma once
// Gains flying to a counter: the particles burst out one after another, fly freely for a
// moment, then are pulled into the target (the resource panel, a level dot).
#include "engine/assets/ComponentFields.h"
#include "engine/core/Component.h"

namespace fern::engine {
class ParticleSystem;
class Transform;
} // namespace fern::engine

namespace fern {

class ParticlesMoveToTarget : public engine::Component {
public:
    /// Where the particles end up.
    engine::Transform* targetPos = nullptr;
    engine::ParticleSystem* sourceParticleSystem = nullptr;
    int particleCount = 10;
    /// Seconds a particle flies freely before it is pulled in.
    float movementDelay = 0.5f;
    /// Seconds over which the particles are emitted.
    float emissionTime = 0.5f;

    FERN_COMPONENT(ParticlesMoveToTarget, engine::Component, targetPos, sourceParticleSystem, particleCount,
                   movementDelay, emissionTime)

    /// Emits `particleCount` particles, one per burst cycle, `emissionTime` ÷ `particleCount`
    /// seconds apart, and plays the system.
    void EmmitParticles();

    void Awake() override;
    void Update() override;
};

} // namespace fern
