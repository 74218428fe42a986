#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/assets/AssetDatabase.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/Log.h"
#include "services/audio/GameAudioMixer.h"

namespace fern {
namespace {

std::filesystem::path GameMixerFile() { return engine::AssetDatabase::DefaultAssetsRoot() / "audio" / "mixer.json"; }

TEST(GameAudioMixerTest, TheSettingsSwitchTheTwoExposedParameters) {
    engine::LogCapture log;
    engine::AudioMixer mixer = GameAudioMixer::Load(GameMixerFile());
    EXPECT_EQ(log.Count(engine::Log::Level::Error), 0);
    int music = mixer.FindGroup("Music"), sfx = mixer.FindGroup("Sfx");
    ASSERT_GE(music, 0);
    ASSERT_GE(sfx, 0);

    EXPECT_TRUE(GameAudioMixer::EnableAudioParam(&mixer, "Sound Volume", false));
    EXPECT_EQ(mixer.GetFloat("Sound Volume"), std::optional<float>(-80.0f));
    EXPECT_EQ(mixer.GroupGain(sfx), 0.0f);
    EXPECT_TRUE(GameAudioMixer::EnableAudioParam(&mixer, "Sound Volume", true));
    EXPECT_EQ(mixer.GetFloat("Sound Volume"), std::optional<float>(0.0f));
    EXPECT_EQ(mixer.GroupGain(sfx), 1.0f);

    EXPECT_TRUE(GameAudioMixer::EnableAudioParam(&mixer, "Music Volume", false));
    EXPECT_EQ(mixer.GroupGain(music), 0.0f);
    EXPECT_GT(mixer.GroupGain(sfx), 0.0f) << "music off leaves the sound effects on";
    EXPECT_TRUE(GameAudioMixer::EnableAudioParam(&mixer, "Music Volume", true));
    EXPECT_EQ(mixer.GetFloat("Music Volume"), std::optional<float>(0.0f));

    // The volume sliders: decibels under the switch, silence when switched off at any volume.
    EXPECT_TRUE(GameAudioMixer::EnableAudioParam(&mixer, "Music Volume", true, 0.5f));
    EXPECT_NEAR(*mixer.GetFloat("Music Volume"), -6.02f, 0.01f);
    EXPECT_TRUE(GameAudioMixer::EnableAudioParam(&mixer, "Music Volume", false, 0.5f));
    EXPECT_EQ(mixer.GetFloat("Music Volume"), std::optional<float>(-80.0f));
    for (float silent : {0.f, -1.f, 1e-6f}) EXPECT_EQ(GameAudioMixer::VolumeToDecibels(silent), -80.f) << silent;
    EXPECT_EQ(GameAudioMixer::VolumeToDecibels(2.f), 0.f) << "never louder than full";
}

TEST(GameAudioMixerTest, AParameterTheMixerDoesNotKnowIsLogged) {
    engine::AudioMixer mixer = GameAudioMixer::Load(GameMixerFile());
    // Capturing starts after the load, so the two failed calls are entries 0 and 1.
    engine::LogCapture log;
    EXPECT_FALSE(GameAudioMixer::EnableAudioParam(&mixer, "Voice Volume", true));
    EXPECT_FALSE(GameAudioMixer::EnableAudioParam(nullptr, "Music Volume", true));
    ASSERT_EQ(log.Count(engine::Log::Level::Error), 2);
    EXPECT_EQ(log.Entries()[0].message, "'Voice Volume' could not be set");
    EXPECT_EQ(log.Entries()[1].message, "'Music Volume' could not be set");
}

TEST(GameAudioMixerTest, ABrokenLayoutFallsBackToMasterWithAnError) {
    auto file = std::filesystem::temp_directory_path() / "fern-broken-mixer.json";
    // The temporary stream is closed at the end of this statement, so the text is on disk before
    // Load reads it.
    std::ofstream(file) << R"({"groups": [{"name": "Music", "parent": "Radio"}]})";
    engine::LogCapture log;
    engine::AudioMixer mixer = GameAudioMixer::Load(file);
    // The whole layout is dropped, including the Music group, and one group remains.
    EXPECT_EQ(mixer.groupCount(), 1);
    EXPECT_TRUE(log.Contains(engine::Log::Level::Error, "feeds the unknown group 'Radio'"));
    std::filesystem::remove(file);

    // The file is now gone; clearing the log ensures that the next message comes from the failed
    // read.
    log.Clear();
    GameAudioMixer::Load(file);
    EXPECT_TRUE(log.Contains(engine::Log::Level::Error, "cannot be read"));
}

} // namespace
} // namespace fern
