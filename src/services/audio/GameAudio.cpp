/*
 * Builds the audio system with its output device and mixer, and separately puts the music and
 * sound-effect players into a scene, each on an object of its own.
 */
#include "services/audio/GameAudio.h"

#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Scene.h"
#include "services/audio/GameAudioMixer.h"
#include "services/audio/MusicAudioSourceController.h"
#include "services/audio/SfxAudioController.h"

namespace fern {

std::unique_ptr<engine::AudioSystem> GameAudio::Start(engine::Engine& engine, bool headless,
                                                      const std::filesystem::path& assetsRoot) {
    auto system = std::make_unique<engine::AudioSystem>(engine, engine::AudioDevice::Open(headless), assetsRoot / "audio");
    // Load gives back a mixer even when the layout cannot be used, so start-up needs no error
    // branch here.
    system->SetMixer(GameAudioMixer::Load(assetsRoot / "audio" / "mixer.json"));
    return system;
}

void GameAudio::AddPlayers(engine::Scene& scene) {
    scene.CreateGameObject("Music").AddComponent<MusicAudioSourceController>();
    scene.CreateGameObject("Sound Effects").AddComponent<SfxAudioController>();
}

} // namespace fern
