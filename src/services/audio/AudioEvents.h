#pragma once
// The events of the audio bus. Send them with the operations of AudioEventService
// (AudioEventService::PlaySfx(...) and so on); the sound effect and music controllers listen.
#include <optional>

#include "common/events/AudioEventService.h"
#include "config/AudioConfig.h"
#include "engine/assets/ResourceRef.h"
#include "engine/core/Vector.h"

namespace fern {

/// Play a sound effect config (voice limit, variants, volume and pitch jitter).
struct PlaySfxEvent : AudioEvent {
    const SfxConfig* sfxConfig = nullptr;
    /// Where in the world; none plays it 2D.
    std::optional<engine::Vector3> location;
};

/// Stop every source of the config's main clip (variants keep playing).
struct StopSfxEvent : AudioEvent {
    const SfxConfig* sfxConfig = nullptr;
};

/// Play a plain clip once, at full volume, at most one at a time.
struct PlayAudioClipEvent : AudioEvent {
    engine::AudioRef audioClip;
    std::optional<engine::Vector3> location;
};

/// Play the config's main clip through the music controller, once, on its music channel.
struct PlayJingleEvent : AudioEvent {
    const SfxConfig* sfxConfig = nullptr;
};

/// Play a clip as looping music on a channel.
struct PlayMusicEvent : AudioEvent {
    engine::AudioRef clip;
    MusicChannel channel = MusicChannel::WorldMap;
};

} // namespace fern
