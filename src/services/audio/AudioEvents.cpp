/*
 * Wraps each audio request in its event type and sends it over the shared bus instance, so callers
 * need not know who plays the sound.
 */
#include "services/audio/AudioEvents.h"

namespace fern {

void AudioEventService::PlaySfx(const SfxConfig* sfxConfig, std::optional<engine::Vector3> location) {
    // The event holds the config as a plain pointer and does not own it.
    PlaySfxEvent e;
    e.sfxConfig = sfxConfig;
    e.location = location;
    Instance().Send(e);
}

void AudioEventService::StopSfx(const SfxConfig* sfxConfig) {
    StopSfxEvent e;
    e.sfxConfig = sfxConfig;
    Instance().Send(e);
}

void AudioEventService::PlayAudioClip(const engine::AudioRef& audioClip, std::optional<engine::Vector3> location) {
    PlayAudioClipEvent e;
    e.audioClip = audioClip;
    e.location = location;
    Instance().Send(e);
}

// Takes no channel, unlike PlayMusic, where the caller chooses it.
void AudioEventService::PlayJingle(const SfxConfig* sfxConfig) {
    PlayJingleEvent e;
    e.sfxConfig = sfxConfig;
    Instance().Send(e);
}

void AudioEventService::PlayMusic(const engine::AudioRef& audioClip, MusicChannel channel) {
    PlayMusicEvent e;
    e.clip = audioClip;
    e.channel = channel;
    Instance().Send(e);
}

} // namespace fern
