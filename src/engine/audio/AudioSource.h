#pragma once
#include <cstdint>
#include <string>

#include "engine/assets/Asset.h"
#include "engine/assets/ComponentFields.h"
#include "engine/assets/ResourceRef.h"
#include "engine/audio/DistanceModel.h"
#include "engine/core/Component.h"

namespace fern::engine {

class AudioClip;
class AudioSystem;

/// Plays one clip from its game object's position: 2D (same loudness everywhere, centred) or 3D
/// (quieter with distance from the listener, panned by side), through a mixer group.
///
/// Playback is kept by the running AudioSystem on the unscaled clock: pausing the game (time
/// scale 0) does not pause sounds, so music and its fades go on under a pause screen. A source
/// that is playing may be "virtual" for a while when more sources play than the system has
/// voices: its time runs on, silently, and it is heard again when a voice frees up.
///
/// Disabling the source (or its object) stops it; with playOnAwake it starts each time it is
/// enabled. Settings changed while playing take effect at the end of the frame.
class AudioSource : public Component {
public:
    Ref<AudioClip> clip;
    /// The sound a template gives ("audio:sfx/bite.json"): loaded into `clip` on Awake when no
    /// clip is set.
    AudioRef sound;
    bool loop = false;
    /// Play `clip` whenever the source becomes enabled.
    bool playOnAwake = true;
    /// Keeps playing but is not heard.
    bool mute = false;
    /// 0..1, multiplied with the mixer's gain.
    float volume = 1.0f;
    /// Playback rate: 2 is an octave up and twice as fast. Kept within 0.05..4.
    float pitch = 1.0f;
    /// 0 = 2D, 1 = 3D; in between both are blended.
    float spatialBlend = 0.0f;
    /// Within this distance (world units) a 3D source is at full volume.
    float minDistance = 1.0f;
    /// Beyond this distance a 3D source gets no quieter.
    float maxDistance = 500.0f;
    AudioRolloffMode rolloffMode = AudioRolloffMode::Logarithmic;
    float rolloffFactor = 1.0f;
    /// Angular width in degrees; wider sources pan less (0 a point, 180 or more not at all).
    float spread = 0.0f;
    /// 0 is the most important, 256 the least: when voices run out, less important sources
    /// are the first to go silent, then the quietest, then the oldest.
    int priority = 128;
    /// The mixer group this source plays through; empty for "Master". An unknown group plays
    /// through "Master" (with one warning).
    std::string outputAudioMixerGroup;

    FERN_COMPONENT(AudioSource, Component, sound, loop, playOnAwake, mute, volume, pitch, spatialBlend, minDistance,
                   maxDistance, rolloffMode, rolloffFactor, spread, priority, outputAudioMixerGroup)

    ~AudioSource() override;

    /// Starts the clip from the beginning (restarts it when playing). Nothing happens without a
    /// clip; a disabled source logs a warning and stays silent.
    void Play();
    /// Stops and rewinds.
    void Stop();
    /// Holds playback where it is; UnPause continues.
    void Pause();
    void UnPause();

    /// True from Play until the clip ends (never for a looping clip) or Stop; false while paused.
    bool isPlaying() const { return playing && !paused; }
    bool isPaused() const { return playing && paused; }
    /// Playback position in seconds.
    float time() const { return static_cast<float>(position); }
    /// Moves the playback position (clamped into the clip).
    void SetTime(float seconds);

    /// The linear gain this source was last heard with (mixer, distance and volume applied);
    /// 0 before its first frame or when not playing.
    float audibleGain() const { return isPlaying() ? lastGain : 0.0f; }
    /// Its last pan, -1 left .. 1 right.
    float pan() const { return lastPan; }
    /// True while it plays without a device voice (voices ran out).
    bool isVirtual() const { return isPlaying() && !justStarted && voice < 0; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class AudioSystem;

    void Detach();

    AudioSystem* system = nullptr;  // set while playing or paused
    bool playing = false;
    bool paused = false;
    bool justStarted = false;   // started since the system's last update
    bool restartVoice = false;  // the device voice must start again at `position`
    bool warnedGroup = false;
    double position = 0.0;
    std::uint64_t startOrder = 0;
    int voice = -1;
    const AudioClip* voiceClip = nullptr;  // what the device voice plays
    float lastGain = 0.0f;
    float lastPan = 0.0f;
};

} // namespace fern::engine
