#pragma once
#include <optional>

#include "engine/assets/ResourceRef.h"
#include "engine/core/Vector.h"

namespace fern {

struct AudioConfig;
class SfxConfig;

/// Playing the sound descriptions of the configs: they only post audio events.
struct SoundPlayback {
    /// Clip: PlayAudioClip(clip, location); Sfx: the sfx config's Play when it is set; Muted:
    /// nothing.
    static void Play(const AudioConfig& config, std::optional<engine::Vector3> location = std::nullopt);
    /// A jingle goes to the music controller (the location is ignored); any other sound is a
    /// PlaySfx at the location.
    static void Play(const SfxConfig& config, std::optional<engine::Vector3> location = std::nullopt);
    /// With random variants (and at least one), a uniform pick among the variants and the main
    /// clip (the game's random generator); otherwise the main clip.
    static engine::AudioRef PickClip(const SfxConfig& config);
};

} // namespace fern
