#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <future>
#include <thread>

#include "engine/assets/ComponentTypeRegistry.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameError.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/audio/AudioTestSupport.h"  // tests/engine/audio

namespace fern::engine {
namespace {

using testing::AudioFixture;
using testing::MakeClip;

// Matches the 1/60 s step that Frames runs, so expected times can be written as multiples of it.
constexpr float kFrame = 1.0f / 60.0f;

class AudioSourceTest : public ::testing::Test, public AudioFixture {
protected:
    AudioSource& MakeSource(const Ref<AudioClip>& clip, Vector3 at = {}) {
        auto& object = scene->CreateGameObject("Source");
        object.transform().SetPosition(at);
        auto& source = object.AddComponent<AudioSource>();
        // Switched off before the clip is set, so that a sound starts when the test calls Play and
        // the frame counts hold.
        source.playOnAwake = false;
        source.clip = clip;
        return source;
    }
};

TEST_F(AudioSourceTest, PlaysOnTheNullDeviceUntilTheClipEnds) {
    auto clip = MakeClip("beep", 0.5f);
    auto& source = MakeSource(clip);
    source.volume = 0.8f;
    source.Play();
    EXPECT_TRUE(source.isPlaying());
    EXPECT_EQ(source.time(), 0.0f);

    // Play alone has not been seen by the device yet; this frame creates the voice at offset 0.
    Frames(1);
    const NullAudioDevice::Voice* voice = device->FindVoice(*clip);
    ASSERT_NE(voice, nullptr);
    EXPECT_FLOAT_EQ(voice->settings.gain, 0.8f);
    EXPECT_FALSE(voice->settings.loop);
    EXPECT_EQ(voice->startOffset, 0.0f);
    EXPECT_EQ(source.time(), 0.0f) << "heard from the frame it was started in";

    // The starting frame left the time at 0, so ten more frames give exactly ten steps.
    Frames(10);
    EXPECT_NEAR(source.time(), 10 * kFrame, 1e-5f);
    Frames(20);  // 30 frames = 0.5 s
    EXPECT_FALSE(source.isPlaying());
    EXPECT_EQ(device->CountVoices(*clip), 0) << "the voice is freed when the clip has run out";
    EXPECT_EQ(audio->activeSourceCount(), 0);
}

TEST_F(AudioSourceTest, AClipStillBeingMadeIsHeardFromItsStartWithItsFinishedSamples) {
    // Music made in the background: the source is started before the samples exist. The
    // frame's audio update waits for them, then the voice starts at 0 with the whole clip.
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    auto clip = std::make_shared<AudioClip>("theme", 2, 1000, [released] {
        released.wait();
        return std::vector<std::int16_t>(2 * 500, 16384);  // 0.5 s of stereo
    });
    EXPECT_FALSE(clip->isReady());
    EXPECT_EQ(clip->channels(), 2);
    EXPECT_EQ(clip->frequency(), 1000);

    auto& source = MakeSource(clip);
    source.loop = true;
    source.Play();
    EXPECT_TRUE(source.isPlaying());
    std::thread finisher([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
        release.set_value();
    });
    Frames(1);
    finisher.join();
    ASSERT_TRUE(clip->isReady());
    const NullAudioDevice::Voice* voice = device->FindVoice(*clip);
    ASSERT_NE(voice, nullptr);
    EXPECT_EQ(voice->startOffset, 0.0f);
    EXPECT_EQ(source.time(), 0.0f);
    EXPECT_FLOAT_EQ(clip->length(), 0.5f);
    EXPECT_EQ(clip->pcm().size(), 1000u);
    EXPECT_NEAR(clip->SampleAt(499, 1), 0.5f, 1e-4f);
    Frames(6);
    EXPECT_NEAR(source.time(), 6 * kFrame, 1e-5f);
}

TEST_F(AudioSourceTest, AClipWhoseMakingFailedStaysSilent) {
    auto clip = std::make_shared<AudioClip>("broken", 2, 1000, [] {
        return std::vector<std::int16_t>(3, 0);  // not whole stereo frames
    });
    EXPECT_THROW(clip->length(), GameError) << "the failure comes out of the first wait";
    EXPECT_EQ(clip->samples(), 0) << "then the clip is empty, never half made";
    auto& source = MakeSource(clip);
    source.Play();
    Frames(1);
    EXPECT_FALSE(source.isPlaying());
    EXPECT_EQ(device->CountVoices(*clip), 0);
}

TEST_F(AudioSourceTest, LoopingWrapsAndPitchChangesTheRate) {
    auto clip = MakeClip("loop", 0.25f);
    auto& source = MakeSource(clip);
    source.loop = true;
    source.pitch = 2.0f;
    source.Play();
    Frames(1 + 9);  // 9 frames at double speed = 0.3 s into a 0.25 s loop
    EXPECT_TRUE(source.isPlaying());
    // 9 frames * 1/60 s * pitch 2 = 0.3 s, and 0.3 - 0.25 leaves 0.05 s into the second round.
    EXPECT_NEAR(source.time(), 0.05f, 1e-4f);
    EXPECT_FLOAT_EQ(device->FindVoice(*clip)->settings.pitch, 2.0f);
    EXPECT_EQ(device->startCount(), 1) << "the device loops by itself; it is not restarted";
}

TEST_F(AudioSourceTest, PauseHoldsTheTimeAndFreesTheVoice) {
    auto clip = MakeClip("song", 5.0f);
    auto& source = MakeSource(clip);
    source.Play();
    // One frame to start and six that advance, so the held time is about 0.1 s.
    Frames(7);
    float held = source.time();
    source.Pause();
    EXPECT_FALSE(source.isPlaying());
    EXPECT_TRUE(source.isPaused());
    Frames(30);
    EXPECT_EQ(source.time(), held);
    // A paused source gives its voice back, so resuming has to open a new one at the right offset.
    EXPECT_EQ(device->CountVoices(*clip), 0);

    source.UnPause();
    Frames(1);
    ASSERT_NE(device->FindVoice(*clip), nullptr);
    // Unlike a fresh Play, the first frame after UnPause does advance the time, so the new voice
    // starts one frame past the held position.
    EXPECT_NEAR(device->FindVoice(*clip)->startOffset, held + kFrame, 1e-5f) << "resumes where it was";
    source.Stop();
    EXPECT_FALSE(source.isPlaying());
    EXPECT_EQ(source.time(), 0.0f);
}

TEST_F(AudioSourceTest, AClipSwappedWhilePlayingIsWhatTheDevicePlays) {
    auto first = MakeClip("first", 5.0f), second = MakeClip("second", 5.0f);
    auto& source = MakeSource(first);
    source.Play();
    Frames(3);
    // Assigned without Stop or Play: the next frame has to notice the change, drop the old clip's
    // voice and open one for the new clip.
    source.clip = second;
    Frames(1);
    EXPECT_EQ(device->CountVoices(*first), 0);
    ASSERT_NE(device->FindVoice(*second), nullptr);
    // The position carries over to the new clip. Three frames gave two steps, and the frame that
    // makes the swap adds the third.
    EXPECT_NEAR(device->FindVoice(*second)->startOffset, 3 * kFrame, 1e-5f);
}

TEST_F(AudioSourceTest, KeepsPlayingWhileTheGameIsPaused) {
    auto& source = MakeSource(MakeClip("music", 10.0f));
    source.Play();
    Time::SetTimeScale(0.0f);
    // One starting frame plus 60 that advance make 1 s, although the time scale is 0.
    Frames(61);
    EXPECT_NEAR(source.time(), 1.0f, 1e-4f) << "sounds run on unscaled time";
}

TEST_F(AudioSourceTest, PlayOnAwakeDisableAndDisabledSources) {
    auto clip = MakeClip("ambience", 2.0f);
    auto& object = scene->CreateGameObject("Ambience");
    // Made inactive first, so that the clip can be assigned before the component wakes and
    // playOnAwake looks for it.
    object.SetActive(false);
    auto& source = object.AddComponent<AudioSource>();
    source.clip = clip;
    object.SetActive(true);
    EXPECT_TRUE(source.isPlaying()) << "playOnAwake starts it when enabled";

    object.SetActive(false);
    EXPECT_FALSE(source.isPlaying()) << "disabling stops it";
    LogCapture log;
    source.Play();
    EXPECT_FALSE(source.isPlaying());
    EXPECT_TRUE(log.Contains(Log::Level::Warning, "Cannot play the disabled audio source on 'Ambience'"));

    // Cleared while the object is inactive, so neither waking up nor the explicit Play finds
    // anything to start.
    source.clip = nullptr;
    object.SetActive(true);
    source.Play();
    EXPECT_FALSE(source.isPlaying()) << "no clip, no sound";
}

TEST_F(AudioSourceTest, MixerGroupsScaleTheGainAndAnUnknownGroupFallsBackToMaster) {
    AudioMixerLayout layout;
    layout.groups = {{"Music", "", 0.0f}};
    layout.exposedParameters = {{"Music Volume", "Music"}};
    audio->SetMixer(AudioMixer(layout));
    auto music = MakeClip("music", 3.0f);
    auto& source = MakeSource(music);
    source.outputAudioMixerGroup = "Music";
    source.Play();
    Frames(1);
    EXPECT_FLOAT_EQ(device->FindVoice(*music)->settings.gain, 1.0f);
    // Changed while the source plays and without touching the source; the next frame passes the
    // new gain to the running voice.
    audio->Mixer().SetFloat("Music Volume", -80.0f);
    Frames(1);
    // The voice still exists at gain 0: silence from the mixer does not free it, so the music can
    // be faded back in.
    EXPECT_EQ(device->FindVoice(*music)->settings.gain, 0.0f);
    EXPECT_TRUE(source.isPlaying()) << "a silenced group keeps its sources running";
    audio->Mixer().SetFloat("Music Volume", -6.0206f);
    Frames(1);
    EXPECT_NEAR(device->FindVoice(*music)->settings.gain, 0.5f, 1e-4f);

    auto beep = MakeClip("beep", 3.0f);
    auto& stray = MakeSource(beep);
    stray.outputAudioMixerGroup = "Voices";
    LogCapture log;
    stray.Play();
    // Two frames, because a warning repeated per frame would show up as a count of 2.
    Frames(2);
    EXPECT_FLOAT_EQ(device->FindVoice(*beep)->settings.gain, 1.0f);
    EXPECT_EQ(log.Count(Log::Level::Warning), 1) << "warned once, not every frame";
    EXPECT_TRUE(log.Contains("unknown mixer group 'Voices'"));
}

TEST_F(AudioSourceTest, SpatialSourcesFollowTheListenerThroughTheDistanceModel) {
    auto& ears = scene->CreateGameObject("Camera").AddComponent<AudioListener>();
    auto clip = MakeClip("roar", 5.0f);
    auto& source = MakeSource(clip, {700.0f, 0.0f, 0.0f});
    // Fully 3D. At 0 the distance and direction would have no effect, as the end of this test
    // shows.
    source.spatialBlend = 1.0f;
    source.minDistance = 300.0f;
    source.maxDistance = 1000.0f;
    source.Play();
    ears.transform().SetPosition({100.0f, 0.0f, -10.0f});  // 600 away; z is not a distance
    Frames(1);
    EXPECT_NEAR(source.audibleGain(), 0.5f, 1e-5f);  // 300 / 600
    EXPECT_GT(device->FindVoice(*clip)->settings.pan, 0.0f) << "to the listener's right";

    // Now 200 away, nearer than the minimum distance of 300, so the gain stays at 1. The source is
    // on the listener's left, which makes the pan negative.
    ears.transform().SetPosition({900.0f, 0.0f, 0.0f});
    Frames(1);
    EXPECT_NEAR(source.audibleGain(), 1.0f, 1e-5f) << "within the minimum distance";
    EXPECT_LT(source.pan(), 0.0f);

    // Linear rolloff reaches 0 at the maximum distance, whereas the logarithmic one would level
    // off at 300 / 1000 = 0.3 and stay audible.
    source.rolloffMode = AudioRolloffMode::Linear;
    ears.transform().SetPosition({-650.0f, 0.0f, 0.0f});  // 1350 away
    Frames(1);
    EXPECT_EQ(source.audibleGain(), 0.0f);

    source.spatialBlend = 0.0f;
    Frames(1);
    EXPECT_FLOAT_EQ(source.audibleGain(), 1.0f) << "2D sources ignore the listener";
    EXPECT_EQ(source.pan(), 0.0f);
}

TEST(DistanceModelTest, AttenuationOfBothRolloffModes) {
    struct Case {
        AudioRolloffMode mode;
        float distance, rolloff, expected;
    };
    // With a minimum of 300 and a maximum of 1000, the logarithmic values follow min / (min +
    // rolloff * (distance - min)): 600 at rolloff 2 gives 300 / 900 = 1/3. Beyond 1000 the value
    // holds at 0.3. The linear ones follow 1 - rolloff * (distance - min) / (max - min): 650 at
    // rolloff 0.5 gives 1 - 0.5 * 350 / 700 = 0.75.
    const Case cases[] = {
        {AudioRolloffMode::Logarithmic, 0.0f, 1.0f, 1.0f},    {AudioRolloffMode::Logarithmic, 300.0f, 1.0f, 1.0f},
        {AudioRolloffMode::Logarithmic, 600.0f, 1.0f, 0.5f},  {AudioRolloffMode::Logarithmic, 1000.0f, 1.0f, 0.3f},
        {AudioRolloffMode::Logarithmic, 5000.0f, 1.0f, 0.3f}, {AudioRolloffMode::Logarithmic, 600.0f, 2.0f, 1.0f / 3.0f},
        {AudioRolloffMode::Linear, 300.0f, 1.0f, 1.0f},       {AudioRolloffMode::Linear, 650.0f, 1.0f, 0.5f},
        {AudioRolloffMode::Linear, 1000.0f, 1.0f, 0.0f},      {AudioRolloffMode::Linear, 650.0f, 0.5f, 0.75f},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(DistanceAttenuation(c.mode, c.distance, 300.0f, 1000.0f, c.rolloff), c.expected, 1e-5f)
            << static_cast<int>(c.mode) << " at " << c.distance;

    auto half = PlaceSource({600, 0, 0}, {}, 0.5f, AudioRolloffMode::Logarithmic, 300, 1000, 1, 0);
    EXPECT_NEAR(half.attenuation, 0.75f, 1e-5f) << "half 3D: halfway between 1 and 0.5";
    auto wide = PlaceSource({1000, 0, 0}, {}, 1.0f, AudioRolloffMode::Logarithmic, 300, 1000, 1, 180);
    EXPECT_NEAR(wide.pan, 0.0f, 1e-5f) << "a 180 degree spread does not pan";
    // The same distance on the other side with no spread, where the source pans fully left.
    auto point = PlaceSource({-1000, 0, 0}, {}, 1.0f, AudioRolloffMode::Logarithmic, 300, 1000, 1, 0);
    EXPECT_NEAR(point.pan, -1.0f, 1e-5f);
}

TEST_F(AudioSourceTest, BeyondTheVoiceLimitTheQuietestGoVirtualAndComeBack) {
    audio->SetMaxVoices(2);
    auto loud = MakeClip("loud", 2.0f), soft = MakeClip("soft", 2.0f), softer = MakeClip("softer", 2.0f);
    auto& a = MakeSource(loud);
    auto& b = MakeSource(soft);
    auto& c = MakeSource(softer);
    a.volume = 1.0f;
    b.volume = 0.5f;
    c.volume = 0.2f;
    a.Play();
    b.Play();
    c.Play();
    // Two voices for three sources: volumes 1.0 and 0.5 win them, and 0.2 is left without one.
    Frames(1);
    EXPECT_EQ(audio->voiceCount(), 2);
    EXPECT_TRUE(c.isVirtual());
    EXPECT_EQ(device->CountVoices(*softer), 0);
    EXPECT_TRUE(c.isPlaying()) << "a virtual source still plays";

    // The virtual source keeps counting its time with no voice. When a stops, c has advanced 30
    // frames, and the frame that gives it a voice is the 31st.
    Frames(30);
    a.Stop();
    Frames(1);
    ASSERT_NE(device->FindVoice(*softer), nullptr);
    EXPECT_NEAR(device->FindVoice(*softer)->startOffset, 31 * kFrame, 1e-4f) << "heard from where it has got to";

    // Priority is weighed before loudness, and a lower number wins. So c takes the first voice at
    // volume 0.2, a takes the second at 1.0, and b at 0.5 is left out.
    c.priority = 0;  // more important than anything else, however quiet
    b.Stop();
    a.Play();
    b.Play();
    Frames(1);
    EXPECT_FALSE(c.isVirtual());
    EXPECT_TRUE(b.isVirtual()) << "after the important one, the louder of the other two is heard";
}

TEST_F(AudioSourceTest, TheOldestOfEquallyLoudSourcesGoesSilentFirst) {
    audio->SetMaxVoices(1);
    auto first = MakeClip("first", 2.0f), second = MakeClip("second", 2.0f);
    auto& a = MakeSource(first);
    auto& b = MakeSource(second);
    a.Play();
    // Gives a head start to the first source. Both have the same volume, so age is what decides
    // who gets the single voice.
    Frames(5);
    b.Play();
    Frames(1);
    EXPECT_TRUE(a.isVirtual());
    EXPECT_NE(device->FindVoice(*second), nullptr);
}

TEST(AudioComponentsTest, TemplatesCanNameThem) {
    for (const char* type : {"AudioSource", "AudioListener"}) {
        // Looked up by name, as a template would do it. An entry marked abstract would be known
        // but could not be created.
        const auto* entry = ComponentTypeRegistry::Instance().Find(type);
        ASSERT_NE(entry, nullptr) << type;
        EXPECT_FALSE(entry->isAbstract());
    }
}

TEST_F(AudioSourceTest, ATemplateSoundIsLoadedOnAwake) {
    auto clip = MakeClip("hum", 2.0f);
    // The fixture's audio root is a folder that is not meant to exist, so the path can resolve
    // only through this added clip.
    audio->Clips().Add("sfx/hum.json", clip);
    auto& object = scene->CreateGameObject("Hum");
    object.SetActive(false);
    auto& source = object.AddComponent<AudioSource>();
    // The test sets the path and leaves clip empty; waking the object must fill in clip before
    // playOnAwake starts it.
    source.sound.path = "sfx/hum.json";
    source.loop = true;
    object.SetActive(true);
    EXPECT_EQ(source.clip, clip);
    EXPECT_TRUE(source.isPlaying()) << "and played on awake";
}

TEST(AudioDeviceTest, WithoutADeviceItRunsSilentAndSaysSoOnce) {
    // The notice is given once per process, so an earlier test may have used it up; without the
    // reset the count below could be 0.
    AudioDevice::ResetSilentNotice();
    LogCapture log;
    auto first = AudioDevice::Open(true);
    auto second = AudioDevice::Open(true);
    EXPECT_TRUE(first->IsSilent());
    EXPECT_EQ(first->Name(), "null");
    int notices = 0;
    // Adds 1 for each entry whose text matches exactly.
    for (const auto& e : log.Entries()) notices += e.message == "no audio device: running silent";
    EXPECT_EQ(notices, 1);

    // The test environment selects OpenAL's null driver: the engine then uses its own null device.
    const char* before = std::getenv("ALSOFT_DRIVERS");
    // Copied because the setenv call below may invalidate the pointer that getenv returned.
    std::string saved = before ? before : "";
    setenv("ALSOFT_DRIVERS", "null", 1);
    EXPECT_TRUE(AudioDevice::Open(false)->IsSilent());
    // A variable that was not set has to be removed again, since setting it to an empty string is
    // not the same as leaving it unset.
    if (before)
        setenv("ALSOFT_DRIVERS", saved.c_str(), 1);
    else
        unsetenv("ALSOFT_DRIVERS");
}

TEST(AudioSystemTest, OnlyOneRunsAndSourcesWithoutOneStaySilent) {
    Engine engine;
    auto& scene = engine.Scenes().CreateScene("Quiet");
    auto& source = scene.CreateGameObject("S").AddComponent<AudioSource>();
    source.clip = testing::MakeClip("x", 1.0f);
    // No audio system exists yet, so Play has nothing to run on and the source stays stopped.
    source.Play();
    EXPECT_FALSE(source.isPlaying());
    {
        // The block bounds the system's life: a second one on the same engine throws while this
        // one runs, and leaving the block destroys it before the engine.
        AudioSystem audio(engine, std::make_unique<NullAudioDevice>());
        EXPECT_THROW(AudioSystem(engine, std::make_unique<NullAudioDevice>()), GameError);
        source.Play();
        EXPECT_TRUE(source.isPlaying());
    }
    EXPECT_FALSE(source.isPlaying()) << "the system took its sources with it";
}

} // namespace
} // namespace fern::engine
