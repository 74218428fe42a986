#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/audio/synth/NoteSequence.h"
#include "engine/audio/synth/Sequencer.h"

namespace fern::engine {
namespace {

constexpr int kRate = 8000;

MusicDescription Piece(std::string notes, bool loop = true) {
    MusicDescription music;
    music.tempo = 120.0f;  // half a second per beat
    music.sampleRate = kRate;
    music.loop = loop;
    Instrument blip;
    blip.name = "blip";
    SoundLayer layer;
    layer.waveform = Waveform::Triangle;  // starts away from 0, so onsets are exact
    layer.frequency = 1.0f;
    // No attack or decay, full sustain and a 50 ms release, so a note is loud from its first frame
    // and silent again soon after it is let go.
    layer.envelope = {0.0f, 0.0f, 1.0f, 0.05f};
    blip.layers = {layer};
    // A note is held for half its written length, which leaves a gap before the next one that
    // FirstSound can detect.
    blip.legato = 0.5f;
    music.instruments = {blip};
    music.tracks = {MusicTrack{"blip", std::move(notes)}};
    return music;
}

/// The first stereo frame at or after `from` whose left sample is not silent, or -1.
long FirstSound(const std::vector<float>& stereo, long from = 0) {
    // Samples alternate left and right, so frame f has its left sample at 2 * f and the vector
    // holds size / 2 frames.
    for (long f = from; f < static_cast<long>(stereo.size() / 2); ++f)
        if (std::fabs(stereo[2 * f]) > 1e-4f) return f;
    return -1;
}

TEST(SequencerTest, NotesStartOnTheirBeatsAndTheLoopIsWholeBars) {
    auto music = Piece("r:2 C4:1 r:1 | E4:2");
    ASSERT_TRUE(Sequencer::Check(music).empty());
    // The rests count too: 2 + 1 + 1 + 2 = 6 beats.
    EXPECT_EQ(Sequencer::Bars(music), 2) << "6 beats round up to two bars of 4";
    auto stereo = Sequencer::Render(music);
    EXPECT_EQ(static_cast<long>(stereo.size() / 2), 8 * kRate / 2) << "8 beats of half a second";
    EXPECT_EQ(Sequencer::LoopFrames(music), 4 * kRate);
    EXPECT_EQ(FirstSound(stereo), kRate) << "the first note is on beat 2, one second in";
    // Held for half its beat (legato 0.5), then a 50 ms release: silent again from 1.3 s.
    EXPECT_EQ(FirstSound(stereo, kRate * 13 / 10), 2 * kRate) << "the next note comes on beat 4";
}

TEST(SequencerTest, ALoopWrapsTheLastTailToItsStartAndAJingleDoesNot) {
    auto tail = Piece("r:3 C4:1");
    tail.bars = 1;
    // The note starts at 1.5 s, is held until 1.75 s and now fades until 2.25 s, so 0.25 s of it
    // lies past the 2 s bar.
    tail.instruments[0].layers[0].envelope.release = 0.5f;
    auto looped = Sequencer::Render(tail);
    EXPECT_EQ(looped.size() / 2, static_cast<std::size_t>(2 * kRate));
    EXPECT_EQ(FirstSound(looped), 0) << "the release of the last note sounds at the loop's start";

    tail.loop = false;
    auto jingle = Sequencer::Render(tail);
    // Without a loop nothing wraps, so the output is 2 s of bar plus 0.25 s of tail.
    EXPECT_EQ(jingle.size() / 2, static_cast<std::size_t>(2.25 * kRate)) << "the tail runs past the bar";
    EXPECT_EQ(FirstSound(jingle), static_cast<long>(1.5 * kRate));
}

TEST(SequencerTest, InstrumentPanPlacesATrackBetweenTheSpeakers) {
    auto music = Piece("C4:4");
    music.instruments[0].pan = 1.0f;
    auto stereo = Sequencer::Render(music);
    float left = 0.0f, right = 0.0f;
    for (std::size_t f = 0; f < stereo.size() / 2; ++f) {
        left = std::max(left, std::fabs(stereo[2 * f]));
        right = std::max(right, std::fabs(stereo[2 * f + 1]));
    }
    // Exactly 0, not just quiet: a pan of 1 puts nothing into the left channel.
    EXPECT_EQ(left, 0.0f);
    EXPECT_GT(right, 0.5f);
}

TEST(SequencerTest, RenderingIsDeterministic) {
    auto music = Piece("C4:1 E4 G4 C5+E5:1@0.5");
    SoundLayer noise;
    noise.waveform = Waveform::Noise;
    noise.frequency = 8.0f;
    music.instruments[0].layers.push_back(noise);
    EXPECT_EQ(Sequencer::Render(music), Sequencer::Render(music));
}

TEST(NoteSequenceTest, PitchNamesAndLengths) {
    EXPECT_NEAR(*NoteSequence::PitchFrequency("A4"), 440.0f, 1e-3f);
    // Nine semitones below A4: 440 * 2^(-9/12) = 261.626.
    EXPECT_NEAR(*NoteSequence::PitchFrequency("C4"), 261.626f, 1e-2f);
    EXPECT_NEAR(*NoteSequence::PitchFrequency("A#3"), *NoteSequence::PitchFrequency("Bb3"), 1e-4f);
    EXPECT_NEAR(*NoteSequence::PitchFrequency("c5"), 523.251f, 1e-2f);
    for (const char* bad : {"H4", "C", "C10", "Cx4", "", "4C"})
        EXPECT_FALSE(NoteSequence::PitchFrequency(bad)) << bad;

    std::vector<std::string> problems;
    // Beat by beat: C4 covers 0 to 2, E4 takes over the length 2 and covers 2 to 4, G4 ends at
    // 4.5, the rest at 5, the chord at 6 and the last rest at 8. Rests move the position but add
    // no note, and a chord counts as one note, so four remain. The bar line at 8 fits bars of 4
    // beats.
    auto seq = NoteSequence::Parse("C4:2 E4 G4:1/2 r:0.5 C4+E4+G4:1@0.25 r:2 |", 4, problems);
    EXPECT_TRUE(problems.empty());
    ASSERT_EQ(seq.notes.size(), 4u);
    EXPECT_EQ(seq.notes[1].beats, 2.0) << "a length carries over to the next note";
    EXPECT_EQ(seq.notes[1].startBeat, 2.0);
    EXPECT_EQ(seq.notes[2].beats, 0.5);
    EXPECT_EQ(seq.notes[3].startBeat, 5.0) << "after the rest";
    EXPECT_EQ(seq.notes[3].frequencies.size(), 3u);
    EXPECT_EQ(seq.notes[3].velocity, 0.25f);
    EXPECT_EQ(seq.lengthBeats, 8.0);
}

TEST(NoteSequenceTest, BadTokensAreNamed) {
    std::vector<std::string> problems;
    auto seq = NoteSequence::Parse("C4:1 H4 E4:0 G4@2 C4:3 |", 4, problems);
    ASSERT_EQ(problems.size(), 4u);
    EXPECT_EQ(problems[0], "'H4': 'H4' is not a pitch (write e.g. C4, F#3, Bb2, or r for a rest)");
    EXPECT_EQ(problems[1], "'E4:0': the length after : must be a number of beats above 0");
    EXPECT_EQ(problems[2], "'G4@2': the velocity after @ must be a number from 0 to 1");
    // The fourth problem concerns the bar line, which does not fall on a multiple of four beats.
    EXPECT_NE(problems[3].find("bar line at beat 5"), std::string::npos) << problems[3];
    EXPECT_EQ(seq.notes.size(), 2u) << "good notes around bad ones still play";
}

TEST(SequencerTest, ChecksNameTheTrackAndField) {
    // Three notes of 4 beats make 12, while the 2 bars set below hold 8.
    auto music = Piece("C4:4 E4:4 G4:4");
    music.bars = 2;
    music.tracks.push_back(MusicTrack{"drums", "C2"});
    music.tempo = 1000.0f;
    auto problems = Sequencer::Check(music);
    const char* expected[] = {"tempo: must be between 20 and 400 beats per minute",
                              "tracks[0].notes: 12.000000 beats do not fit into 2 bars",
                              "tracks[1].instrument: no instrument is named 'drums'"};
    for (const char* e : expected)
        EXPECT_NE(std::find(problems.begin(), problems.end(), e), problems.end()) << "missing: " << e;
    // The count rules out extra messages, which the search above would not notice.
    EXPECT_EQ(problems.size(), std::size(expected));
}

TEST(SequencerTest, NotesTooLongForAnyBarCountAreRefused) {
    // Without a bar count the piece is as long as its notes; a note of 1e32 beats once wrapped
    // the bar count around to a single bar and passed the check.
    for (const std::string& length : {std::string("2000"), std::string(33, '1') + ".5"}) {
        auto music = Piece("C4:" + length);
        EXPECT_GT(Sequencer::Bars(music), 256) << length;
        const auto problems = Sequencer::Check(music);
        EXPECT_NE(std::find(problems.begin(), problems.end(), "bars: the music would last longer than 120 seconds"),
                  problems.end())
            << length;
    }
}

} // namespace
} // namespace fern::engine
