#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioClipLibrary.h"
#include "engine/assets/FieldIO.h"
#include "engine/assets/JsonFiles.h"
#include "engine/audio/synth/MusicDescription.h"
#include "engine/audio/synth/Sequencer.h"
#include "engine/core/Log.h"

namespace fern::engine {
namespace {

class AudioClipLibraryTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The test name is part of the folder name, so tests of one run do not see each other's
        // files.
        root = std::filesystem::temp_directory_path() /
               ("fern-audio-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Creates the root and its sfx folder in one call. Write makes no folders, and a stream
        // opened in a missing one would fail without a word.
        std::filesystem::create_directories(root / "sfx");
    }
    void TearDown() override { std::filesystem::remove_all(root); }
    // The temporary stream closes at the end of the statement, so the text is on disk before a
    // library reads it. Writing an existing path replaces its content.
    void Write(const std::string& path, const std::string& text) { std::ofstream(root / path) << text; }

    std::filesystem::path root;
};

TEST_F(AudioClipLibraryTest, RendersDescriptionsOnceAndKeepsThem) {
    Write("sfx/pop.json", R"({"type": "Sound", "sampleRate": 8000,
        "layers": [{"waveform": "Sine", "frequency": 600, "length": 0.05}]})");
    Write("theme.json", R"({"type": "Music", "tempo": 120, "sampleRate": 8000,
        "instruments": [{"name": "lead", "layers": [{"waveform": "Triangle", "frequency": 1}]}],
        "tracks": [{"instrument": "lead", "notes": "C4 E4 G4 C5"}]})");
    AudioClipLibrary library(root);
    auto pop = library.Get("sfx/pop.json");
    ASSERT_NE(pop, nullptr);
    EXPECT_EQ(pop->channels(), 1);
    EXPECT_EQ(pop->frequency(), 8000);
    EXPECT_EQ(pop->name(), "sfx/pop.json");
    EXPECT_EQ(library.Get(AudioRef{"sfx/pop.json"}), pop) << "made once, then shared";

    EXPECT_EQ(library.Problem("theme.json"), "") << "checked without rendering";
    auto theme = library.Get("theme.json");
    ASSERT_NE(theme, nullptr);
    EXPECT_EQ(theme->channels(), 2);
    // At 120 beats per minute a beat lasts 0.5 s, so one bar of four beats gives 2 s.
    EXPECT_FLOAT_EQ(theme->length(), 2.0f);
    EXPECT_EQ(library.Get(AudioRef{}), nullptr);
}

TEST_F(AudioClipLibraryTest, MusicMadeInTheBackgroundHasTheSamplesOfTheSequencer) {
    const std::string text = R"({"type": "Music", "tempo": 150, "sampleRate": 8000, "bars": 1,
        "instruments": [{"name": "lead", "layers": [{"waveform": "Saw", "frequency": 1}]}],
        "tracks": [{"instrument": "lead", "notes": "C4 D4 E4 F4"}]})";
    auto rendered = AudioClipLibrary::Render(text, "background-theme");
    ASSERT_NE(rendered.clip, nullptr);
    EXPECT_EQ(rendered.clip->channels(), 2);
    EXPECT_EQ(rendered.clip->frequency(), 8000);

    MusicDescription music;
    ReadContext context;
    fields::FromJson(Json::parse(text), music, context, "");
    std::vector<std::int16_t> expected = AudioClip::ToPcm(Sequencer::Render(music));
    ASSERT_FALSE(expected.empty());
    std::span<const std::int16_t> pcm = rendered.clip->pcm();
    EXPECT_TRUE(rendered.clip->isReady());
    EXPECT_TRUE(std::equal(pcm.begin(), pcm.end(), expected.begin(), expected.end()));
}

TEST_F(AudioClipLibraryTest, MusicIsKeptWhileItIsUsedOrAmongTheLastTwoAskedFor) {
    const char* pieces[] = {"a.json", "b.json", "c.json"};
    const char* notes[] = {"C4 E4", "G4 C5", "D4 F4"};
    for (int i = 0; i < 3; ++i)
        Write(pieces[i], std::string(R"({"type": "Music", "tempo": 120, "sampleRate": 8000, "bars": 1,
            "instruments": [{"name": "lead", "layers": [{"waveform": "Sine", "frequency": 1}]}],
            "tracks": [{"instrument": "lead", "notes": ")") + notes[i] + R"("}]})");
    AudioClipLibrary library(root);
    std::weak_ptr<AudioClip> firstA = library.Get("a.json");
    ASSERT_FALSE(firstA.expired()) << "the last music asked for stays";
    std::weak_ptr<AudioClip> firstB = library.Get("b.json");
    ASSERT_FALSE(firstA.expired()) << "the map's and a battle's music take turns: both stay";
    EXPECT_EQ(library.Get("a.json"), firstA.lock()) << "asked again, the same clip";
    Ref<AudioClip> c = library.Get("c.json");
    EXPECT_TRUE(firstB.expired()) << "third in line and held by nothing, it went";
    ASSERT_FALSE(firstA.expired());
    EXPECT_EQ(library.pcmBytes(), c->pcm().size_bytes() + firstA.lock()->pcm().size_bytes());

    Ref<AudioClip> b = library.Get("b.json");  // made again
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(library.Get("c.json"), c) << "held by a player: the same clip";
    EXPECT_EQ(library.Get("b.json"), b);
    EXPECT_EQ(b->samples(), AudioClipLibrary(root).Get("b.json")->samples());
}

