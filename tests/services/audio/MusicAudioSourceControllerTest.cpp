/*
 * Drives the music controller with posted audio events and simulated frames, then reads its two
 * sources, its fader and the fixture's device. Fader 0 puts the world map source in front and 1
 * the in-game source; during a fade their volumes add up to 1. The jingles here borrow the world
 * map source, so in-game music that follows one fades in over it instead of cutting it off. A
 * source reports playing as soon as the event is posted, but the device starts it in the next
 * frame.
 */
#include <gtest/gtest.h>

#include "engine/audio/AudioSource.h"
#include "engine/core/Time.h"
#include "services/audio/AudioEvents.h"
#include "services/audio/MusicAudioSourceController.h"
#include "services/audio/AudioServicesTestSupport.h"

namespace fern {
namespace {

class MusicControllerTest : public ::testing::Test, public testing::AudioServicesFixture {
protected:
    // The scene belongs to a base class, so it exists before this member is initialised. The
    // themes last 20 s, longer than a test here runs, so they cannot end by themselves; the 2 s
    // jingle can.
    MusicControllerTest() : music(scene->CreateGameObject("Music").AddComponent<MusicAudioSourceController>()) {
        worldMapTheme = AddClip("music/worldmap.json", 20.0f);
        islandTheme = AddClip("music/island1.json", 20.0f);
        startJingle = AddClip("music/level-start.json", 2.0f);
    }

    engine::AudioSource& WorldMap() { return *music.worldMapMusic; }
    engine::AudioSource& Ingame() { return *music.ingameMusic; }

