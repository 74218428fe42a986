/*
 * Checks sound settings: an effect's own limits, and whether an embedded sound has the source its
 * type plays.
 */
#include "config/AudioConfig.h"

#include "engine/assets/FieldIO.h"

namespace fern {

FERN_ASSET_IMPL(SfxConfig)

void SfxConfig::Validate(engine::AssetValidation& validation) const {
    if (maxSources < 1) validation.Error("maxSources", "must be at least 1");
    if (volumeVariation < 0.f) validation.Error("volumeVariation", "must not be negative");
    if (pitchVariation < 0.f) validation.Error("pitchVariation", "must not be negative");
}

void AudioConfig::Validate(engine::AssetValidation& validation, const std::string& path) const {
    // Just the field chosen by soundType is required, so a Muted sound passes with both empty, and
    // a leftover clip on an Sfx goes unreported.
    if (soundType == SoundType::Clip && clip.IsEmpty())
        validation.Error(path + ".clip", "a sound of type Clip needs a clip");
    if (soundType == SoundType::Sfx && !sfx) validation.Error(path + ".sfx", "a sound of type Sfx needs an sfx");
}

} // namespace fern
