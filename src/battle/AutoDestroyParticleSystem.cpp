/*
 * Start finds the particle system and zeroes the clock, and each Update checks that clock before
 * adding the frame's time.
 */
#include "battle/AutoDestroyParticleSystem.h"

#include "engine/assets/ComponentFieldIO.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/render/ParticleSystem.h"

namespace fern {

FERN_COMPONENT_IMPL(AutoDestroyParticleSystem)

void AutoDestroyParticleSystem::Start() {
    particles = GetComponentInChildren<engine::ParticleSystem>(true);
    elapsed = 0.f;
}

void AutoDestroyParticleSystem::Update() {
    // Without a particle system there is nothing to wait for.
    float duration = particles ? particles->duration : 0.f;
    // With a duration of 1 s and frames of 0.5 s, the third Update destroys the object.
    if (elapsed >= duration) {
        engine::Object::Destroy(gameObject());
        return;
    }
    elapsed += engine::Time::deltaTime();
}

} // namespace fern
