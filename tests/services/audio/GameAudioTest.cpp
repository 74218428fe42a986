/*
 * Starts the game's audio on a headless engine with the default asset root, then follows one music
 * request from the static event service, through a player object in a scene, to an audible source.
 * The event service is global, so it is destroyed before the engine exists and again after the
 * scene and the audio are gone.
 */
#include <gtest/gtest.h>

#include "engine/assets/AssetDatabase.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "services/audio/AudioEvents.h"
#include "services/audio/GameAudio.h"
#include "services/audio/MusicAudioSourceController.h"
#include "services/audio/SfxAudioController.h"

namespace fern {
namespace {

TEST(GameAudioTest, AHeadlessRunIsSilentAndSaysSoAndThePlayersPlayTheGamesMusic) {
    AudioEventService::DestroyInstance();
    // Cleared before the run so that the message expected below does not depend on what ran
    // earlier in this process.
    engine::AudioDevice::ResetSilentNotice();
    engine::LogCapture log;
    engine::Engine engine;
    auto audio = GameAudio::Start(engine, true, engine::AssetDatabase::DefaultAssetsRoot());
    EXPECT_TRUE(log.Contains("no audio device: running silent"));
    EXPECT_TRUE(audio->Device().IsSilent());
    EXPECT_TRUE(audio->Mixer().GetFloat("Music Volume").has_value());
    EXPECT_TRUE(audio->Mixer().GetFloat("Sound Volume").has_value());

    auto& scene = engine.Scenes().CreateScene("App Scene");
    GameAudio::AddPlayers(scene);
    auto* music = scene.FindObjectOfType<MusicAudioSourceController>();
    ASSERT_NE(music, nullptr);
    EXPECT_NE(scene.FindObjectOfType<SfxAudioController>(), nullptr);

    AudioEventService::PlayMusic(engine::AudioRef{"music/worldmap.json"}, MusicChannel::WorldMap);
    engine.RunHeadless(2);
    EXPECT_TRUE(music->worldMapMusic->isPlaying());
    EXPECT_GT(music->worldMapMusic->audibleGain(), 0.0f);
    EXPECT_EQ(log.Count(engine::Log::Level::Warning), 0);

    // Teardown goes from user to provider: the scene with its players, then the audio they play
    // through.
    engine.Scenes().UnloadAllNow();
    audio.reset();
    AudioEventService::DestroyInstance();
}

} // namespace
} // namespace fern
