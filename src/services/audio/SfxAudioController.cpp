/*
 * Turns sound events into playing audio sources. A play request is reduced to a clip, volume,
 * pitch and voice limit; PlayClip drops it when that clip path has already started in this frame,
 * and otherwise takes a source from the path's pool, sets it up and starts it. A routine started
 * on enabling empties the frame block at the end of each frame, which lets the same clips start
 * again.
 */
#include "services/audio/SfxAudioController.h"

#include <algorithm>

#include "config/AudioConfig.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/tasks/Awaitables.h"
#include "services/audio/AudioEvents.h"
#include "services/audio/GameAudioMixer.h"
#include "services/audio/SoundPlayback.h"

namespace fern {

engine::Template SfxAudioController::DefaultSourceTemplate() {
    return engine::Template{"Sfx Source", [](engine::GameObject& root) {
                                auto& source = root.AddComponent<engine::AudioSource>();
                                // PlayClip starts a source itself once clip, volume and position
                                // are set, so it must not start on its own before that.
                                source.playOnAwake = false;
                                source.outputAudioMixerGroup = GameAudioMixer::kSfxGroup;
                                source.rolloffMode = engine::AudioRolloffMode::Logarithmic;
                            }};
}

void SfxAudioController::OnEnable() {
    AudioEventListenerComponent::OnEnable();
    // Started on every enabling, not only the first: routines stop when the component is
    // disabled, and a block that is never cleared again would silence each clip for good.
    frameBlock.clear();
    StartRoutine(ClearFrameBlockAtEndOfFrames());
}

void SfxAudioController::OnDisable() {
    AudioEventListenerComponent::OnDisable();
    frameBlock.clear();
}

engine::Task SfxAudioController::ClearFrameBlockAtEndOfFrames() {
    while (true) {
        // Waiting comes before clearing, so a clip started earlier in the frame keeps blocking
        // repeats until the frame ends.
        co_await engine::EndOfFrame();
        frameBlock.clear();
    }
}

void SfxAudioController::HandleEvent(AudioEvent& gameEvent) {
    if (auto* play = dynamic_cast<PlaySfxEvent*>(&gameEvent)) {
        if (play->sfxConfig) PlaySfx(*play->sfxConfig, play->location);
    } else if (auto* clip = dynamic_cast<PlayAudioClipEvent*>(&gameEvent)) {
        // A bare clip has no config, so it plays once through at full volume and normal pitch with
        // a limit of one voice. It shares its pool with any sfx config that uses the same path.
        PlayClip(clip->audioClip, false, 1, 1.0f, 1.0f, clip->location);
    } else if (auto* stop = dynamic_cast<StopSfxEvent*>(&gameEvent)) {
        if (stop->sfxConfig) StopClip(stop->sfxConfig->clip);
    }
}

void SfxAudioController::PlaySfx(const SfxConfig& config, std::optional<engine::Vector3> location) {
    // Drawn for every request, also for those the frame block drops, so the game's random
    // sequence does not depend on which sounds happened to be heard.
    float volume = config.volume - engine::Random::Range(0.0f, config.volumeVariation);
    // Pitch varies both ways around 1, while the variation above only lowers the volume: a pitch
    // variation of 0.1 gives 0.9 to 1.1, but volume 0.8 with variation 0.2 gives 0.6 to 0.8.
    float pitch = 1.0f + engine::Random::Range(-config.pitchVariation, config.pitchVariation);
    engine::AudioRef clip = SoundPlayback::PickClip(config);
    PlayClip(clip, config.loop, config.maxSources, volume, pitch, location);
}

SfxAudioController::Pool& SfxAudioController::PoolOf(const std::string& path) {
    for (auto& [clipPath, pool] : audioSourceMap)
        if (clipPath == path) return pool;
    // Adding an entry can move the whole vector, so a pool reference from an earlier call must not
    // be used after this one.
    audioSourceMap.emplace_back(path, Pool{});
    return audioSourceMap.back().second;
}

engine::AudioSource* SfxAudioController::ChooseSource(Pool& pool, int maxSources) {
    // Sources may have been destroyed since the last request. Their handles go first, because the
    // loops below dereference each handle and dead ones must not count towards the limit.
    std::erase_if(pool, [](const engine::Handle<engine::AudioSource>& h) { return h == nullptr; });
    for (auto& handle : pool)
        if (!handle->isPlaying()) return handle.Get();
    // A limit of zero or less is treated as one. The limit belongs to the request, not to the
    // pool: a smaller one stops growth but does not remove sources already made.
    if (static_cast<int>(pool.size()) < std::max(maxSources, 1)) {
        engine::GameObject& object = gameObject().scene().Instantiate(audioSourceTemplate, &transform());
        auto* source = object.GetComponentInChildren<engine::AudioSource>(true);
        if (!source) {
            engine::Log::Error("The audio source template '" + audioSourceTemplate.name + "' has no AudioSource");
            engine::Object::Destroy(object);
            return nullptr;
        }
        pool.emplace_back(source);
        return source;
    }
    // All voices are busy and the limit is reached, so the one furthest into its clip is taken
    // over: at 0.4, 1.2 and 0.9 seconds the second is chosen. The pool holds at least one source
    // here, so the result is not null.
    engine::AudioSource* longest = nullptr;
    for (auto& handle : pool)
        if (!longest || handle->time() > longest->time()) longest = handle.Get();
    return longest;
}

void SfxAudioController::PlayClip(const engine::AudioRef& clipRef, bool loop, int maxSources, float volume, float pitch,
                                  std::optional<engine::Vector3> location) {
    // The block looks at the path alone, so a second request in the same frame is dropped even if
    // its location or volume differs.
    if (clipRef.IsEmpty() || frameBlock.contains(clipRef.path)) return;
    engine::AudioSystem* audio = engine::AudioSystem::Current();
    engine::Ref<engine::AudioClip> clip = audio ? audio->Clips().Get(clipRef) : nullptr;
    if (!clip) return;

    Pool& pool = PoolOf(clipRef.path);
    engine::AudioSource* source = ChooseSource(pool, maxSources);
    if (!source) return;
    source->clip = clip;
    source->loop = loop;
    source->volume = volume;
    source->pitch = pitch;
    // Pooled sources keep the settings of their last use, so both branches set the spatial blend;
    // otherwise a source once used at a location would stay positional for a sound without one.
    if (location) {
        source->spatialBlend = 1.0f;
        source->spread = kSpread;
        source->minDistance = kMinDistance;
        source->maxDistance = kMaxDistance;
        source->transform().SetPosition(*location);
    } else {
        source->spatialBlend = 0.0f;
    }
    source->Play();
    // Entered only after a start, so a request that found no clip or no source does not block a
    // later one in the same frame.
    frameBlock.insert(clipRef.path);
}

void SfxAudioController::StopClip(const engine::AudioRef& clip) {
    if (clip.IsEmpty()) return;
    for (auto& [clipPath, pool] : audioSourceMap) {
        if (clipPath != clip.path) continue;
        for (auto& handle : pool)
            if (auto* source = handle.Get()) source->Stop();
    }
}

// The pointers are not owning and are valid only while their sources live, so fetch them again
// rather than keeping them.
std::vector<engine::AudioSource*> SfxAudioController::SourcesOf(const engine::AudioRef& clip) const {
    std::vector<engine::AudioSource*> result;
    for (const auto& [clipPath, pool] : audioSourceMap) {
        if (clipPath != clip.path) continue;
        for (const auto& handle : pool)
            if (auto* source = handle.Get()) result.push_back(source);
    }
    return result;
}

} // namespace fern
