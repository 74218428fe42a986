#pragma once
#include "common/events/EventListenerComponents.h"
#include "common/utils/BasicTimer.h"
#include "engine/assets/ResourceRef.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Handle.h"

namespace fern {

enum class MusicChannel;

/// Plays music and jingles from the audio bus on two channels, world map and in-game, each with
/// its own source, and cross-fades between them.
///
/// There is one for the whole run: the first becomes `singletonInstance`; any later one removes
/// its object at once. Put it into the scene that stays loaded ("App Scene") so that it survives
/// the scene switches. Both sources keep playing; only their volumes change. Fades run on
/// unscaled time, so they go on while the game is paused.
class MusicAudioSourceController : public AudioEventListenerComponent {
public:
    /// How long the in-game music fades in after a jingle, in seconds.
    static constexpr float kFadeInAfterJingle = 3.0f;

    /// The two channels' sources; made as children on Awake when not set.
    engine::Handle<engine::AudioSource> ingameMusic;
    engine::Handle<engine::AudioSource> worldMapMusic;

    /// The one controller of the run, empty when none lives.
    static engine::Handle<MusicAudioSourceController> singletonInstance;

    void Awake() override;
    void Update() override;
    void HandleEvent(AudioEvent& gameEvent) override;

    /// 0: only the world-map channel is heard; 1: only the in-game channel.
    float fader() const { return faderValue; }
    bool isPlayingJingle() const { return jinglePending; }
    const BasicTimer& ingameFadeInTimer() const { return fadeInTimer; }

private:
    /// False when the clip cannot be played (missing, no audio).
    bool Play(const engine::AudioRef& clip, MusicChannel channel, bool loop);
    /// Sets the fader outright, ending a fade-in that runs.
    void CrossFade(float fader);
    void ApplyFader(float fader);
    engine::Handle<engine::AudioSource> MakeSource(const char* name);

    bool jinglePending = false;
    BasicTimer fadeInTimer;
    float faderValue = 0.0f;
};

} // namespace fern
