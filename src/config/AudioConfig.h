#pragma once
#include <vector>

#include "engine/assets/Fields.h"
#include "engine/assets/ResourceRef.h"

namespace fern {

/// Which field of an AudioConfig is played.
FERN_ENUM(SoundType, Muted, Sfx, Clip)

/// The music controller channel a jingle plays on.
FERN_ENUM(MusicChannel, WorldMap, Ingame)

/// A sound effect with its playback settings: variants, voice limit, volume and pitch jitter.
class SfxConfig : public engine::Asset {
public:
    engine::AudioRef clip;
    bool hasRandomVariants = false;
    /// Further variants picked at random together with `clip` when hasRandomVariants is set.
    std::vector<engine::AudioRef> randomVariants;
    bool loop = false;
    /// Voice limit: at most this many sources play this clip at once.
    int maxSources = 1;
    /// Played through the music controller instead of the effect pool.
    bool isJingle = false;
    MusicChannel musicChannel = MusicChannel::WorldMap;
    /// Random volume reduction, up to this amount.
    float volumeVariation = 0.f;
    /// Random pitch offset, plus or minus this amount.
    float pitchVariation = 0.f;
    float volume = 1.f;

    FERN_ASSET(SfxConfig, engine::Asset, clip, hasRandomVariants, randomVariants, loop, maxSources, isJingle,
               musicChannel, volumeVariation, pitchVariation, volume)

    void Validate(engine::AssetValidation& validation) const override;
};

/// A sound description embedded in other configs (unit, attack and spell sounds, clicks):
/// nothing, a plain clip, or an SfxConfig.
struct AudioConfig {
    SoundType soundType = SoundType::Muted;
    engine::AudioRef clip;
    engine::Ref<SfxConfig> sfx;

    FERN_FIELDS(AudioConfig, soundType, clip, sfx)

    /// Reports a Clip without a clip and an Sfx without an sfx under `path`.
    void Validate(engine::AssetValidation& validation, const std::string& path) const;
};

} // namespace fern
