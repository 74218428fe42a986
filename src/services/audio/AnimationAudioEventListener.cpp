/*
 * Forwards animation sound requests, plain clips to the audio bus and configs to SoundPlayback,
 * both with the optional position from Location.
 */
#include "services/audio/AnimationAudioEventListener.h"

#include "config/AudioConfig.h"
#include "engine/assets/ComponentFieldIO.h"
#include "engine/core/Transform.h"
#include "services/audio/AudioEvents.h"
#include "services/audio/SoundPlayback.h"

namespace fern {

FERN_COMPONENT_IMPL(AnimationAudioEventListener)

std::optional<engine::Vector3> AnimationAudioEventListener::Location() const {
    if (!isSpatialSound) return std::nullopt;
    // Taken at the moment of the request, so each sound gets the object's current position.
    return transform().position();
}

void AnimationAudioEventListener::PlayClip(const engine::AudioRef& clip) {
    AudioEventService::PlayAudioClip(clip, Location());
}

void AnimationAudioEventListener::PlaySfx(const SfxConfig* sfx) {
    // A null config is ignored silently.
    if (sfx) SoundPlayback::Play(*sfx, Location());
}

} // namespace fern
