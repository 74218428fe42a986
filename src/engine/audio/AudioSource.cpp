/*
 * Turns playback requests into flags and a position that the audio system reads in its next
 * update. Play registers the source with the running system; Stop, disabling and destruction take
 * it out and free its voice at once, while Pause, UnPause and SetTime only change state.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>

#include "engine/assets/ComponentFieldIO.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace fern::engine {

FERN_COMPONENT_IMPL(AudioSource)

namespace {
bool toldNoSystem = false;
} // namespace

AudioSource::~AudioSource() { Detach(); }

void AudioSource::Detach() {
    // Remove frees the voice and clears `system`, so a second Detach, as in Stop followed by the
    // destructor, only resets the flags.
    if (system) system->Remove(*this);
    playing = paused = justStarted = restartVoice = false;
}

void AudioSource::Play() {
    if (!clip) return;
    if (!IsActiveAndEnabled()) {
        Log::Warning("Cannot play the disabled audio source on '" + name() + "'");
        return;
    }
    AudioSystem* current = AudioSystem::Current();
    if (!current) {
        if (!toldNoSystem) {
            toldNoSystem = true;
            Log::Info("No audio system is running; audio sources stay silent");
        }
        return;
    }
    if (system && system != current) Detach();
    position = 0.0;
    paused = false;
    // Keeps the next update from adding a frame's time, so the clip is heard from 0.
    justStarted = true;
    restartVoice = true;
    if (!playing) {
        playing = true;
        current->Start(*this);
    } else {
        startOrder = 0;  // renumbered by Start: a restart counts as the newest
        current->Start(*this);
    }
}

void AudioSource::Stop() {
    Detach();
    position = 0.0;
}

void AudioSource::Pause() {
    if (playing) paused = true;
}

void AudioSource::UnPause() {
    if (playing && paused) {
        paused = false;
        restartVoice = true;
    }
}

void AudioSource::SetTime(float seconds) {
    float length = clip ? clip->length() : 0.0f;
    // A 3 s clip turns 5 into 3, where the next update ends a playing source unless it loops;
    // without a clip the position becomes 0.
    position = std::clamp(static_cast<double>(seconds), 0.0, static_cast<double>(std::max(length, 0.0f)));
    if (playing) restartVoice = true;
}

void AudioSource::Awake() {
    if (!clip && !sound.IsEmpty())
        if (AudioSystem* audio = AudioSystem::Current()) clip = audio->Clips().Get(sound);
}

void AudioSource::OnEnable() {
    if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() { Stop(); }

} // namespace fern::engine
