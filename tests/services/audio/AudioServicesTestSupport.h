#pragma once
#include <memory>
#include <string>
#include <vector>

#include "common/events/AudioEventService.h"
#include "config/AudioConfig.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioDevice.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"

namespace fern::testing {

/// An engine and a silent audio system whose library serves clips made in the test; the audio
/// bus starts empty.
class AudioServicesFixture {
public:
    AudioServicesFixture() {
        AudioEventService::DestroyInstance();
        engine::Random::InitState(7);
        auto nullDevice = std::make_unique<engine::NullAudioDevice>(64);
        device = nullDevice.get();
        audio = std::make_unique<engine::AudioSystem>(engine, std::move(nullDevice), "/nonexistent-audio-root");
        scene = &engine.Scenes().CreateScene("Audio Services Test");
    }
    ~AudioServicesFixture() {
        engine.Scenes().UnloadAllNow();
        audio.reset();
        AudioEventService::DestroyInstance();
    }

    /// A silent clip served under "audio:<path>".
    engine::Ref<engine::AudioClip> AddClip(const std::string& path, float seconds) {
        auto frames = static_cast<std::size_t>(seconds * 1000.0f + 0.5f);
        auto clip = std::make_shared<engine::AudioClip>(path, 1, 1000, std::vector<std::int16_t>(frames, 0));
        audio->Clips().Add(path, clip);
        return clip;
    }

    std::shared_ptr<SfxConfig> MakeSfx(const std::string& clipPath, int maxSources = 1) {
        auto sfx = std::make_shared<SfxConfig>();
        sfx->name = "Test " + clipPath;
        sfx->clip.path = clipPath;
        sfx->maxSources = maxSources;
        return sfx;
    }

    void Frames(int frames) { engine.RunHeadless(frames); }

    engine::Engine engine;
    engine::NullAudioDevice* device = nullptr;
    std::unique_ptr<engine::AudioSystem> audio;
    engine::Scene* scene = nullptr;
};

/// Keeps every audio event it receives (their kinds, by dynamic type).
class AudioEventRecorder : public AudioEventListener {
public:
    AudioEventRecorder() { AudioEventService::Instance().AddListener(*this); }
    ~AudioEventRecorder() override {
        if (AudioEventService::HasInstance()) AudioEventService::Instance().RemoveListener(*this);
    }
    void HandleEvent(AudioEvent& e) override { events.push_back(&e); handled(e); }

    /// Filled by the test for what it wants to copy out of each event.
    std::function<void(AudioEvent&)> handled = [](AudioEvent&) {};
    std::vector<AudioEvent*> events;  // valid only inside the send
};

} // namespace fern::testing
