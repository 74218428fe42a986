#include "engine/core/Random.h"

#include <cmath>
#include <numbers>

#include "engine/core/GameError.h"

namespace fern::engine {

Random::State Random::SeedState(int seed) {
    // Each word derives from the previous with the multiplier of the classic Mersenne Twister
    // initialisation; the words can never all be zero.
    State s;
    s.s0 = static_cast<std::uint32_t>(seed);
    s.s1 = s.s0 * 1812433253u + 1u;
    s.s2 = s.s1 * 1812433253u + 1u;
    s.s3 = s.s2 * 1812433253u + 1u;
    return s;
}

void Random::InitState(int seed) { state = SeedState(seed); }

void Random::SetState(State value) {
    if (value.s0 == 0 && value.s1 == 0 && value.s2 == 0 && value.s3 == 0)
        throw GameError("Random state must not be all zero");
    state = value;
}

std::uint32_t Random::NextUInt() {
    std::uint32_t t = state.s0 ^ (state.s0 << 11);
    state.s0 = state.s1;
    state.s1 = state.s2;
    state.s2 = state.s3;
    state.s3 = state.s3 ^ (state.s3 >> 19) ^ (t ^ (t >> 8));
    return state.s3;
}

float Random::value() {
    // 23 bits map exactly onto floats; dividing by 2^23 - 1 makes both 0 and 1 reachable.
    return static_cast<float>(NextUInt() & 0x7FFFFFu) / 8388607.0f;
}

float Random::Range(float min, float max) {
    // std::lerp returns min and max exactly at t = 0 and t = 1.
    return std::lerp(min, max, value());
}

int Random::Range(int min, int max) {
    if (max <= min) return min;
    auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - min);
    auto offset = (static_cast<std::uint64_t>(NextUInt()) * span) >> 32;
    return static_cast<int>(static_cast<std::int64_t>(min) + static_cast<std::int64_t>(offset));
}

Vector2 Random::InsideUnitCircle() {
    // Polar form: a fixed two draws per point keeps the sequence length predictable.
    float angle = value() * 2.0f * std::numbers::pi_v<float>;
    float radius = std::sqrt(value());
    return {radius * std::cos(angle), radius * std::sin(angle)};
}

} // namespace fern::engine
