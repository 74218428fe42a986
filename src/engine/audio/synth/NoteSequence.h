#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace fern::engine {

/// One note (or chord) of a track: when it starts and how long it lasts, in beats.
struct SequencedNote {
    double startBeat = 0.0;
    double beats = 1.0;
    /// Hz of each pitch of the chord; empty for a rest.
    std::vector<float> frequencies;
    float velocity = 1.0f;
};

/// The notes of a track's text (grammar in MusicDescription.h).
struct NoteSequence {
    std::vector<SequencedNote> notes;  // rests are left out
    double lengthBeats = 0.0;

    /// Parses `text`; problems ("reason") go to `problems`, the bad token skipped.
    /// Bar lines are checked against `beatsPerBar`.
    static NoteSequence Parse(std::string_view text, int beatsPerBar, std::vector<std::string>& problems);

    /// The frequency of a pitch name such as "A4" (440), "C#5", "Bb2"; none when it is not one.
    static std::optional<float> PitchFrequency(std::string_view name);
};

} // namespace fern::engine
