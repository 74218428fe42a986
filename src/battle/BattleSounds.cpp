/*
 * Turns a sound description into at most one call on the audio event service, chosen by its type.
 */
#include "battle/BattleSounds.h"

#include "config/AudioConfig.h"
#include "services/audio/AudioEvents.h"

namespace fern {

void BattleSounds::Play(const AudioConfig& sound, std::optional<engine::Vector3> location) {
    switch (sound.soundType) {
    case SoundType::Clip: AudioEventService::PlayAudioClip(sound.clip, location); break;
    case SoundType::Sfx:
        // An Sfx sound without an effect config stays silent.
        if (sound.sfx) AudioEventService::PlaySfx(sound.sfx.get(), location);
        break;
    case SoundType::Muted: break;
    }
}

} // namespace fern
