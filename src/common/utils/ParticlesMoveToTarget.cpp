#include "common/utils/ParticlesMoveToTarget.h"

#include <algorithm>

#include "engine/assets/ComponentFieldIO.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/ParticleSystem.h"

namespace fern {

FERN_COMPONENT_IMPL(ParticlesMoveToTarget)

void ParticlesMoveToTarget::Awake() {
    if (!sourceParticleSystem) sourceParticleSystem = GetComponent<engine::ParticleSystem>();
}

void ParticlesMoveToTarget::EmmitParticles() {
    if (!sourceParticleSystem || particleCount <= 0) return;
    engine::ParticleBurst burst;
    burst.time = 0.f;
    burst.count = 1;
    burst.cycles = particleCount;
    burst.interval = emissionTime / static_cast<float>(particleCount);
    sourceParticleSystem->bursts = {burst};
    sourceParticleSystem->Play();
}

void ParticlesMoveToTarget::Update() {
    if (!sourceParticleSystem || !targetPos || !sourceParticleSystem->isPlaying()) return;
    engine::Vector3 target3 = targetPos->position();
    engine::Vector2 target = sourceParticleSystem->FromWorld({target3.x, target3.y});
    float pull = std::clamp(5.f * engine::Time::deltaTime(), 0.f, 1.f);
    for (engine::Particle& particle : sourceParticleSystem->particles()) {
        if (particle.remainingLifetime >= 1.f - movementDelay) continue;
        particle.position = particle.position + (target - particle.position) * pull;
        particle.velocity = particle.velocity * (1.f - pull);
    }
}

} // namespace fern
