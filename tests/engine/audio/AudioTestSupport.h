#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioDevice.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"

namespace fern::engine::testing {

/// A silent clip of `seconds` at a low sample rate (the tests only look at lengths and voices).
inline Ref<AudioClip> MakeClip(const std::string& name, float seconds, int sampleRate = 1000) {
    auto frames = static_cast<std::size_t>(seconds * sampleRate + 0.5f);
    return std::make_shared<AudioClip>(name, 1, sampleRate, std::vector<std::int16_t>(frames, 0));
}

/// An engine with a running audio system on the null device, and a scene to put sources into.
class AudioFixture {
public:
    explicit AudioFixture(int voiceCapacity = 64) {
        auto nullDevice = std::make_unique<NullAudioDevice>(voiceCapacity);
        device = nullDevice.get();
        audio = std::make_unique<AudioSystem>(engine, std::move(nullDevice), "/nonexistent-audio-root");
        scene = &engine.Scenes().CreateScene("Audio Test");
    }
    ~AudioFixture() {
        engine.Scenes().UnloadAllNow();
        audio.reset();
    }

    /// Runs `frames` frames of 1/60 s.
    void Frames(int frames) { engine.RunHeadless(frames); }

    Engine engine;
    NullAudioDevice* device = nullptr;
    std::unique_ptr<AudioSystem> audio;
    Scene* scene = nullptr;
};

} // namespace fern::engine::testing
