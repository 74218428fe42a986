#include "services/audio/MusicAudioSourceController.h"

#include <algorithm>

#include "config/AudioConfig.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "services/audio/AudioEvents.h"
#include "services/audio/GameAudioMixer.h"

namespace fern {

engine::Handle<MusicAudioSourceController> MusicAudioSourceController::singletonInstance;

void MusicAudioSourceController::Awake() {
    if (singletonInstance && singletonInstance.Get() != this) {
        // A second controller (a scene that brings its own): the first one keeps the music.
        SetEnabled(false);
        engine::Object::Destroy(gameObject());
        return;
    }
    singletonInstance = this;
    if (!ingameMusic) ingameMusic = MakeSource("Ingame Music");
    if (!worldMapMusic) worldMapMusic = MakeSource("World Map Music");
    CrossFade(0.0f);
}

engine::Handle<engine::AudioSource> MusicAudioSourceController::MakeSource(const char* name) {
    auto& object = gameObject().scene().CreateGameObject(name, &transform());
    auto& source = object.AddComponent<engine::AudioSource>();
    source.playOnAwake = false;
    source.loop = true;
    source.spatialBlend = 0.0f;
    source.priority = 0;  // music is never the one to go silent when voices run out
    source.outputAudioMixerGroup = GameAudioMixer::kMusicGroup;
    return &source;
}

void MusicAudioSourceController::Update() {
    if (!fadeInTimer.IsRunning()) return;
    bool finished = fadeInTimer.UpdateUnscaled();
    ApplyFader(finished ? 1.0f : fadeInTimer.Progress());
}

void MusicAudioSourceController::HandleEvent(AudioEvent& gameEvent) {
    if (auto* music = dynamic_cast<PlayMusicEvent*>(&gameEvent)) {
        Play(music->clip, music->channel, true);
    } else if (auto* jingle = dynamic_cast<PlayJingleEvent*>(&gameEvent)) {
        if (!jingle->sfxConfig) return;
        if (!Play(jingle->sfxConfig->clip, jingle->sfxConfig->musicChannel, false)) return;
        jinglePending = true;
        if (auto* source = worldMapMusic.Get()) source->loop = false;
    }
}

bool MusicAudioSourceController::Play(const engine::AudioRef& clipRef, MusicChannel channel, bool loop) {
    engine::AudioSystem* audio = engine::AudioSystem::Current();
    engine::Ref<engine::AudioClip> clip = audio && !clipRef.IsEmpty() ? audio->Clips().Get(clipRef) : nullptr;
    if (!clip) return false;

    if (channel == MusicChannel::WorldMap) {
        engine::AudioSource* source = worldMapMusic.Get();
        if (!source) return false;
        // The same clip keeps playing undisturbed; one that has ended (a jingle) starts again.
        // The loop flag is taken either way: a jingle may have switched looping off.
        source->loop = loop;
        if (source->clip != clip || !source->isPlaying()) {
            source->clip = clip;
            source->Play();
        }
        CrossFade(0.0f);
        return true;
    }

    engine::AudioSource* source = ingameMusic.Get();
    if (!source) return false;
    source->clip = clip;
    source->loop = loop;
    source->Play();
    if (!jinglePending) {
        CrossFade(1.0f);
    } else {
        // Let the jingle on the world-map channel finish while the battle music comes up.
        fadeInTimer.Start(kFadeInAfterJingle);
        ApplyFader(0.0f);
        jinglePending = false;
    }
    return true;
}

void MusicAudioSourceController::CrossFade(float fader) {
    // A direct cross-fade wins over a fade-in still running: otherwise the timer would pull
    // the fader back on its next update.
    fadeInTimer.Stop();
    ApplyFader(fader);
}

void MusicAudioSourceController::ApplyFader(float fader) {
    faderValue = std::clamp(fader, 0.0f, 1.0f);
    if (auto* source = ingameMusic.Get()) source->volume = faderValue;
    if (auto* source = worldMapMusic.Get()) source->volume = 1.0f - faderValue;
}

} // namespace fern