    MusicAudioSourceController& music;
    engine::Ref<engine::AudioClip> worldMapTheme, islandTheme, startJingle;
};

TEST_F(MusicControllerTest, WorldMapMusicIsNotRestartedWhenItIsAlreadyPlaying) {
    AudioEventService::PlayMusic(engine::AudioRef{"music/worldmap.json"}, MusicChannel::WorldMap);
    Frames(30);
    // Half a second has been played by now. A restart would leave the time far below this value
    // after the single frame that follows.
    float played = WorldMap().time();
    AudioEventService::PlayMusic(engine::AudioRef{"music/worldmap.json"}, MusicChannel::WorldMap);
    Frames(1);
    EXPECT_GT(WorldMap().time(), played) << "the same clip keeps playing undisturbed";
    EXPECT_EQ(device->startCount(), 1);
    EXPECT_TRUE(WorldMap().loop);
    EXPECT_EQ(music.fader(), 0.0f);
    EXPECT_EQ(WorldMap().volume, 1.0f);
    EXPECT_EQ(WorldMap().outputAudioMixerGroup, "Music");
}

TEST_F(MusicControllerTest, InGameMusicWithoutAJingleTakesOverAtOnce) {
    AudioEventService::PlayMusic(engine::AudioRef{"music/worldmap.json"}, MusicChannel::WorldMap);
    AudioEventService::PlayMusic(engine::AudioRef{"music/island1.json"}, MusicChannel::Ingame);
    Frames(1);
    EXPECT_EQ(music.fader(), 1.0f);
    EXPECT_EQ(Ingame().volume, 1.0f);
    EXPECT_EQ(WorldMap().volume, 0.0f);
    EXPECT_TRUE(WorldMap().isPlaying()) << "both channels keep playing; only their volumes change";
    // The voice on the device has the full gain as well, so the new volume has reached playback
    // and not just the source.
    EXPECT_EQ(device->FindVoice(*islandTheme)->settings.gain, 1.0f);
}

TEST_F(MusicControllerTest, AfterAJingleTheBattleMusicFadesInOverThreeSecondsEvenWhilePaused) {
    auto jingle = MakeSfx("music/level-start.json");
    jingle->isJingle = true;
    jingle->musicChannel = MusicChannel::WorldMap;
    AudioEventService::PlayMusic(engine::AudioRef{"music/worldmap.json"}, MusicChannel::WorldMap);
    Frames(1);
    AudioEventService::PlayJingle(jingle.get());
    EXPECT_TRUE(music.isPlayingJingle());
    EXPECT_EQ(WorldMap().clip, startJingle);
    EXPECT_FALSE(WorldMap().loop) << "the jingle plays once";

    // Scaled time stands still from here on, so the fade can finish only if it counts unscaled
    // time.
    engine::Time::SetTimeScale(0.0f);
    AudioEventService::PlayMusic(engine::AudioRef{"music/island1.json"}, MusicChannel::Ingame);
    // The flag drops with the music request, while the source goes on sounding the jingle until
    // its clip runs out.
    EXPECT_FALSE(music.isPlayingJingle());
    EXPECT_EQ(music.fader(), 0.0f) << "the jingle stays audible at first";
    // At 60 frames per second this is 1.5 s of the 3 s fade, hence a fader near 0.5. The 95 frames
    // further down bring it to about 3.08 s, past the end of the fade and of the jingle.
    Frames(90);
    EXPECT_NEAR(music.fader(), 0.5f, 0.02f);
    EXPECT_NEAR(Ingame().volume + WorldMap().volume, 1.0f, 1e-5f);
    Frames(95);
    EXPECT_EQ(music.fader(), 1.0f);
    EXPECT_FALSE(music.ingameFadeInTimer().IsRunning());
    EXPECT_FALSE(WorldMap().isPlaying()) << "the two-second jingle has ended";
}

TEST_F(MusicControllerTest, ACrossFadeEndsAFadeInThatIsStillRunning) {
    auto jingle = MakeSfx("music/level-start.json");
    AudioEventService::PlayJingle(jingle.get());
    AudioEventService::PlayMusic(engine::AudioRef{"music/island1.json"}, MusicChannel::Ingame);
    // The fade is 0.5 s old, with the fader near 1/6, when the world map is asked for. A timer
    // left running would lift the fader above 0 again in the 30 frames after that.
    Frames(30);
    AudioEventService::PlayMusic(engine::AudioRef{"music/worldmap.json"}, MusicChannel::WorldMap);
    Frames(30);
    EXPECT_EQ(music.fader(), 0.0f) << "the world map stays in front";
}

TEST_F(MusicControllerTest, AJingleThatEndedPlaysAgain) {
    auto jingle = MakeSfx("music/level-start.json");
    AudioEventService::PlayJingle(jingle.get());
    Frames(200);  // the jingle has ended
    ASSERT_FALSE(WorldMap().isPlaying());
    // This asks for the same clip again, so the rule against restarts has to depend on whether the
    // source is playing, not on its clip alone.
    AudioEventService::PlayJingle(jingle.get());
    EXPECT_TRUE(WorldMap().isPlaying());
}

TEST_F(MusicControllerTest, MissingMusicChangesNothing) {
    AudioEventService::PlayMusic(engine::AudioRef{"music/worldmap.json"}, MusicChannel::WorldMap);
    // A request without a clip must not move the fader, or the world map music would give way to
    // silence.
    AudioEventService::PlayMusic(engine::AudioRef{}, MusicChannel::Ingame);
    AudioEventService::PlayJingle(nullptr);
    Frames(1);
    EXPECT_EQ(music.fader(), 0.0f);
    EXPECT_FALSE(Ingame().isPlaying());
    EXPECT_FALSE(music.isPlayingJingle());
}

TEST_F(MusicControllerTest, OnlyTheFirstControllerStays) {
    EXPECT_EQ(MusicAudioSourceController::singletonInstance.Get(), &music);
    // The second controller is disabled at once but can still be read here. Its object is gone
    // after the next frame, so this reference must not be used past that point.
    auto& second = scene->CreateGameObject("Music Again").AddComponent<MusicAudioSourceController>();
    EXPECT_FALSE(second.enabled());
    AudioEventService::PlayMusic(engine::AudioRef{"music/worldmap.json"}, MusicChannel::WorldMap);
    EXPECT_EQ(device->startCount(), 0);
    Frames(1);
    EXPECT_EQ(device->startCount(), 1) << "one controller played it";
    EXPECT_EQ(scene->rootCount(), 1u) << "the second removed its object";
    EXPECT_EQ(AudioEventService::Instance().ListenerCount(), 1);
}

} // namespace
} // namespace fern
