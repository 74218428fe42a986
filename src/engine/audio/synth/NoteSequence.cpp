#include "engine/audio/synth/NoteSequence.h"

#include <charconv>
#include <cmath>

namespace fern::engine {

namespace {

// Reads a decimal or a fraction; the whole text must be used up, so "2x" gives none. Splitting at
// the first slash and recursing makes "1/3" 0.333 and "3/4/2" 3 / (4 / 2) = 1.5.
std::optional<double> ParseNumber(std::string_view text) {
    if (text.empty()) return std::nullopt;
    auto slash = text.find('/');
    if (slash != std::string_view::npos) {
        auto a = ParseNumber(text.substr(0, slash));
        auto b = ParseNumber(text.substr(slash + 1));
        if (!a || !b || *b == 0.0) return std::nullopt;
        return *a / *b;
    }
    double value = 0.0;
    auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    if (result.ec != std::errc() || result.ptr != text.data() + text.size()) return std::nullopt;
    return value;
}

} // namespace

std::optional<float> NoteSequence::PitchFrequency(std::string_view name) {
    if (name.size() < 2) return std::nullopt;
    static constexpr int kSemitones[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    char letter = name[0];
    if (letter >= 'a' && letter <= 'g') letter = static_cast<char>(letter - 'a' + 'A');
    if (letter < 'A' || letter > 'G') return std::nullopt;
    int semitone = kSemitones[letter - 'A'];
    std::size_t at = 1;
    if (name[at] == '#') {
        ++semitone;
        ++at;
    } else if (name[at] == 'b') {
        --semitone;
        ++at;
    }
    int octave = 0;
    auto rest = name.substr(at);
    auto result = std::from_chars(rest.data(), rest.data() + rest.size(), octave);
    if (rest.empty() || result.ec != std::errc() || result.ptr != rest.data() + rest.size()) return std::nullopt;
    if (octave < -1 || octave > 9) return std::nullopt;
    // Counts semitones from the C of octave -1: C4 is 5 * 12 + 0 = 60 and A4 is 60 + 9 = 69, the
    // 440 Hz reference. Cb4 has semitone -1 and lands on 59, the same note as B3.
    int midi = (octave + 1) * 12 + semitone;
    return static_cast<float>(440.0 * std::exp2((midi - 69) / 12.0));
}

NoteSequence NoteSequence::Parse(std::string_view text, int beatsPerBar, std::vector<std::string>& problems) {
    NoteSequence sequence;
    double beat = 0.0;
    double lastLength = 1.0;
    std::size_t at = 0;
    while (at < text.size()) {
        while (at < text.size() && (text[at] == ' ' || text[at] == '\t' || text[at] == '\n' || text[at] == '\r')) ++at;
        if (at >= text.size()) break;
        std::size_t end = at;
        while (end < text.size() && text[end] != ' ' && text[end] != '\t' && text[end] != '\n' && text[end] != '\r') ++end;
        std::string_view token = text.substr(at, end - at);
        at = end;

        if (token == "|") {
            double bars = beatsPerBar > 0 ? beat / beatsPerBar : 0.0;
            if (std::fabs(bars - std::round(bars)) > 1e-6)
                problems.push_back("bar line at beat " + std::to_string(beat) + " is not at the start of a bar");
            continue;
        }
        std::string_view pitches = token;
        float velocity = 1.0f;
        auto atSign = pitches.find('@');
        if (atSign != std::string_view::npos) {
            auto v = ParseNumber(pitches.substr(atSign + 1));
            if (!v || *v < 0.0 || *v > 1.0) {
                problems.push_back('\'' + std::string(token) + "': the velocity after @ must be a number from 0 to 1");
                continue;
            }
            velocity = static_cast<float>(*v);
            pitches = pitches.substr(0, atSign);
        }
        auto colon = pitches.find(':');
        if (colon != std::string_view::npos) {
            auto length = ParseNumber(pitches.substr(colon + 1));
            if (!length || !(*length > 0.0)) {
                problems.push_back('\'' + std::string(token) + "': the length after : must be a number of beats above 0");
                continue;
            }
            lastLength = *length;
            pitches = pitches.substr(0, colon);
        }
        SequencedNote note{beat, lastLength, {}, velocity};
        bool bad = false;
        if (pitches != "r" && pitches != "-") {
            std::size_t start = 0;
            while (start <= pitches.size()) {
                auto plus = pitches.find('+', start);
                auto name = pitches.substr(start, plus == std::string_view::npos ? std::string_view::npos : plus - start);
                auto frequency = PitchFrequency(name);
                if (!frequency) {
                    problems.push_back('\'' + std::string(token) + "': '" + std::string(name) +
                                       "' is not a pitch (write e.g. C4, F#3, Bb2, or r for a rest)");
                    bad = true;
                    break;
                }
                note.frequencies.push_back(*frequency);
                if (plus == std::string_view::npos) break;
                start = plus + 1;
            }
        }
        beat += lastLength;
        if (!bad && !note.frequencies.empty()) sequence.notes.push_back(std::move(note));
    }
    sequence.lengthBeats = beat;
    return sequence;
}

} // namespace fern::engine
