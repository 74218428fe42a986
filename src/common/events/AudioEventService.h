#pragma once
#include <optional>

#include "common/events/GenericEventService.h"
#include "engine/assets/ResourceRef.h"
#include "engine/core/Vector.h"

namespace fern {

class SfxConfig;
enum class MusicChannel;

/// Base of every audio event: sound effects, jingles and music requests.
struct AudioEvent {
    virtual ~AudioEvent() = default;
};

using AudioEventListener = GenericEventListener<AudioEvent>;

/// The audio bus. It has no main handler.
class AudioEventService : public GenericEventService<AudioEvent, AudioEventService> {
public:
    static constexpr const char* kBusName = "AudioEventService";

    // Send operations; the events are declared in services/audio/AudioEvents.h.
    /// Plays a sound effect, at `location` in the world (3D) or everywhere alike (2D).
    static void PlaySfx(const SfxConfig* sfxConfig, std::optional<engine::Vector3> location = std::nullopt);
    /// Stops every source playing the config's main clip.
    static void StopSfx(const SfxConfig* sfxConfig);
    /// Plays a plain clip once.
    static void PlayAudioClip(const engine::AudioRef& audioClip, std::optional<engine::Vector3> location = std::nullopt);
    /// Plays the config's clip as a jingle on its music channel.
    static void PlayJingle(const SfxConfig* sfxConfig);
    /// Plays music, looping, on a channel.
    static void PlayMusic(const engine::AudioRef& audioClip, MusicChannel channel);
};

} // namespace fern
