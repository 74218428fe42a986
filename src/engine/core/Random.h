#pragma once
#include <cstdint>

#include "engine/core/Vector.h"

namespace fern::engine {

/// The one game-wide random generator (static, main thread only).
///
/// The algorithm is Marsaglia's xorshift128 with a fixed seeding rule, so a seed gives the same
/// sequence on every build and platform; the battle's determinism (same seed, same inputs, same
/// result) rests on that. Every draw advances the state by exactly one step, except
/// InsideUnitCircle, which takes two. Until InitState or SetState is called the generator runs
/// from seed 0; the executable seeds it at start-up.
class Random {
public:
    /// The complete generator state; save it and restore it with SetState to replay a sequence.
    struct State {
        std::uint32_t s0 = 0, s1 = 0, s2 = 0, s3 = 0;
        bool operator==(const State&) const = default;
    };

    /// Restarts the sequence from a seed.
    static void InitState(int seed);
    static State GetState() { return state; }
    /// Restores a saved state. Throws GameError for the all-zero state, which would only ever
    /// produce zeros.
    static void SetState(State value);

    /// A float in [0, 1], both ends included.
    static float value();
    /// A float in [min, max], both ends included (min and max may be given in either order).
    static float Range(float min, float max);
    /// An int in [min, max): max is excluded; when max <= min the result is min.
    static int Range(int min, int max);
    /// A point inside or on the circle of radius 1 around the origin, uniformly distributed.
    static Vector2 InsideUnitCircle();
    /// The next raw 32-bit output.
    static std::uint32_t NextUInt();

private:
    static State SeedState(int seed);
    static inline State state = SeedState(0);
};

} // namespace fern::engine
