/*
 * Checks which events the playback helpers send, not what is heard. A recorder on the global event
 * service copies the events into a list, and the tests compare that list in the order of the
 * calls. The helpers, the music service and the animation listener are called directly; events
 * arrive during the call, so no frames are run.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "services/audio/AnimationAudioEventListener.h"
#include "services/audio/AudioEvents.h"
#include "services/audio/MusicService.h"
#include "services/audio/SoundPlayback.h"
#include "services/audio/AudioServicesTestSupport.h"

namespace fern {
namespace {

/// What one audio event asked for, copied out of the send.
struct Heard {
    std::string kind;
    std::string clip;
    // Borrowed and compared by address, so the config has to outlive the checks on it.
    const SfxConfig* sfx = nullptr;
    std::optional<engine::Vector3> location;
    std::optional<MusicChannel> channel;
};

class SoundPlaybackTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Dropping the old instance comes first, so that the recorder listens to the one the test
        // will use.
        AudioEventService::DestroyInstance();
        recorder = std::make_unique<testing::AudioEventRecorder>();
        recorder->handled = [this](AudioEvent& e) {
            // Each event type is tested on its own, and an event outside these five adds no entry.
            // The size checks in the tests therefore count only these kinds.
            if (auto* p = dynamic_cast<PlaySfxEvent*>(&e)) heard.push_back({"PlaySfx", "", p->sfxConfig, p->location, {}});
            if (auto* s = dynamic_cast<StopSfxEvent*>(&e)) heard.push_back({"StopSfx", "", s->sfxConfig, {}, {}});
            if (auto* c = dynamic_cast<PlayAudioClipEvent*>(&e))
                heard.push_back({"PlayAudioClip", c->audioClip.path, nullptr, c->location, {}});
            if (auto* j = dynamic_cast<PlayJingleEvent*>(&e)) heard.push_back({"PlayJingle", "", j->sfxConfig, {}, {}});
            if (auto* m = dynamic_cast<PlayMusicEvent*>(&e))
                heard.push_back({"PlayMusic", m->clip.path, nullptr, {}, m->channel});
        };
    }
    void TearDown() override {
        // The handler writes to `heard`, which is declared after the recorder and so destroyed
        // before it. Removing the recorder here means no late event can reach a list that is gone.
        recorder.reset();
        AudioEventService::DestroyInstance();
    }

    std::unique_ptr<testing::AudioEventRecorder> recorder;
    std::vector<Heard> heard;
};

TEST_F(SoundPlaybackTest, AnAudioConfigPlaysWhatItsTypeSays) {
    auto sfx = std::make_shared<SfxConfig>();
    sfx->clip.path = "sfx/hit.json";
    AudioConfig muted, clip, effect, emptyEffect;
    clip.soundType = SoundType::Clip;
    clip.clip.path = "sfx/click.json";
    clip.sfx = sfx;  // ignored for Clip
    effect.soundType = SoundType::Sfx;
    effect.sfx = sfx;
    emptyEffect.soundType = SoundType::Sfx;
    // The sound type stays at its default, which plays nothing even though an effect is set.
    muted.sfx = sfx;

    engine::Vector3 at{5, 6, 0};
    SoundPlayback::Play(muted, at);
    SoundPlayback::Play(clip, at);
    SoundPlayback::Play(effect, at);
    SoundPlayback::Play(emptyEffect, at);
    // Four calls give two events: the default type is mute, and the effect type without a config
    // is dropped before anything is sent.
    ASSERT_EQ(heard.size(), 2u);
    EXPECT_EQ(heard[0].kind, "PlayAudioClip");
    EXPECT_EQ(heard[0].clip, "sfx/click.json");
    EXPECT_EQ(heard[0].location, at);
    EXPECT_EQ(heard[1].kind, "PlaySfx");
    EXPECT_EQ(heard[1].sfx, sfx.get());
    EXPECT_EQ(heard[1].location, at);
}

TEST_F(SoundPlaybackTest, AJingleGoesToTheMusicControllerWithoutItsLocation) {
    SfxConfig jingle;
    jingle.isJingle = true;
    // The config names no clip and the event is still sent, so a jingle without a clip is not
    // filtered at this stage.
    SoundPlayback::Play(jingle, engine::Vector3{1, 2, 3});
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0].kind, "PlayJingle");
    EXPECT_EQ(heard[0].sfx, &jingle);
}

TEST_F(SoundPlaybackTest, PickClipChoosesAmongTheVariantsAndTheMainClip) {
    SfxConfig sfx;
    sfx.clip.path = "a";
    sfx.randomVariants = {engine::AudioRef{"b"}, engine::AudioRef{"c"}};
    EXPECT_EQ(SoundPlayback::PickClip(sfx).path, "a") << "variants only count with hasRandomVariants";
    sfx.hasRandomVariants = true;
    // The fixed seed gives the same picks in each run. If the three candidates are equally likely,
    // 60 draws miss a given one with a chance of (2/3)^60, about 3 in 100 billion, so the full set
    // is a fair demand.
    engine::Random::InitState(3);
    std::set<std::string> picked;
    for (int i = 0; i < 60; ++i) picked.insert(SoundPlayback::PickClip(sfx).path);
    EXPECT_EQ(picked, (std::set<std::string>{"a", "b", "c"}));
    // The flag is still on, so an empty variant list has to fall back to the main clip.
    sfx.randomVariants.clear();
    EXPECT_EQ(SoundPlayback::PickClip(sfx).path, "a");
}

TEST_F(SoundPlaybackTest, TheMusicServicePostsItsChannels) {
    MusicService service;
    service.resultSreenWonMusic.path = "music/won.json";
    service.worldMapBackgroundMusic.path = "music/worldmap.json";
    auto lost = std::make_shared<SfxConfig>();
    service.resultSreenLostJingle = lost;

    service.PlayIngameMusic(engine::AudioRef{"music/island2.json"});
    service.StartLevelWonMusic();
    service.StartLevelLostJingle();
    service.PlayWorldMapMusic();
    ASSERT_EQ(heard.size(), 4u);
    EXPECT_EQ(heard[0].clip, "music/island2.json");
    // Island music and the level-won music share the in-game channel. The lost jingle goes out as
    // a config pointer instead and names no channel in its event.
    EXPECT_EQ(heard[0].channel, MusicChannel::Ingame);
    EXPECT_EQ(heard[1].clip, "music/won.json");
    EXPECT_EQ(heard[1].channel, MusicChannel::Ingame);
    EXPECT_EQ(heard[2].kind, "PlayJingle");
    EXPECT_EQ(heard[2].sfx, lost.get());
    EXPECT_EQ(heard[3].clip, "music/worldmap.json");
    EXPECT_EQ(heard[3].channel, MusicChannel::WorldMap);
}

TEST_F(SoundPlaybackTest, AnimationSoundsComeFromTheObjectWhenSpatial) {
    engine::Engine engine;
    auto& object = engine.Scenes().CreateScene("S").CreateGameObject("Unit");
    object.transform().SetPosition({40, 8, 0});
    auto& listener = object.AddComponent<AnimationAudioEventListener>();
    SfxConfig swing;
    // The spatial flag is still at its default, so no location is sent although the object has a
    // position. The flag is read at each call: switching it on below affects the next sound
    // without further setup.
    listener.PlayClip(engine::AudioRef{"sfx/step.json"});
    listener.isSpatialSound = true;
    listener.PlaySfx(&swing);
    // A null config is dropped before the send, which leaves two events from three calls.
    listener.PlaySfx(nullptr);
    ASSERT_EQ(heard.size(), 2u);
    EXPECT_FALSE(heard[0].location.has_value());
    EXPECT_EQ(heard[1].kind, "PlaySfx");
    EXPECT_EQ(heard[1].location, (engine::Vector3{40, 8, 0}));
}

} // namespace
} // namespace fern
