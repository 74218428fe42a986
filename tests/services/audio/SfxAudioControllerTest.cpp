/*
 * Posts sound events through the static service, runs frames and counts the sources and device
 * voices that the controller ends up with. A configured sound may own several sources for a clip,
 * up to its limit, and starts at most once per frame; a plain clip has a single source that starts
 * over. The device is brought up to date by a frame, so the tests post first, then call Frames,
 * then look.
 */
#include <gtest/gtest.h>

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "services/audio/AudioEvents.h"
#include "services/audio/SfxAudioController.h"
#include "services/audio/AudioServicesTestSupport.h"

namespace fern {
namespace {

class SfxAudioControllerTest : public ::testing::Test, public testing::AudioServicesFixture {
protected:
    SfxAudioControllerTest() : controller(scene->CreateGameObject("Sound Effects").AddComponent<SfxAudioController>()) {}

    // Sources are looked up by clip path, so those of a random variant are found under the
    // variant's own path and not under the main clip of its config.
    std::vector<engine::AudioSource*> Sources(const std::string& path) const {
        return controller.SourcesOf(engine::AudioRef{path});
    }

    SfxAudioController& controller;
};

TEST_F(SfxAudioControllerTest, ManyRequestsForOneClipInOneFrameStartItOnce) {
    auto hit = AddClip("sfx/hit.json", 1.0f);
    // The limit of 5 leaves room for more voices, so it is the frame block and not the limit that
    // turns ten requests into one start.
    auto sfx = MakeSfx("sfx/hit.json", 5);
    for (int i = 0; i < 10; ++i) AudioEventService::PlaySfx(sfx.get());
    Frames(1);
    EXPECT_EQ(Sources("sfx/hit.json").size(), 1u);
    EXPECT_EQ(device->CountVoices(*hit), 1);
    EXPECT_EQ(device->startCount(), 1);

    AudioEventService::PlaySfx(sfx.get());  // the next frame may start it again
    Frames(1);
    EXPECT_EQ(Sources("sfx/hit.json").size(), 2u);
    EXPECT_EQ(device->CountVoices(*hit), 2);
}

TEST_F(SfxAudioControllerTest, AtTheVoiceLimitTheSourceThatPlayedLongestStartsOver) {
    auto roar = AddClip("sfx/roar.json", 5.0f);
    auto sfx = MakeSfx("sfx/roar.json", 2);
    // The first two requests open a source each. The clip lasts 5 s, so the third finds both busy
    // at the limit of 2 and has to take one over; sources[0] is a frame ahead and is the one
    // chosen.
    for (int i = 0; i < 3; ++i) {
        AudioEventService::PlaySfx(sfx.get());
        Frames(1);
    }
    auto sources = Sources("sfx/roar.json");
    ASSERT_EQ(sources.size(), 2u) << "no more sources than the limit";
    EXPECT_EQ(sources[0]->time(), 0.0f) << "the first source, which had played longest, restarted";
    EXPECT_GT(sources[1]->time(), 0.0f) << "the second keeps playing";
    EXPECT_EQ(device->CountVoices(*roar), 2);

    // About 6.7 s, more than the 5 s clip, so neither source is still playing when the next
    // request comes.
    Frames(400);  // all ended
    AudioEventService::PlaySfx(sfx.get());
    Frames(1);
    EXPECT_EQ(Sources("sfx/roar.json").size(), 2u) << "a source that finished is reused";
}

TEST_F(SfxAudioControllerTest, StopSfxStopsTheMainClipButNotAVariant) {
    auto main = AddClip("sfx/bite.json", 5.0f);
    auto variant = AddClip("sfx/bite-2.json", 5.0f);
    auto sfx = MakeSfx("sfx/bite.json", 3);
    sfx->hasRandomVariants = true;
    sfx->randomVariants = {engine::AudioRef{"sfx/bite-2.json"}};
    // The pick is random, so requests go on until both clips have a source, with 20 tries as a
    // bound that keeps a failure from looping forever. The clips last 5 s and the loop at most a
    // third of a second, so both still sound when the stop is sent.
    for (int i = 0; i < 20 && (Sources("sfx/bite.json").empty() || Sources("sfx/bite-2.json").empty()); ++i) {
        AudioEventService::PlaySfx(sfx.get());
        Frames(1);
    }
    ASSERT_FALSE(Sources("sfx/bite.json").empty());
    ASSERT_FALSE(Sources("sfx/bite-2.json").empty()) << "both the main clip and the variant get picked";

    AudioEventService::StopSfx(sfx.get());
    Frames(1);
    EXPECT_EQ(device->CountVoices(*main), 0);
    EXPECT_GE(device->CountVoices(*variant), 1);
    for (auto* source : Sources("sfx/bite-2.json")) EXPECT_TRUE(source->isPlaying());
}

TEST_F(SfxAudioControllerTest, LocatedSoundsAre3DAndOthers2D) {
    AddClip("sfx/boom.json", 1.0f);
    AddClip("sfx/click.json", 1.0f);
    auto boom = MakeSfx("sfx/boom.json");
    boom->loop = true;
    AudioEventService::PlaySfx(boom.get(), engine::Vector3{1200.0f, 40.0f, 0.0f});
    AudioEventService::PlayAudioClip(engine::AudioRef{"sfx/click.json"});
    Frames(1);

    engine::AudioSource* located = Sources("sfx/boom.json").at(0);
    EXPECT_EQ(located->spatialBlend, 1.0f);
    EXPECT_EQ(located->spread, 130.0f);
    EXPECT_EQ(located->minDistance, 300.0f);
    EXPECT_EQ(located->maxDistance, 1000.0f);
    EXPECT_TRUE(located->loop);
    EXPECT_EQ(located->transform().position(), (engine::Vector3{1200.0f, 40.0f, 0.0f}));
    // The source is about 1200.7 units from the listener and the maximum distance is 1000. The
    // gain bottoms out at about 0.3 there, so a far sound stays audible instead of fading to
    // nothing.
    EXPECT_NEAR(located->audibleGain(), 0.3f, 1e-4f) << "beyond the maximum distance of the origin listener";

    engine::AudioSource* plain = Sources("sfx/click.json").at(0);
    EXPECT_EQ(plain->spatialBlend, 0.0f);
    EXPECT_EQ(plain->volume, 1.0f);
    EXPECT_EQ(plain->pitch, 1.0f);
    EXPECT_FALSE(plain->loop);
    EXPECT_EQ(plain->outputAudioMixerGroup, "Sfx");
}

TEST_F(SfxAudioControllerTest, VolumeAndPitchVaryWithinTheirRanges) {
    AddClip("sfx/step.json", 5.0f);
    // With a limit of 40, a 5 s clip and 30 requests, no source has to be reused, so the values
    // drawn for each request can still be read afterwards.
    auto sfx = MakeSfx("sfx/step.json", 40);
    sfx->volume = 0.8f;
    sfx->volumeVariation = 0.3f;
    sfx->pitchVariation = 0.1f;
    bool volumeVaried = false, pitchVaried = false;
    for (int i = 0; i < 30; ++i) {
        AudioEventService::PlaySfx(sfx.get());
        Frames(1);
    }
    for (auto* s : Sources("sfx/step.json")) {
        // Volume varies downwards only: 0.8 is the ceiling and 0.8 - 0.3 = 0.5 the floor. Pitch
        // varies both ways around 1, from 0.9 to 1.1. The slack of 1e-6 absorbs float rounding.
        EXPECT_GE(s->volume, 0.5f - 1e-6f);
        EXPECT_LE(s->volume, 0.8f);
        EXPECT_GE(s->pitch, 0.9f - 1e-6f);
        EXPECT_LE(s->pitch, 1.1f + 1e-6f);
        volumeVaried |= s->volume < 0.79f;
        pitchVaried |= s->pitch != 1.0f;
    }
    EXPECT_TRUE(volumeVaried);
    EXPECT_TRUE(pitchVaried);
}

TEST_F(SfxAudioControllerTest, MissingSoundsAndConfigsStaySilent) {
    engine::LogCapture log;
    auto sfx = MakeSfx("sfx/lost.json", 3);
    AudioEventService::PlaySfx(sfx.get());
    Frames(1);
    AudioEventService::PlaySfx(sfx.get());
    AudioEventService::PlaySfx(nullptr);
    AudioEventService::StopSfx(nullptr);
    AudioEventService::PlayAudioClip(engine::AudioRef{});
    Frames(1);
    EXPECT_TRUE(device->PlayingVoices().empty());
    EXPECT_TRUE(Sources("sfx/lost.json").empty());
    // The lost clip is asked for in two different frames but reported once, and the null and empty
    // requests add no warning of their own.
    EXPECT_EQ(log.Count(engine::Log::Level::Warning), 1);
    EXPECT_TRUE(log.Contains(engine::Log::Level::Warning, "Sound 'audio:sfx/lost.json' stays silent"));
}

TEST_F(SfxAudioControllerTest, APlainClipHasOneSourceThatRestarts) {
    auto pop = AddClip("sfx/pop.json", 2.0f);
    for (int i = 0; i < 3; ++i) {
        AudioEventService::PlayAudioClip(engine::AudioRef{"sfx/pop.json"}, engine::Vector3{10, 0, 0});
        Frames(2);
    }
    ASSERT_EQ(Sources("sfx/pop.json").size(), 1u);
    EXPECT_EQ(device->CountVoices(*pop), 1);
    // A source is at 0 after the frame that starts it, and the second frame moves it on by 1/60 s.
    // Without the restarts it would have reached 5/60 s over the six frames.
    EXPECT_NEAR(Sources("sfx/pop.json")[0]->time(), 1.0f / 60.0f, 1e-5f);
}

TEST_F(SfxAudioControllerTest, TheFrameBlockStillClearsAfterTheControllerWasDisabled) {
    AddClip("sfx/coin.json", 0.05f);
    auto sfx = MakeSfx("sfx/coin.json", 4);
    AudioEventService::PlaySfx(sfx.get());
    // Switching off and on within the frame has to release the block that the first request set.
    // The clip lasts 0.05 s, about three frames, so earlier sources are still busy at each later
    // request; three sources therefore mean that all three requests started the clip, including
    // the second in the same frame.
    controller.SetEnabled(false);
    controller.SetEnabled(true);
    AudioEventService::PlaySfx(sfx.get());
    Frames(1);
    AudioEventService::PlaySfx(sfx.get());
    Frames(1);
    EXPECT_EQ(Sources("sfx/coin.json").size(), 3u) << "the clip starts once in each frame again";
}

} // namespace
} // namespace fern
