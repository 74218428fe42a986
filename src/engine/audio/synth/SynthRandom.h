#pragma once
#include <cstdint>

namespace fern::engine {

/// The synthesizer's own noise source: xorshift32 from a fixed seed. It is separate from the
/// game's Random so that rendering a sound never changes (or depends on) the battle's sequence,
/// and the same description always renders the same samples.
class SynthRandom {
public:
    explicit SynthRandom(std::uint32_t seed) {
        // Spread small seeds over the state and never start from 0 (xorshift would stay there).
        state = (seed * 2654435761u) ^ 0x9E3779B9u;
        if (state == 0) state = 0x6D2B79F5u;
    }
    std::uint32_t Next() {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return state;
    }
    /// A value in [-1, 1).
    float Bipolar() { return static_cast<float>(Next() >> 8) * (2.0f / 16777216.0f) - 1.0f; }

private:
    std::uint32_t state;
};

} // namespace fern::engine
