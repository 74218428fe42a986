/*
 * Keeps the list of playing and paused sources and, once per frame, decides which of them the
 * device plays. Start and Remove, called by the sources, change that list; Update then works in
 * two passes. The first advances positions, ends clips and computes gain and pan; the second ranks
 * the sources with those gains and starts, refreshes or stops device voices. The playback state
 * lives in the sources, which point back here until they are removed or the system is destroyed.
 */
#include "engine/audio/AudioSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/AssetDatabase.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/GameError.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace fern::engine {

namespace {
AudioSystem* current = nullptr;

// The same limits apply to the playback clock and to the pitch given to the device, so position
// and sound keep the same pace.
constexpr float kMinPitch = 0.05f;
constexpr float kMaxPitch = 4.0f;

std::filesystem::path DefaultSoundsRoot() { return AssetDatabase::DefaultAssetsRoot() / "audio"; }
} // namespace

AudioSystem::AudioSystem(Engine& engine_, std::unique_ptr<AudioDevice> device_, std::filesystem::path soundsRoot)
    : engine(engine_), device(std::move(device_)), clips(soundsRoot.empty() ? DefaultSoundsRoot() : soundsRoot) {
    // Both checks come before `current` is set, so a failed construction leaves the running system
    // in place, and `device` is not null when its capacity is read.
    if (current) throw GameError("An audio system is already running; only one may exist at a time");
    if (!device) throw GameError("An audio system needs a device");
    current = this;
    voiceLimit = std::min(voiceLimit, device->VoiceCapacity());
    engine.AddSystem(*this);
}

AudioSystem::~AudioSystem() {
    engine.RemoveSystem(*this);
    // Sources may outlive the system; with `system` cleared, their later Detach does not call into
    // a destroyed object.
    for (AudioSource* source : active) {
        source->system = nullptr;
        source->playing = source->paused = source->justStarted = false;
        source->voice = -1;
    }
    active.clear();
    current = nullptr;
}

AudioSystem* AudioSystem::Current() { return current; }

void AudioSystem::SetMaxVoices(int voices) { voiceLimit = std::clamp(voices, 0, device->VoiceCapacity()); }

int AudioSystem::voiceCount() const {
    int n = 0;
    for (const AudioSource* s : active)
        if (s->voice >= 0) ++n;
    return n;
}

void AudioSystem::Start(AudioSource& source) {
    // A restart finds the source already listed: it stays in `active` once and only takes a new
    // number.
    if (source.system != this) {
        source.system = this;
        active.push_back(&source);
    }
    source.startOrder = nextStartOrder++;
}

void AudioSystem::Release(AudioSource& source) {
    if (source.voice >= 0) device->StopVoice(source.voice);
    source.voice = -1;
}

void AudioSystem::Remove(AudioSource& source) {
    Release(source);
    std::erase(active, &source);
    source.system = nullptr;
    source.lastGain = 0.0f;
}

int AudioSystem::GroupOf(AudioSource& source) {
    int group = mixer.FindGroup(source.outputAudioMixerGroup);
    if (group >= 0) return group;
    if (!source.warnedGroup) {
        source.warnedGroup = true;
        Log::Warning("The audio source on '" + source.name() + "' plays through the unknown mixer group '" +
                     source.outputAudioMixerGroup + "'; it uses \"Master\"");
    }
    return 0;
}

void AudioSystem::Update() {
    const double dt = Time::unscaledDeltaTime();
    AudioListener* listener = AudioListener::Active();
    Vector3 ears = listener ? listener->transform().position() : Vector3::zero();

    // Advance playback and end what ran out (over a copy: ending removes from `active`).
    snapshot.assign(active.begin(), active.end());
    for (AudioSource* source : snapshot) {
        if (source->paused) {
            // A paused source gives up its device voice but keeps its place in `active` and its
            // position, from which a new voice starts after UnPause.
            Release(*source);
            continue;
        }
        float length = source->clip ? source->clip->length() : 0.0f;
        if (length <= 0.0f) {
            source->Stop();
            continue;
        }
        float pitch = std::clamp(source->pitch, kMinPitch, kMaxPitch);
        // At pitch 2 a 0.02 s frame moves the position by 0.04 s; a source just started stays
        // where it is for this update.
        if (!source->justStarted) source->position += dt * pitch;
        if (source->position >= length) {
            if (!source->loop) {
                source->Stop();
                continue;
            }
            // The remainder also covers a frame longer than the clip: 5.5 s into a 2 s clip gives
            // 1.5.
            source->position = std::fmod(source->position, static_cast<double>(length));
        }
        SpatialPlacement place = PlaceSource(source->transform().position(), ears, source->spatialBlend,
                                             source->rolloffMode, source->minDistance, source->maxDistance,
                                             source->rolloffFactor, source->spread);
        float gain = source->mute ? 0.0f
                                  : std::clamp(source->volume, 0.0f, 1.0f) * mixer.GroupGain(GroupOf(*source)) *
                                        place.attenuation;
        source->lastGain = gain;
        source->lastPan = place.pan;
    }

    // Who is heard: by priority, then loudness, then the newest.
    ranked.clear();
    for (AudioSource* s : active)
        if (!s->paused) ranked.push_back(s);
    std::stable_sort(ranked.begin(), ranked.end(), [](const AudioSource* a, const AudioSource* b) {
        if (a->priority != b->priority) return a->priority < b->priority;
        if (a->lastGain != b->lastGain) return a->lastGain > b->lastGain;
        return a->startOrder > b->startOrder;
    });
    std::size_t heard = std::min(ranked.size(), static_cast<std::size_t>(std::max(voiceLimit, 0)));
    // These voices are given up before the loop below starts new ones, so the device has free ones
    // for sources that moved up in rank.
    for (std::size_t i = heard; i < ranked.size(); ++i) Release(*ranked[i]);
    for (std::size_t i = 0; i < heard; ++i) {
        AudioSource& s = *ranked[i];
        VoiceSettings settings{s.lastGain, std::clamp(s.pitch, kMinPitch, kMaxPitch), s.loop, s.lastPan};
        // A clip swapped while playing is heard from the new clip's current position.
        if (s.voice >= 0 && (s.restartVoice || s.voiceClip != s.clip.get())) Release(s);
        if (s.voice < 0) {
            // A start that fails returns -1, so the source counts as virtual and, while it ranks
            // high enough, is tried again in the next update at its position then.
            s.voice = device->StartVoice(s.clip, static_cast<float>(s.position), settings);
            s.voiceClip = s.clip.get();
        } else {
            device->UpdateVoice(s.voice, settings);
        }
        s.restartVoice = false;
        s.justStarted = false;
    }
    for (std::size_t i = heard; i < ranked.size(); ++i) {
        // Without a voice nothing needs restarting, and the clock must run from the next update
        // on.
        ranked[i]->restartVoice = false;
        ranked[i]->justStarted = false;
    }
}

} // namespace fern::engine