TEST_F(AudioClipLibraryTest, ALaterLibraryReusesTheRenderingOfTheSameTextButNotOfAnEditedOne) {
    const std::string beep = R"({"type": "Sound", "sampleRate": 8000,
        "layers": [{"waveform": "Sine", "frequency": 700, "length": 0.05}]})";
    Write("beep.json", beep);
    // This library is gone at the end of the statement, so the sharing checked next has to outlive
    // a library object. Holding the clip in first keeps it alive meanwhile.
    auto first = AudioClipLibrary(root).Get("beep.json");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(AudioClipLibrary(root).Get("beep.json"), first) << "the same description renders once per process";

    // Same path, but the length goes from 0.05 to 0.1: reuse must depend on the text, not on the
    // path alone.
    Write("beep.json", R"({"type": "Sound", "sampleRate": 8000,
        "layers": [{"waveform": "Sine", "frequency": 700, "length": 0.1}]})");
    auto edited = AudioClipLibrary(root).Get("beep.json");
    ASSERT_NE(edited, nullptr);
    EXPECT_NE(edited, first);
    EXPECT_GT(edited->length(), first->length());
}

TEST_F(AudioClipLibraryTest, AMissingOrBrokenSoundStaysSilentWithOneWarningNamingIt) {
    Write("sfx/broken.json", R"({"type": "Sound", "layers": [{"waveform": "Sawtooth"}], "colour": 1})");
    AudioClipLibrary library(root);
    LogCapture log;
    EXPECT_EQ(library.Get("sfx/nope.json"), nullptr);
    EXPECT_EQ(library.Get("sfx/nope.json"), nullptr);
    EXPECT_EQ(library.Get(AudioRef{"sfx/nope.json"}), nullptr);
    ASSERT_EQ(log.Count(Log::Level::Warning), 1);
    EXPECT_TRUE(log.Contains(Log::Level::Warning, "Sound 'audio:sfx/nope.json' stays silent: no such file"));

    log.Clear();
    EXPECT_EQ(library.Get("sfx/broken.json"), nullptr);
    EXPECT_EQ(library.Get("sfx/broken.json"), nullptr);
    ASSERT_EQ(log.Count(Log::Level::Warning), 1);
    EXPECT_TRUE(log.Contains("Sound 'audio:sfx/broken.json' stays silent: layers[0].waveform: expected one of Sine"))
        << log.Entries()[0].message;
    EXPECT_TRUE(log.Contains("(and 1 more problems)")) << "the unknown member is counted";

    EXPECT_EQ(library.Problem("sfx/broken.json").rfind("layers[0].waveform: expected one of Sine", 0), 0u);
    EXPECT_EQ(library.Problem("sfx/nope.json").rfind("no such file", 0), 0u);

    auto notJson = AudioClipLibrary::Render("[1, 2", "x");
    EXPECT_EQ(notJson.clip, nullptr);
    EXPECT_EQ(notJson.problems, std::vector<std::string>{"invalid JSON: at line 1, column 6: syntax error while "
                                                         "parsing array - unexpected end of input; expected ']'"});
    EXPECT_EQ(AudioClipLibrary::Render("[1, 2]", "x").problems, std::vector<std::string>{"not a JSON object"});
    EXPECT_EQ(AudioClipLibrary::Render(R"({"type": "Speech"})", "x").problems,
              std::vector<std::string>{"type: expected \"Sound\" or \"Music\""});
}

TEST_F(AudioClipLibraryTest, ClipsAddedInCodeAreServedUnderTheirPath) {
    AudioClipLibrary library(root);
    // No such file is written, so the clip can only come from Add.
    auto clip = std::make_shared<AudioClip>("made", 1, 8000, std::vector<std::int16_t>(80, 0));
    library.Add("sfx/made.json", clip);
    EXPECT_EQ(library.Get("sfx/made.json"), clip);
}

} // namespace
} // namespace fern::engine
