#include "services/audio/SoundPlayback.h"

#include <vector>

#include "common/utils/TollekCollectionExtensions.h"
#include "config/AudioConfig.h"
#include "services/audio/AudioEvents.h"

namespace fern {

void SoundPlayback::Play(const AudioConfig& config, std::optional<engine::Vector3> location) {
    switch (config.soundType) {
    case SoundType::Clip: AudioEventService::PlayAudioClip(config.clip, location); break;
    case SoundType::Sfx:
        // The other overload decides between jingle and effect; an unset sfx posts nothing.
        if (config.sfx) Play(*config.sfx, location);
        break;
    case SoundType::Muted: break;
    }
}

void SoundPlayback::Play(const SfxConfig& config, std::optional<engine::Vector3> location) {
    if (config.isJingle)
        AudioEventService::PlayJingle(&config);
    else
        AudioEventService::PlaySfx(&config, location);
}

engine::AudioRef SoundPlayback::PickClip(const SfxConfig& config) {
    if (!config.hasRandomVariants || config.randomVariants.empty()) return config.clip;
    std::vector<engine::AudioRef> choices = config.randomVariants;
    // The main clip competes with its variants, so three variants give four candidates. Working on
    // a copy leaves the config's own list unchanged.
    choices.push_back(config.clip);
    return TollekListExtensions::RandomPick(choices);
}

} // namespace fern
