#include <gtest/gtest.h>

#include <cmath>

#include "engine/audio/AudioMixer.h"
#include "engine/core/GameError.h"

namespace fern::engine {
namespace {

TEST(AudioMixerTest, DecibelsBecomeGain) {
    struct Case {
        float decibels;
        float gain;
    };
    const Case cases[] = {{0.0f, 1.0f}, {-6.0206f, 0.5f}, {-20.0f, 0.1f}, {-40.0f, 0.01f}, {6.0206f, 2.0f},
                          {20.0f, 10.0f}, {40.0f, 10.0f}, {-80.0f, 0.0f}, {-120.0f, 0.0f}};
    for (const auto& c : cases) {
        EXPECT_NEAR(AudioMixer::DecibelsToGain(c.decibels), c.gain, 1e-4f) << c.decibels << " dB";
        if (c.gain > 0.0f && c.decibels <= 20.0f) {
            EXPECT_NEAR(AudioMixer::GainToDecibels(c.gain), c.decibels, 1e-3f);
        }
    }
    EXPECT_EQ(AudioMixer::DecibelsToGain(NAN), 0.0f);
    EXPECT_EQ(AudioMixer::GainToDecibels(0.0f), -80.0f);
}

AudioMixerLayout GameLikeLayout() {
    AudioMixerLayout layout;
    // Music names Master as its parent while Sfx leaves the parent empty, which means the same.
    // Hits sits one level deeper, so its gain passes through Sfx.
    layout.groups = {{"Music", "Master", -6.0206f}, {"Sfx", "", 0.0f}, {"Hits", "Sfx", 0.0f}};
    layout.exposedParameters = {{"Music Volume", "Music"}, {"Sound Volume", "Sfx"}, {"Master Volume", "Master"}};
    return layout;
}

TEST(AudioMixerTest, ExposedParametersSetGroupVolumesThatMultiplyDownTheChain) {
    AudioMixer mixer(GameLikeLayout());
    EXPECT_NEAR(mixer.GroupGain(mixer.FindGroup("Music")), 0.5f, 1e-4f);
    ASSERT_EQ(mixer.GetFloat("Music Volume"), std::optional<float>(-6.0206f));

    EXPECT_TRUE(mixer.SetFloat("Sound Volume", -80.0f));
    EXPECT_EQ(mixer.GroupGain(mixer.FindGroup("Hits")), 0.0f) << "a child of a silenced group is silent";
    EXPECT_TRUE(mixer.SetFloat("Sound Volume", 0.0f));
    EXPECT_TRUE(mixer.SetFloat("Master Volume", -20.0f));
    EXPECT_NEAR(mixer.GroupGain(mixer.FindGroup("Hits")), 0.1f, 1e-4f);
    // Music's own 0.5 times Master's 0.1 gives 0.05.
    EXPECT_NEAR(mixer.GroupGain(mixer.FindGroup("Music")), 0.05f, 1e-4f);

    EXPECT_TRUE(mixer.SetFloat("Music Volume", -500.0f));
    EXPECT_EQ(mixer.GetFloat("Music Volume"), std::optional<float>(-80.0f)) << "clamped to the floor";
    EXPECT_TRUE(mixer.ClearFloat("Music Volume"));
    EXPECT_NEAR(*mixer.GetFloat("Music Volume"), -6.0206f, 1e-4f) << "back to the authored volume";
}

TEST(AudioMixerTest, UnknownParametersAndBadValuesAreRefused) {
    AudioMixer mixer(GameLikeLayout());
    EXPECT_FALSE(mixer.SetFloat("Speech Volume", 0.0f));
    EXPECT_FALSE(mixer.GetFloat("Speech Volume").has_value());
    EXPECT_FALSE(mixer.SetFloat("Music Volume", NAN));
    // The refused NaN has left the authored volume in place.
    EXPECT_NEAR(*mixer.GetFloat("Music Volume"), -6.0206f, 1e-4f);
    EXPECT_FALSE(AudioMixer().SetFloat("Music Volume", 0.0f)) << "the default mixer exposes nothing";
    EXPECT_EQ(AudioMixer().FindGroup(""), 0) << "no group name means Master";
}

TEST(AudioMixerTest, BrokenLayoutsAreRejectedWithTheReason) {
    struct Case {
        AudioMixerLayout layout;
        const char* message;
    };
    // Each layout breaks one rule. In the third, A feeds B and B feeds A, so the chain would never
    // reach Master.
    const Case cases[] = {
        {{{{"Music", "", 0}, {"Music", "", 0}}, {}}, "the group 'Music' is listed twice"},
        {{{{"Music", "Radio", 0}}, {}}, "feeds the unknown group 'Radio'"},
        {{{{"A", "B", 0}, {"B", "A", 0}}, {}}, "feeds itself"},
        {{{{"", "", 0}}, {}}, "a group has no name"},
        {{{{"Master", "Music", 0}, {"Music", "", 0}}, {}}, "\"Master\" cannot have a parent"},
        {{{{"Music", "", 0}}, {{"Music Volume", "Musik"}}}, "drives the unknown group 'Musik'"},
        {{{{"Music", "", 0}}, {{"V", "Music"}, {"V", "Music"}}}, "the parameter 'V' is listed twice"},
    };
    for (const auto& c : cases) {
        try {
            AudioMixer mixer(c.layout);
            // Reached only if the constructor did not throw; without it an accepted layout would
            // pass unnoticed.
            ADD_FAILURE() << "accepted a layout that should fail with: " << c.message;
        } catch (const GameError& e) {
            // The expected text is looked for inside the message, so wording around it may change.
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }
}

} // namespace
} // namespace fern::engine
